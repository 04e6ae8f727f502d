/*
 * Checks the character set that names are filtered with, and the filter itself. The first test
 * compares the bit table with a written-out list over all 256 codes. The parameterized cases then
 * run StripInvalidChars with that table, and the last test runs it with a different set, so that a
 * filter tied to one table fails.
 */
#include "catalogue/name_filter.h"

#include <gtest/gtest.h>

#include <set>

using namespace catalogue;

namespace {

TEST(InvalidNameChars, HoldsExactlyTheFifteenMembers) {
  const std::set<unsigned> members = {35, 37, 38, 42, 47, 58, 60, 62, 63, 92, 123, 124, 125, 126, 147};
  for (unsigned c = 0; c < 256; ++c) {
    // Code c is bit c % 8, counted from the lowest, of byte c / 8: '#' is 35, so byte 4, bit 3.
    const bool bit = (kInvalidNameChars[c / 8] >> (c % 8)) & 1u;
    EXPECT_EQ(bit, members.count(c) == 1) << "code " << c;
    EXPECT_EQ(InSet(kInvalidNameChars, static_cast<char16_t>(c)), bit) << "code " << c;
  }
  EXPECT_FALSE(InSet(kInvalidNameChars, u'\u201C'));
  // The low byte of this code is that of '#', so a lookup that cut the code to eight bits would
  // wrongly find it.
  EXPECT_FALSE(InSet(kInvalidNameChars, static_cast<char16_t>(0x100 + '#')));
}

struct StripCase {
  const char* name;
  std::u16string text;
  std::u16string expected;
};

void PrintTo(const StripCase& c, std::ostream* os) {
  *os << c.name;
}

class Strip : public ::testing::TestWithParam<StripCase> {};

TEST_P(Strip, RemovesMembersOnly) {
  EXPECT_EQ(StripInvalidChars(GetParam().text, kInvalidNameChars), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Strip,
                         ::testing::Values(StripCase{"Empty", u"", u""},
                                           StripCase{"OnlyMembers", u"#%&*/:<>?\\{|}~\u0093", u""},
                                           StripCase{"NoMembers", u" Radio \"Svoya\" 1.0\t", u" Radio \"Svoya\" 1.0\t"},
                                           StripCase{"MembersCloseUp", u"AC/DC: Rock & Roll?", u"ACDC Rock  Roll"},
                                           StripCase{"AboveLatin1Survives", u"Радио «Ε» 音乐 \u201Cq\u201D",
                                                     u"Радио «Ε» 音乐 \u201Cq\u201D"},
                                           StripCase{"SurrogatePairSurvives", u"a\U0001F3B5/b", u"a\U0001F3B5b"},
                                           StripCase{"C1QuoteRemovedTypographicKept", u"\u0093x\u201C", u"x\u201C"},
                                           StripCase{"ControlCharactersKept", u"a\u0001\u001Fb", u"a\u0001\u001Fb"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StripOtherSet, IsHonoured) {
  CharSet onlySpace{};
  // A space is 32, so this sets bit 0 of byte 4.
  onlySpace[' ' / 8] = 1u << (' ' % 8);
  EXPECT_EQ(StripInvalidChars(u"a b#c", onlySpace), u"ab#c");
}

}  // namespace
