// The code page conversions every text from outside passes through: file names,
// playlists, station files and the texts stations send.

#include "fuzz/fuzz_check.h"
#include "platform/codepage/codepage.h"

using namespace codepage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);

  // UTF-8 comes back byte for byte; anything else is read as Windows-1252 as a whole.
  const std::u16string ansi = DecodeAnsi(bytes);
  if (IsValidUtf8(bytes)) {
    FUZZ_CHECK(EncodeAnsi(ansi) == bytes);
    FUZZ_CHECK(DecodeUtf8(bytes) == ansi);
  } else {
    FUZZ_CHECK(ansi == DecodeAnsi(bytes, kWindows1252));
  }

  // Every byte has a character in Windows-1252 and that character has the byte.
  const std::u16string single = DecodeAnsi(bytes, kWindows1252);
  FUZZ_CHECK(single.size() == bytes.size());
  FUZZ_CHECK(EncodeAnsi(single, kWindows1252) == bytes);

  // Whatever is decoded encodes to valid UTF-8, lone surrogates included.
  const std::u16string utf8 = DecodeUtf8(bytes);
  FUZZ_CHECK(IsValidUtf8(ToUtf8(utf8)));
  FUZZ_CHECK(DecodeUtf8(ToUtf8(utf8)) == utf8);
  for (const std::u16string& text : {DecodeUtf16LE(bytes), DecodeUtf16BE(bytes)}) {
    FUZZ_CHECK(text.size() == (bytes.size() + 1) / 2);
    const std::string encoded = ToUtf8(text);
    FUZZ_CHECK(IsValidUtf8(encoded));
    FUZZ_CHECK(EncodeAnsi(DecodeAnsi(encoded)) == encoded);
    FUZZ_CHECK(EncodeAnsi(text, kWindows1252).size() <= text.size());
  }
  return 0;
}
