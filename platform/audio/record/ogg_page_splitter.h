#pragma once
// Cuts an Ogg byte stream into whole pages whose checksums hold; bytes between pages
// are passed over.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillaudio {

struct OggPage {
  std::vector<uint8_t> bytes;
  uint32_t serial = 0;
  int64_t granule = -1;  // -1: no packet ends on the page
  bool begins_stream = false;
  bool continued = false;  // the page begins within a packet of the page before
  uint64_t position = 0;   // of its first byte in the input

  // The payload of the first packet that begins on the page (a header packet on a
  // stream's first page).
  std::span<const uint8_t> first_packet() const;
};

class OggPageSplitter {
 public:
  // first_position: where in the input the first byte fed lies.
  explicit OggPageSplitter(uint64_t first_position = 0) : base_(first_position) {}
  void feed(std::span<const uint8_t> bytes);
  std::optional<OggPage> next();

 private:
  std::vector<uint8_t> buffer_;
  uint64_t base_;  // input position of buffer_[0]
  size_t start_ = 0;
};

// Samples a second of the codec whose identification packet this is (the first
// packet of a stream's first page): Vorbis and FLAC say it, Opus counts 48 kHz
// always; 0 for another codec.
uint32_t ogg_granule_rate(std::span<const uint8_t> first_packet);
// True for an Opus identification packet.
bool is_opus_head(std::span<const uint8_t> first_packet);

}  // namespace quillaudio
