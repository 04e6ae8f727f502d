/*
 * Checks the conversions between bytes in UTF-8, Windows-1252 or UTF-16 and UTF-16 text. A table
 * of cases runs DecodeAnsi without naming a code page, so that the input as a whole is read as
 * UTF-8 or, failing that, as Windows-1252. The later tests name the code page or call the UTF-8
 * and UTF-16 functions directly, and pin what stands in for broken input: U+FFFD in decoded text,
 * a question mark in Windows-1252 bytes.
 */
#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>

#include <string>

using namespace codepage;

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; a failure then prints the case name instead of raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class AnsiDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AnsiDecode, DecodesAsUtf8OrElseWholeAsWindows1252) {
  EXPECT_EQ(DecodeAnsi(GetParam().bytes), GetParam().text);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation. In TruncatedSequence, E2 82 lacks its third byte, so each byte is read alone: E2
// gives U+00E2 and 82 gives U+201A.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiDecode,
    ::testing::Values(DecodeCase{"Empty", "", u""}, DecodeCase{"Ascii", "http://a.b/x", u"http://a.b/x"},
                      DecodeCase{"Cyrillic", "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE", u"Радио"},
                      DecodeCase{"FourByteSequenceBecomesSurrogatePair", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
                      // One stray byte turns the whole text to 1252, including its valid UTF-8 parts.
                      DecodeCase{"Latin1Byte", "Caf\xE9 \xC3\xA9", u"Café Ã©"},
                      DecodeCase{"SmartQuotes", "\x93Hi\x94 \x80 \x85", u"\u201CHi\u201D \u20AC \u2026"},
                      DecodeCase{"UndefinedBytesAreC1Controls", "\x81\x8D\x8F\x90\x9D",
                                 u"\u0081\u008D\u008F\u0090\u009D"},
                      DecodeCase{"OverlongSlash", "\xC0\xAF", u"\u00C0\u00AF"},
                      DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
                      DecodeCase{"TruncatedSequence", "ab\xE2\x82", u"ab\u00E2\u201A"},
                      // ASCII is passed over eight bytes at a time: what stands on either side of a
                      // whole word, or in its last byte, is still read.
                      DecodeCase{"SequenceAfterWholeWords", "0123456789abcdef\xD0\x96z", u"0123456789abcdefЖz"},
                      DecodeCase{"SequenceInTheLastByteOfAWord", "0123456\xD0\x96", u"0123456Ж"},
                      DecodeCase{"StrayByteAfterWholeWords",
                                 "\xD0\x96"
                                 "0123456789abcdef\xE9",
                                 u"\u00D0\u20130123456789abcdefé"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string text = DecodeAnsi(all, kWindows1252);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(EncodeAnsi(text, kWindows1252), all);
  EXPECT_EQ(text.find(u'\uFFFD'), text.npos) << "no byte may decode to U+FFFD";
}

TEST(Windows1252, HighTableMatchesTheCodePage) {
  // Position i holds the character of byte 0x80 + i: the fifth, U+201E, belongs to 0x84.
  const std::u16string expected =
      u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
      u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";
  std::string high;
  for (int b = 0x80; b <= 0x9F; ++b) high.push_back(static_cast<char>(b));
  EXPECT_EQ(DecodeAnsi(high, kWindows1252), expected);
  EXPECT_EQ(DecodeAnsi("\xA0\xFF", kWindows1252), u"\u00A0\u00FF");
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(EncodeAnsi(u"Radio Дача €", kWindows1252), "Radio ???? \x80");
  // One character, one mark: a surrogate pair is a single character.
  EXPECT_EQ(EncodeAnsi(u"a\U0001F3B5b", kWindows1252), "a?b");
  // The literal is split because a hex escape takes in every hex digit after it, and "b" is one. A
  // lone surrogate also counts as one character.
  EXPECT_EQ(EncodeAnsi(u"a\xD800"
                       u"b",
                       kWindows1252),
            "a?b");
}

TEST(Utf8, EncodesAndReplacesLoneSurrogates) {
  EXPECT_EQ(EncodeAnsi(u"Радио \U0001F3B5"), "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xF0\x9F\x8E\xB5");
  EXPECT_EQ(ToUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

TEST(Utf8, StrictDecodeReplacesEachBrokenPiece) {
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            u"a\uFFFDb");
  // E2 82 is the start of a three-byte sequence, so both bytes share one U+FFFD. C0 can't start
  // any sequence, so below it and AF get one each.
  EXPECT_EQ(DecodeUtf8("a\xE2\x82"
                       "b"),
            u"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
}

TEST(Utf8, Validity) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xB0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\x80"));              // lone continuation
}

TEST(Utf16, BothByteOrders) {
  // The length is given because a string made from the bare literal would end at the first NUL.
  EXPECT_EQ(DecodeUtf16LE(std::string("#\0\x16\x04", 4)), u"#Ж");
  EXPECT_EQ(DecodeUtf16BE(std::string("\0#\x04\x16", 4)), u"#Ж");
  // The units are D83C and DFB5: 0x10000 + (0x3C << 10) + 0x3B5 = 0x1F3B5.
  EXPECT_EQ(DecodeUtf16LE(std::string("\x3C\xD8\xB5\xDF", 4)), u"\U0001F3B5");
  // A half character at the end is shown, not dropped unseen.
  EXPECT_EQ(DecodeUtf16LE(std::string("a\0b", 3)), u"a\uFFFD");
}

TEST(AnsiCodePage, IsUtf8) {
  EXPECT_EQ(AnsiCodePage(), kUtf8);
}

TEST(ReadingCodePage, Windows1252OnlyForTextThatIsNotUtf8) {
  EXPECT_EQ(ReadingCodePage("Caf\xC3\xA9"), kUtf8);
  EXPECT_EQ(ReadingCodePage(""), kUtf8);
  EXPECT_EQ(ReadingCodePage("0123456789abcdef\xE9"), kWindows1252);
  // A code page named by the caller stands even when the bytes are valid UTF-8.
  EXPECT_EQ(ReadingCodePage("Caf\xC3\xA9", kWindows1252), kWindows1252);
}

}  // namespace
