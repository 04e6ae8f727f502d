/*
 * Checks how a whole playlist is classed as Tagged, Simple or WrongFormat and how its entry lines
 * are paired with addresses. The tests go through Read, which takes one text along three routes
 * and reports where they disagree, then hands back the result of the first route for comparison
 * with the expected lists. The Header rows vary the first line and the mix of entries and look at
 * the form. The Pairing rows put a valid header before their text and compare names, addresses and
 * group captions, which run parallel by position.
 */
#include "catalogue/playlist_reader.h"

#include <gtest/gtest.h>

#include "catalogue/playlist_lines.h"

using namespace catalogue;
using Lines = std::vector<std::u16string>;

namespace {

// Every case is read three ways: from the decoded lines, straight from the bytes, and
// through the index the player keeps of its favourites, entry by entry.
PlaylistReadResult Read(const std::string& text) {
  // This result is the reference: the callers compare it with their tables, and the checks below
  // tie the other two routes to it. They are EXPECTs, so one run shows each difference and still
  // returns a value.
  PlaylistReadResult result = ReadPlaylist(SplitPlaylistText(text));
  const PlaylistReadResult direct = ReadPlaylistText(text);
  EXPECT_EQ(direct.form, result.form);
  EXPECT_EQ(direct.lists.names, result.lists.names);
  EXPECT_EQ(direct.lists.urls, result.lists.urls);
  EXPECT_EQ(direct.lists.groups, result.lists.groups);
  // The index is given its own copy of the text, since the caller's string is const and is looked
  // at again in the next check.
  const std::optional<PlaylistIndex> index = PlaylistIndex::Of(std::string(text));
  // Only a UTF-16 playlist has no byte lines to index.
  EXPECT_EQ(index.has_value(), !text.starts_with("\xFF\xFE") && !text.starts_with("\xFE\xFF"));
  // Without an index the comparisons below would dereference an empty optional. The Utf16Bom row
  // leaves here, with its first two routes already compared.
  if (!index) return result;
  EXPECT_EQ(index->Form(), result.form);
  EXPECT_EQ(index->Size(), result.lists.urls.size());
  // The size check above does not stop the function, so the loop is bounded by both sizes.
  // Otherwise a wrong size would turn into an out-of-range read instead of a plain failure. Names
  // and groups are indexed by the position of the address, which relies on the lists being
  // parallel.
  for (std::size_t i = 0; i < index->Size() && i < result.lists.urls.size(); ++i) {
    EXPECT_EQ(index->Name(i), result.lists.names[i]) << "station " << i;
    EXPECT_EQ(index->Address(i), result.lists.urls[i]) << "station " << i;
    // Only the Tagged form fills the groups list. In a Simple playlist it is empty, so the
    // condition both states that the caption is then empty and keeps groups[i] from reading past
    // the end.
    EXPECT_EQ(index->Caption(i), result.form == PlaylistForm::Tagged ? result.lists.groups[i] : std::u16string())
        << "station " << i;
  }
  return result;
}

struct HeaderCase {
  const char* name;
  std::string text;
  PlaylistForm form;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class Header : public ::testing::TestWithParam<HeaderCase> {};

// The first line can only rule a playlist out. Once it is accepted, the entries choose between
// Tagged and Simple, as the last row shows.
TEST_P(Header, FirstLineDecidesTheFormat) {
  const auto result = Read(GetParam().text);
  EXPECT_EQ(result.form, GetParam().form);
  // A refused playlist has to leave all three lists empty, even where valid entries follow the bad
  // header, as in GluedText.
  if (result.form == PlaylistForm::WrongFormat) {
    EXPECT_TRUE(result.lists.names.empty());
    EXPECT_TRUE(result.lists.urls.empty());
    EXPECT_TRUE(result.lists.groups.empty());
  }
}

// The attribute between -1 and the comma keeps this entry from making a playlist Simple, so a row
// that appends it tests its header alone.
const std::string kEntry = "#EXTINF:-1 group-title=\"G\",Name\nhttp://a/\n";

// The header is #EXTM3U followed by the end of the line, a space or a tab; after a mark it still
// counts as the start. In OneSimpleLineMakesItSimple a single entry that begins #EXTINF:-1, with
// nothing before the comma turns the whole playlist Simple. The UTF-16 row is 16 bytes, 2 for the
// mark and 7 characters of 2, and its literal is split because \0 followed by 3 would be read as
// one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Header,
    ::testing::Values(HeaderCase{"Exact", "#EXTM3U\n" + kEntry, PlaylistForm::Tagged},
                      HeaderCase{"Attributes", "#EXTM3U url-tvg=\"http://x/epg.xml\"\n" + kEntry, PlaylistForm::Tagged},
                      HeaderCase{"TrailingSpace", "#EXTM3U \n" + kEntry, PlaylistForm::Tagged},
                      HeaderCase{"TrailingTab", "#EXTM3U\t\n" + kEntry, PlaylistForm::Tagged},
                      HeaderCase{"Utf8Bom", "\xEF\xBB\xBF#EXTM3U\n" + kEntry, PlaylistForm::Tagged},
                      HeaderCase{"Utf16Bom",
                                 std::string("\xFF\xFE#\0E\0X\0T\0M\0"
                                             "3\0U\0",
                                             16),
                                 PlaylistForm::Tagged},
                      HeaderCase{"HeaderOnly", "#EXTM3U", PlaylistForm::Tagged},
                      HeaderCase{"Empty", "", PlaylistForm::WrongFormat},
                      HeaderCase{"OnlyBom", "\xEF\xBB\xBF", PlaylistForm::WrongFormat},
                      HeaderCase{"GluedText", "#EXTM3Ufoo\n" + kEntry, PlaylistForm::WrongFormat},
                      HeaderCase{"LowerCase", "#extm3u\n" + kEntry, PlaylistForm::WrongFormat},
                      HeaderCase{"LeadingSpace", " #EXTM3U\n" + kEntry, PlaylistForm::WrongFormat},
                      HeaderCase{"EmptyFirstLine", "\n#EXTM3U\n" + kEntry, PlaylistForm::WrongFormat},
                      HeaderCase{"NoHeader", kEntry, PlaylistForm::WrongFormat},
                      HeaderCase{"Pls", "[playlist]\nFile1=http://a/\n", PlaylistForm::WrongFormat},
                      HeaderCase{"OneSimpleLineMakesItSimple", "#EXTM3U\n" + kEntry + "#EXTINF:-1,S\nhttp://b/\n",
                                 PlaylistForm::Simple}),
    [](const auto& info) { return std::string(info.param.name); });

struct PairCase {
  const char* name;
  std::string text;
  Lines names;
  Lines urls;
  // An empty list and a list of empty strings mean different things: {} is expected for a Simple
  // playlist, which has no captions, and {u""} for a Tagged one whose single station has no group.
  Lines groups;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class Pairing : public ::testing::TestWithParam<PairCase> {};

TEST_P(Pairing, EachStationKeepsItsOwnAddress) {
  // The header is added here so that no row is refused as WrongFormat. The form is not compared
  // directly, but the groups list tells Tagged from Simple.
  const auto result = Read("#EXTM3U\n" + GetParam().text);
  EXPECT_EQ(result.lists.names, GetParam().names);
  EXPECT_EQ(result.lists.urls, GetParam().urls);
  EXPECT_EQ(result.lists.groups, GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    Tagged, Pairing,
    ::testing::Values(
        PairCase{"Basic",
                 "#EXTINF:-1 group-title=\"Rock\",A\nhttp://a/\n#EXTINF:-1 group-title=\"Pop\",B\nhttps://b/\n",
                 {u"A", u"B"},
                 {u"http://a/", u"https://b/"},
                 {u"Group Title: Rock", u"Group Title: Pop"}},
        PairCase{"MissingGroupGivesEmptyCaption",
                 "#EXTINF:0,A\nhttp://a/\n#EXTINF:-1 group-title=\"\",B\nhttp://b/\n"
                 "#EXTINF:-1 group-title=\"G\",C\nhttp://c/\n",
                 {u"A", u"B", u"C"},
                 {u"http://a/", u"http://b/", u"http://c/"},
                 {u"", u"", u"Group Title: G"}},
        PairCase{"EntryWithoutAddressAddsNothing",
                 "#EXTINF:-1 group-title=\"X\",Lost\n\n#EXTINF:-1 group-title=\"G\",B\nhttp://b/\n",
                 {u"B"},
                 {u"http://b/"},
                 {u"Group Title: G"}},
        PairCase{"SecondAddressIsItsOwnEntry",
                 "#EXTINF:-1 group-title=\"G\",A\nhttp://a1/\nhttp://a2/\n",
                 {u"A", u"http://a2/"},
                 {u"http://a1/", u"http://a2/"},
                 {u"Group Title: G", u""}},
        PairCase{"AddressBeforeAnyEntry", "http://x/ \n", {u"http://x/ "}, {u"http://x/ "}, {u""}},
        PairCase{"EmptyTitleNamedByAddress",
                 "#EXTINF:-1 group-title=\"G\",\nhttp://a/\n#EXTINF:,B\nhttp://b/\n",
                 {u"http://a/", u"http://b/"},
                 {u"http://a/", u"http://b/"},
                 {u"Group Title: G", u""}},
        PairCase{"FilteredAwayNamedByAddress", "#EXTINF:0,/:?*\nhttp://a/\n", {u"http://a/"}, {u"http://a/"}, {u""}},
        PairCase{"NameFilteredCaptionNot",
                 "#EXTINF:-1 group-title=\"A/B\",AC/DC: Live\nhttp://a/\n",
                 {u"ACDC Live"},
                 {u"http://a/"},
                 {u"Group Title: A/B"}},
        PairCase{"CommaInGroupTitle",
                 "#EXTINF:-1 group-title=\"Jazz, Blues\",Station\nhttp://a/\n",
                 {u"Station"},
                 {u"http://a/"},
                 {u"Group Title: Jazz, Blues"}},
        PairCase{"QuoteCutsName",
                 "#EXTINF:-1 g=\"M\", Radio \"Svoya volna\"\nhttp://a/\n",
                 {u" Radio "},
                 {u"http://a/"},
                 {u""}},
        PairCase{"IgnoredLines",
                 "#PLAYLIST:x\n#extinf:-1,lower\nHTTP://upper/\nrtmp://r/\n# comment\n"
                 "#EXTINF:0,A\n#EXTVLCOPT:x\n\nhttp://a/  \n",
                 {u"A"},
                 {u"http://a/  "},
                 {u""}},
        // One byte that is not UTF-8 makes the whole file Windows-1252, earlier lines too.
        PairCase{"Windows1252File",
                 "#EXTINF:0,\xD0\x96\nhttp://a/\n#EXTINF:0 group-title=\"Caf\xE9\",\x93X\x94\nhttp://b/\xE9\n",
                 {u"\u00D0\u2013", u"\u201CX\u201D"},
                 {u"http://a/", u"http://b/é"},
                 {u"", u"Group Title: Café"}},
        // An entry line seen while another waits replaces it, even without a title.
        PairCase{"UntitledEntryReplacesPending",
                 "#EXTINF:0,A\n#EXTINF:5\nhttp://a/\n",
                 {u"http://a/"},
                 {u"http://a/"},
                 {u""}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Simple, Pairing,
    ::testing::Values(
        PairCase{"NameUnchangedAndUnfiltered",
                 "#EXTINF:-1, AC/DC: \"Live\" \nhttp://a/\n",
                 {u" AC/DC: \"Live\" "},
                 {u"http://a/"},
                 {}},
        PairCase{"HttpsIsAnAddress",
                 "#EXTINF:-1,A\nhttps://a/\n#EXTINF:-1,B\nhttp://b/\n",
                 {u"A", u"B"},
                 {u"https://a/", u"http://b/"},
                 {}},
        PairCase{"TaggedLineInSimpleFileHasNoName",
                 "#EXTINF:-1 tvg-name=\"T\" group-title=\"G\",Tagged\nhttp://t/\n#EXTINF:-1,S\nhttp://s/\n",
                 {u"http://t/", u"S"},
                 {u"http://t/", u"http://s/"},
                 {}},
        PairCase{"EmptyNameNamedByAddress", "#EXTINF:-1,\nhttp://a/\n", {u"http://a/"}, {u"http://a/"}, {}},
        PairCase{"EntryWithoutAddressAddsNothing",
                 "#EXTINF:-1,Lost\nhhttps://typo/\n#EXTINF:-1,B\nhttp://b/\n",
                 {u"B"},
                 {u"http://b/"},
                 {}},
        PairCase{"SecondAddressIsItsOwnEntry",
                 "#EXTINF:-1,A\nhttp://a1/\nhttp://a2/\n",
                 {u"A", u"http://a2/"},
                 {u"http://a1/", u"http://a2/"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
