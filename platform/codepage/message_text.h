#pragma once
// Outside text (a station's titles and headers, names and addresses from a playlist)
// as it may stand in a message to a terminal or a log: it can neither steer the
// terminal nor make the message as long as itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace codepage {

// Texts up to this many bytes are quoted whole; longer ones keep a start of at most
// this many bytes.
inline constexpr std::size_t kQuotedTextBytes = 320;

// The bytes with every control character written as an escape: C0 controls and DEL
// as \xHH, the C1 controls U+0080..U+009F as \uHHHH, and every byte that is not part
// of a whole UTF-8 sequence as \xHH. Everything else stays as it is.
std::string EscapeControls(std::string_view bytes);

// The text in double quotes, escaped as EscapeControls does. A text longer than
// maxBytes is cut to its longest whole-character start of at most maxBytes bytes,
// followed by an ellipsis and its length: "start…" (N bytes).
std::string QuoteOutsideText(std::string_view bytes, std::size_t maxBytes = kQuotedTextBytes);

}  // namespace codepage
