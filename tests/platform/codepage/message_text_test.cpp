/*
 * Checks how text from outside is made fit to show in a message. EscapeControls is tried on a
 * table of inputs: control characters and bytes that form no whole UTF-8 sequence become visible
 * escapes, other text stays as it is. QuoteOutsideText adds quotes and a length limit to such
 * escaping, and states the full byte count when it cuts.
 */
#include "platform/codepage/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codepage::EscapeControls;
using codepage::QuoteOutsideText;

struct EscapeCase {
  const char* name;
  std::string bytes;
  std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ShowsControlsAndBrokenBytesAsEscapes) {
  EXPECT_EQ(EscapeControls(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escape,
    ::testing::Values(EscapeCase{"PlainAndLetters", "Caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x8E\xB5 \\x",
                                 "Caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x8E\xB5 \\x"},
                      EscapeCase{"TerminalTitleAndClear", "\x1B]0;owned\x07\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
                      EscapeCase{"BreaksTabNulDel", std::string("a\r\n\tb\0c\x7F", 8), "a\\x0D\\x0A\\x09b\\x00c\\x7F"},
                      EscapeCase{"C1ControlsButNotLatin1",
                                 "\xC2\x9B"
                                 "2J \xC2\x85 \xC2\xA0\xC3\xBF",
                                 "\\u009B2J \\u0085 \xC2\xA0\xC3\xBF"},
                      EscapeCase{"BytesOfNoWholeSequence", "Caf\xE9 \x9B \xE2\x82 \xC0\xAF \xED\xA0\x80",
                                 "Caf\\xE9 \\x9B \\xE2\\x82 \\xC0\\xAF \\xED\\xA0\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuoteOutsideText, QuotesShortTextWholeAndCutsLongTextAtAWholeCharacter) {
  EXPECT_EQ(QuoteOutsideText("Radio \x1B[2J", 20), "\"Radio \\x1B[2J\"");
  EXPECT_EQ(QuoteOutsideText(std::string(20, 'a'), 20), "\"" + std::string(20, 'a') + "\"");
  EXPECT_EQ(QuoteOutsideText(std::string(21, 'a'), 20), "\"" + std::string(20, 'a') + "\xE2\x80\xA6\" (21 bytes)");
  // "Ж" is two bytes: the start never ends inside one, and a broken byte counts as one.
  std::string cyrillic;
  for (int i = 0; i < 12; ++i) cyrillic += "\xD0\x96";
  // Of 25 bytes, "a" and nine letters take 19; a tenth letter would end at 21, past the limit of
  // 20.
  EXPECT_EQ(QuoteOutsideText("a" + cyrillic, 20), "\"a" + cyrillic.substr(0, 18) + "\xE2\x80\xA6\" (25 bytes)");
  // The limit counts bytes of the input, not of the escapes: three bytes show as twelve
  // characters.
  EXPECT_EQ(QuoteOutsideText(std::string(25, '\xE9'), 3), "\"\\xE9\\xE9\\xE9\xE2\x80\xA6\" (25 bytes)");
}

TEST(QuoteOutsideText, MessageOfAHugeNameStaysShort) {
  const std::string quoted = QuoteOutsideText(std::string(50'000'000, 'x'));
  // The 40 spare bytes leave room for the quotes, the ellipsis and the byte count, 22 bytes here.
  EXPECT_LT(quoted.size(), codepage::kQuotedTextBytes + 40);
  EXPECT_TRUE(quoted.ends_with("\" (50000000 bytes)")) << quoted.substr(quoted.size() - 30);
}

}  // namespace
