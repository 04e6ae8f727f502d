#pragma once
// The player status message and the rules that turn what a station sends into the
// texts of the "Currently playing" labels. Plain functions over bytes: no window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "platform/ui/window_calls.h"

// Sent synchronously to the main window with a status code and a number or a text.
inline constexpr UINT WM_PLAYER_STATUS = WM_USER + 101;

// Status codes (the message's first parameter).
inline constexpr WPARAM PS_CONNECTING = 0;
inline constexpr WPARAM PS_FAILED = 1;         // the audio library's error code; 0 at the end of a stream
inline constexpr WPARAM PS_BUFFERING = 2;      // progress in percent
inline constexpr WPARAM PS_STATION = 3;        // text: the station name
inline constexpr WPARAM PS_BITRATE = 4;        // text: "bitrate: " and the header's value
inline constexpr WPARAM PS_INFO = 5;           // text
inline constexpr WPARAM PS_TITLE_PLAIN = 6;    // text
inline constexpr WPARAM PS_TITLE = 7;          // text: the title now playing
inline constexpr WPARAM PS_SERVER_STATUS = 8;  // text: the response header block

namespace playback {

inline constexpr char16_t kConnectingText[] = u"connecting...";
inline constexpr char16_t kNotPlayingText[] = u"not playing";
inline constexpr char16_t kCantPlayText[] = u"Can't play the stream";

// A text sent with a status message; a null pointer is an empty text.
std::string_view MessageText(LPARAM param);

// Text from a stream: UTF-8 when it is valid UTF-8, else Windows-1252, since many
// stations still send Latin-1.
std::u16string DecodeStreamText(std::string_view bytes);

// The station name as Label4 shows it. When "Import" occurs at byte position p
// (from 1), only the p - 2 bytes before the character in front of it are kept.
std::u16string StationNameText(std::string_view name);

// "buffering... N%".
std::u16string BufferingText(std::int32_t percent);

// The progress to report for the library's buffering figure (the percentage still
// missing); nothing for 0 or the failure value.
std::optional<std::int32_t> BufferingProgress(QWORD figure);

// The zero-terminated lines of a header or comment block that ends with an empty
// line; none for a null block.
std::vector<std::string_view> BlockLines(const char* block);

struct StatusReport {
  WPARAM code;
  std::string text;
};

// The messages the response headers give, in header order: PS_STATION for each
// "icy-name:" line and PS_BITRATE for each "icy-br:" line (both prefixes exact).
std::vector<StatusReport> ReportsFromHeaders(const char* block);

// The failure box's text: the text, CR LF, then "(error code: N)".
std::u16string AudioErrorText(std::u16string_view text, int code);

}  // namespace playback
