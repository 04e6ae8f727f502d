#include "platform/codepage/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace codepage {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) stand for the C1 controls of the same value, as the system's
// own conversion does, so every byte decodes to something and encodes back to itself.
constexpr std::array<char16_t, 32> kHigh1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Decode1252Byte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh1252[b - 0x80];
  return b;
}

std::u16string Decode1252(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  std::transform(bytes.begin(), bytes.end(), out.begin(),
                 [](char c) { return Decode1252Byte(static_cast<unsigned char>(c)); });
  return out;
}

// The number of bytes from i on that are below 0x80. Playlists and names are mostly
// plain ASCII, so whole words of it are passed over at once.
std::size_t AsciiRunLength(std::string_view bytes, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t end = i;
  while (end + sizeof(std::uint64_t) <= bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + end, sizeof word);
    if ((word & kHighBits) != 0) break;
    end += sizeof word;
  }
  while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
  return end - i;
}

// The byte that stands for c in Windows-1252, or -1 when the code page has none.
int Encode1252Char(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t i = 0; i < kHigh1252.size(); ++i) {
    if (kHigh1252[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Reads one code point from UTF-16 text at i and advances i; a lone surrogate comes
// back as itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  char16_t u = text[i++];
  if (IsHighSurrogate(u) && i < text.size() && IsLowSurrogate(text[i])) {
    char16_t low = text[i++];
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
  }
  return u;
}

// Writes c at out and returns the position after it.
char16_t* PutUtf16(char16_t* out, char32_t c) {
  if (c < 0x10000) {
    *out++ = static_cast<char16_t>(c);
    return out;
  }
  c -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

struct Utf8Step {
  char32_t codePoint;  // kReplacement when the sequence is malformed
  std::size_t length;  // bytes consumed: the whole sequence or its longest valid prefix
  bool valid;
};

// Decodes one UTF-8 sequence at i. Overlong forms, surrogates and values above
// U+10FFFF are malformed; a malformed sequence consumes its longest valid prefix
// (at least one byte), so one U+FFFD stands for each broken piece.
Utf8Step DecodeUtf8Step(std::string_view bytes, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t need = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2, cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3, cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= bytes.size()) return {kReplacement, k, false};
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    const unsigned char min = k == 1 ? lo : 0x80;
    const unsigned char max = k == 1 ? hi : 0xBF;
    if (b < min || b > max) return {kReplacement, k, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

// Decodes UTF-8 into out. With strict, stops at the first malformed sequence and
// returns false; otherwise each broken piece becomes U+FFFD.
bool DecodeUtf8Into(std::string_view bytes, std::u16string& out, bool strict) {
  // No sequence, whole or broken, takes more UTF-16 units than it has bytes, so the
  // text is written into one block of the bytes' length and cut to size at the end.
  out.assign(bytes.size(), u'\0');
  char16_t* const begin = out.data();
  char16_t* next = begin;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t ascii = AsciiRunLength(bytes, i);
    next = std::copy_n(bytes.data() + i, ascii, next);
    i += ascii;
    if (i == bytes.size()) break;
    const Utf8Step step = DecodeUtf8Step(bytes, i);
    if (strict && !step.valid) return false;
    next = PutUtf16(next, step.codePoint);
    i += step.length;
  }
  out.resize(static_cast<std::size_t>(next - begin));
  return true;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  // A trailing odd byte is half a character: show that something was cut off.
  if (i < bytes.size()) out.push_back(kReplacement);
  return out;
}

}  // namespace

unsigned AnsiCodePage() {
  return kUtf8;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    i += AsciiRunLength(bytes, i);
    if (i == bytes.size()) break;
    const Utf8Step step = DecodeUtf8Step(bytes, i);
    if (!step.valid) return false;
    i += step.length;
  }
  return true;
}

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  const Utf8Step step = DecodeUtf8Step(bytes, i);
  return step.valid ? step.length : 0;
}

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  DecodeUtf8Into(bytes, out, false);
  return out;
}

std::u16string DecodeUtf16LE(std::string_view bytes) {
  return DecodeUtf16(bytes, false);
}
std::u16string DecodeUtf16BE(std::string_view bytes) {
  return DecodeUtf16(bytes, true);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    AppendUtf8(out, c);
  }
  return out;
}

unsigned ReadingCodePage(std::string_view bytes, unsigned codePage) {
  if (codePage == kUtf8 && !IsValidUtf8(bytes)) return kWindows1252;
  return codePage;
}

std::u16string DecodeAnsi(std::string_view bytes, unsigned codePage) {
  switch (codePage) {
    case kUtf8: {
      // Text that is not UTF-8 is taken for the older single-byte code page as a
      // whole, so a line never mixes the two readings.
      std::u16string text;
      // Returned by name, so that the text is moved out, not copied.
      if (DecodeUtf8Into(bytes, text, true)) return text;
      return Decode1252(bytes);
    }
    case kWindows1252:
      return Decode1252(bytes);
    default:
      throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
  }
}

std::string EncodeAnsi(std::u16string_view text, unsigned codePage) {
  switch (codePage) {
    case kUtf8:
      return ToUtf8(text);
    case kWindows1252: {
      std::string out;
      out.reserve(text.size());
      for (std::size_t i = 0; i < text.size();) {
        const int b = Encode1252Char(NextCodePoint(text, i));
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
      }
      return out;
    }
    default:
      throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
  }
}

}  // namespace codepage
