/*
 * Checks the two searches made in an #EXTINF line: MatchTitle for the station name and MatchGroup
 * for the group-title value. Each is a table of lines with the expected match, run through a
 * single comparison. Both return an optional, and in these rows an empty piece of text counts as
 * no match, not as an empty string. Neither trims nor filters what it finds.
 */
#include "catalogue/title_pattern.h"

#include <gtest/gtest.h>

using namespace catalogue;
using Match = std::optional<std::u16string>;

namespace {

struct TitleCase {
  const char* name;
  std::u16string line;
  // nullopt is the expected value when the comma is missing, when nothing stands between the colon
  // and the comma, and when the text after the comma is empty or starts with a quote.
  Match title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.name;
}

class Title : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Title, TextAfterTheFirstCommaOutsideQuotes) {
  EXPECT_EQ(MatchTitle(GetParam().line), GetParam().title);
}

// A comma inside a quoted value is passed over, so "Jazz, Blues" does not start the title. If an
// unpaired quote leaves no comma outside, the first comma of all is used: x="a,b" y="c,Name gives
// b, since the title still stops at a quote. With paired quotes, as in tvg-name="a,b", there is no
// such fallback and no title. The surrogate literal is split because a hex escape would otherwise
// take in the letter b.
INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    ::testing::Values(
        TitleCase{"Plain", u"#EXTINF:-1 group-title=\"Rock\",Rock FM", u"Rock FM"},
        TitleCase{"LeadingAndTrailingSpacesKept", u"#EXTINF:-1 a=\"b\", Radio NEVERMIND ", u" Radio NEVERMIND "},
        TitleCase{"LaterCommasBelongToTheName", u"#EXTINF:-1,80s Hard Rock, Hair Metal", u"80s Hard Rock, Hair Metal"},
        TitleCase{"CommaInGroupTitle", u"#EXTINF:-1 group-title=\"Jazz, Blues\",Station", u"Station"},
        TitleCase{"CommaInTvgName", u"#EXTINF:-1 tvg-name=\"NDR 90,3\" group-title=\"D\",NDR 90.3", u"NDR 90.3"},
        TitleCase{"CommasInSeveralValues", u"#EXTINF:-1 a=\"1,2\" b=\"3,4\" radio=\"true\", Name", u" Name"},
        TitleCase{"QuoteInTitleCutsIt", u"#EXTINF:-1 g=\"M\", Radio \"Svoya volna\" - 320", u" Radio "},
        TitleCase{"UnpairedQuoteFallsBackToFirstComma", u"#EXTINF:-1 tvg-name=\"abc,Station", u"Station"},
        TitleCase{"UnpairedQuoteFallbackStillStopsAtQuote", u"#EXTINF:-1 x=\"a,b\" y=\"c,Name", u"b"},
        TitleCase{"NothingAfterComma", u"#EXTINF:-1 group-title=\"Pop\",", std::nullopt},
        TitleCase{"NothingAfterCommaButQuote", u"#EXTINF:-1,\"Quoted\"", std::nullopt},
        TitleCase{"NothingBeforeComma", u"#EXTINF:,Name", std::nullopt},
        TitleCase{"NoCommaOutsideQuotes", u"#EXTINF:-1 tvg-name=\"a,b\"", std::nullopt},
        TitleCase{"NoComma", u"#EXTINF:10.0", std::nullopt},
        TitleCase{"EmptyQuotedValueBeforeComma", u"#EXTINF:-1 tvg-id=\"\",中国之声", u"中国之声"},
        TitleCase{"TrailingCommaKept", u"#EXTINF:0,金陵之声,", u"金陵之声,"},
        TitleCase{"SegmentTitle", u"#EXTINF:6.4, no desc", u" no desc"},
        TitleCase{"SearchedAnywhereInTheLine", u"junk #EXTINF:-1,Name", u"Name"},
        TitleCase{"CaseSensitive", u"#extinf:-1,Name", std::nullopt},
        TitleCase{"LoneSurrogateIsACharacter",
                  u"#EXTINF:-1,a\xD800"
                  u"b",
                  u"a\xD800"
                  u"b"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GroupCase {
  const char* name;
  std::u16string line;
  // Empty values do not count as a match, so a line with group-title="" and then group-title="B"
  // gives B, and one with only the empty value gives nullopt.
  Match group;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class Group : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Group, FirstNonEmptyGroupTitle) {
  EXPECT_EQ(MatchGroup(GetParam().line), GetParam().group);
}

// The value needs its closing quote: in Unclosed, Rock,X runs to the end of the line and is not
// accepted. The attribute name must match in case, and slashes in the value are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Group,
    ::testing::Values(GroupCase{"Plain", u"#EXTINF:-1 group-title=\"Rock\",X", u"Rock"},
                      GroupCase{"ValueUnfiltered", u"#EXTINF:-1 group-title=\"Московский FM/УКВ\",X",
                                u"Московский FM/УКВ"},
                      GroupCase{"FirstOfTwo", u"#EXTINF:-1 group-title=\"Radio\" group-title=\"INSTR\",X", u"Radio"},
                      GroupCase{"EmptySkippedForNext", u"#EXTINF:-1 group-title=\"\" group-title=\"B\",X", u"B"},
                      GroupCase{"EmptyOnly", u"#EXTINF:-1 group-title=\"\",X", std::nullopt},
                      GroupCase{"Missing", u"#EXTINF:-1 tvg-name=\"a\",X", std::nullopt},
                      GroupCase{"Unclosed", u"#EXTINF:-1 group-title=\"Rock,X", std::nullopt},
                      GroupCase{"CaseSensitive", u"#EXTINF:-1 Group-Title=\"Rock\",X", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
