#include "platform/codepage/message_text.h"

#include <cstdio>

#include "platform/codepage/codepage.h"

namespace codepage {
namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

// The length of the character at i as EscapeControls counts it: a whole UTF-8
// sequence, else one byte.
std::size_t CharacterLength(std::string_view bytes, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(bytes, i);
  return length == 0 ? 1 : length;
}

// The longest start of bytes of at most maxBytes that ends between two characters.
std::string_view WholeCharacterStart(std::string_view bytes, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t next = end + CharacterLength(bytes, end);
    if (next > maxBytes) break;
    end = next;
  }
  return bytes.substr(0, end);
}

}  // namespace

std::string EscapeControls(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x20 || b == 0x7F) {
      AppendEscape(out, "\\x%02X", b);
      ++i;
      continue;
    }
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) {
      AppendEscape(out, "\\x%02X", b);
      ++i;
      continue;
    }
    // U+0080..U+009F are C2 80..C2 9F; a terminal may take U+009B for the start of a
    // control sequence as it takes ESC [.
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (b == 0xC2 && second < 0xA0) {
      AppendEscape(out, "\\u%04X", second);
    } else {
      out.append(bytes.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string QuoteOutsideText(std::string_view bytes, std::size_t maxBytes) {
  const bool cut = bytes.size() > maxBytes;
  std::string quoted = "\"";
  quoted += EscapeControls(cut ? WholeCharacterStart(bytes, maxBytes) : bytes);
  if (!cut) return quoted += '"';
  quoted += "\xE2\x80\xA6\" (";
  quoted += std::to_string(bytes.size());
  quoted += " bytes)";
  return quoted;
}

}  // namespace codepage
