#pragma once
// Text of playlists a station serves (HLS, PLS, M3U).

#include <string_view>

namespace quillaudio {

// The text without a UTF-8 byte-order mark in front; editors put one there.
inline std::string_view strip_utf8_bom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  return text.starts_with(kBom) ? text.substr(kBom.size()) : text;
}

}  // namespace quillaudio
