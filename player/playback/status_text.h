#pragma once
// The rules that turn what a station sends into the texts of the "Currently playing"
// frame. Plain functions over bytes: no window, no audio library calls. The words the
// player puts around them are session_texts'.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playback {

// Text from a stream, read as the audio library's station_text reads it: UTF-8 when it
// is valid UTF-8, else Windows-1252.
std::u16string DecodeStreamText(std::string_view bytes);

// The station name as shown. When "Import" occurs at byte position p (from 1), only
// the p - 2 bytes before the character in front of it are kept.
std::u16string StationNameText(std::string_view name);

// The progress to report for the library's buffering figure (the percentage still
// missing); nothing for 0 or the failure value.
std::optional<std::int32_t> BufferingProgress(std::uint64_t figure);

// The zero-terminated lines of a header or comment block that ends with an empty
// line; none for a null block.
std::vector<std::string_view> BlockLines(const char* block);

// The server's status line: a header block's first line.
std::u16string ServerStatusText(const char* block);

enum class HeaderField { StationName, Bitrate };

struct HeaderReport {
  HeaderField field;
  std::string text;
};

// What the response headers show, in header order: the station name of each
// "icy-name:" line and the bitrate of each "icy-br:" line (both prefixes exact, the
// rest of the line as it is).
std::vector<HeaderReport> ReportsFromHeaders(const char* block);

}  // namespace playback
