#pragma once
// Ogg pages carry a checksum that random bytes almost never match: this puts the right
// one into every whole page found, so that a fuzzer's inputs reach what lies behind
// the check.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/base/ogg_comments.h"

namespace fuzz {

inline void FixOggChecksums(std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kHeader = 27;
  for (std::size_t at = 0; at + kHeader <= bytes.size(); ++at) {
    std::uint8_t* p = bytes.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0) continue;
    const std::size_t segments = p[26];
    if (at + kHeader + segments > bytes.size()) return;
    std::size_t size = kHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) size += p[kHeader + i];
    if (at + size > bytes.size()) return;
    std::memset(p + 22, 0, 4);
    const std::uint32_t crc = quillaudio::ogg_page_crc(p, size);
    for (int i = 0; i < 4; ++i) p[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += size - 1;
  }
}

}  // namespace fuzz
