#pragma once
// The "ANSI" code page of this platform and the conversions between byte text and
// the UTF-16 strings that both programs hold in memory.
//
// On Linux the ANSI code page is UTF-8 (65001). Byte text that is not valid UTF-8 is
// decoded as Windows-1252 as a whole, so a user sees letters and never U+FFFD.
// Every conversion takes the code page as a parameter so that the single-byte case
// can be exercised too.

#include <string>
#include <string_view>

namespace codepage {

inline constexpr unsigned kUtf8 = 65001;
inline constexpr unsigned kWindows1252 = 1252;

// The code page that stands for the system's ANSI code page: UTF-8.
unsigned AnsiCodePage();

// Decodes bytes in the given code page. With kUtf8, text that is not valid UTF-8 is
// decoded as Windows-1252 as a whole.
std::u16string DecodeAnsi(std::string_view bytes, unsigned codePage = AnsiCodePage());

// The code page DecodeAnsi reads the bytes in: codePage itself, or Windows-1252 when
// codePage is UTF-8 and the bytes are not. Decoding pieces of a text in the code page
// of the whole keeps them as they stand in the whole text's decoding.
unsigned ReadingCodePage(std::string_view bytes, unsigned codePage = AnsiCodePage());

// Encodes UTF-16 text in the given code page. A character the code page cannot hold
// becomes '?', the code page's default replacement; a lone surrogate becomes U+FFFD
// in UTF-8.
std::string EncodeAnsi(std::u16string_view text, unsigned codePage = AnsiCodePage());

// Strict conversions used where the encoding is known (byte-order marks, UTF-8
// labels). Malformed input is replaced by U+FFFD in DecodeUtf8.
std::u16string DecodeUtf8(std::string_view bytes);
std::u16string DecodeUtf16LE(std::string_view bytes);
std::u16string DecodeUtf16BE(std::string_view bytes);
std::string ToUtf8(std::u16string_view text);

bool IsValidUtf8(std::string_view bytes);

// The length of the whole, well-formed UTF-8 sequence that starts at bytes[i], or 0
// when none starts there (a broken or cut-off sequence, a stray continuation byte).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i);

}  // namespace codepage
