/*
 * Checks how playlist bytes become lines of UTF-16 text, how a line is recognised as an address or
 * an entry, and what a failed load reports. The splitting rows all go through one test: a
 * byte-order mark picks the decoding, or without one the validity of the whole text as UTF-8 does,
 * and the text is cut at CR, LF or CR LF. The remaining tests call the line predicates and the
 * loader directly.
 */
#include "catalogue/playlist_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/fileio/inout_error.h"

using namespace catalogue;
using Lines = std::vector<std::u16string>;

namespace {

struct SplitCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, DecodesByMarkAndCutsAtEveryBreak) {
  EXPECT_EQ(SplitPlaylistText(GetParam().bytes), GetParam().lines);
}

// CR LF is one break but LF CR is two, so a, LF, CR, b gives an empty line in the middle. In
// LaterLineMakesTheFileWindows1252 the bytes D0 96 alone would be Ж, but the later E9 is not valid
// UTF-8, so they read as Ð and an en dash. The UTF-16 rows pass their lengths, 12 and 8, because a
// bare literal would end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyUtf8Bom", "\xEF\xBB\xBF", {}},
                      SplitCase{"OnlyUtf16Bom", "\xFF\xFE", {}}, SplitCase{"OneBreak", "\r\n", {u""}},
                      SplitCase{"NoFinalBreak", "a\nb", {u"a", u"b"}},
                      SplitCase{"FinalBreakAddsNoLine", "a\nb\n", {u"a", u"b"}},
                      SplitCase{"MixedBreaks", "a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
                      SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {u"a", u"", u"b"}},
                      SplitCase{"EmptyLinesKept", "a\n\n\r\n\rb\r\n", {u"a", u"", u"", u"", u"b"}},
                      SplitCase{"SpacesKept", " a \t\n", {u" a \t"}},
                      SplitCase{"Utf8Bom", "\xEF\xBB\xBF#EXTM3U\n\xD0\x96", {u"#EXTM3U", u"Ж"}},
                      SplitCase{"Utf8WithoutBomIsAnsi", "#EXTM3U\n\xD0\x96", {u"#EXTM3U", u"Ж"}},
                      SplitCase{"Windows1252WithoutBom", "#EXTM3U\r\nCaf\xE9\r\n", {u"#EXTM3U", u"Café"}},
                      // The code page is chosen for the whole file, not line by line.
                      SplitCase{"LaterLineMakesTheFileWindows1252",
                                "#EXTM3U\n\xD0\x96\nCaf\xE9",
                                {u"#EXTM3U", u"\u00D0\u2013", u"Café"}},
                      SplitCase{"BrokenSequenceBeforeABreak", "\xEF\xBB\xBF\xE2\x82\r\nx\xF0", {u"\uFFFD", u"x\uFFFD"}},
                      SplitCase{"Utf16LE", std::string("\xFF\xFE#\0\r\0\n\0\x16\x04\n\0", 12), {u"#", u"Ж"}},
                      SplitCase{"Utf16BE", std::string("\xFE\xFF\0#\0\r\x04\x16", 8), {u"#", u"Ж"}},
                      // A mark is recognised at the very start only.
                      SplitCase{"LateBomIsText",
                                "a\n\xEF\xBB\xBF"
                                "b",
                                {u"a", u"\uFEFFb"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A leading space or a capital scheme makes the line something other than an address, while a
// trailing space changes nothing.
TEST(AddressLine, SchemesAreCaseSensitiveAndAtTheStart) {
  EXPECT_TRUE(IsAddressLine(u"http://a"));
  EXPECT_TRUE(IsAddressLine(u"https://a "));
  EXPECT_FALSE(IsAddressLine(u"HTTP://a"));
  EXPECT_FALSE(IsAddressLine(u" http://a"));
  EXPECT_FALSE(IsAddressLine(u"rtmp://a"));
  EXPECT_FALSE(IsAddressLine(u"http:/a"));
  EXPECT_TRUE(IsEntryLine(u"#EXTINF:-1,x"));
  EXPECT_FALSE(IsEntryLine(u"#extinf:-1,x"));
}

TEST(LoadPlaylistLines, MissingFileNamesItsPath) {
  const std::filesystem::path missing = "/nonexistent-quillon/favorites.m3u";
  try {
    LoadPlaylistLines(missing);
    // Reached when nothing was thrown. An exception of another type passes the handler below, and
    // GoogleTest reports that as a failure too.
    FAIL();
  } catch (const fileio::EFOpenError& e) {
    // The whole message is compared, so the quotes around the path, the full stop and the system's
    // text for ENOENT are all fixed by this test.
    EXPECT_EQ(std::string(e.what()),
              std::string("Cannot open file \"/nonexistent-quillon/favorites.m3u\". ") + std::strerror(ENOENT));
  }
}

}  // namespace
