// The texts of the "Currently playing" labels, from the bytes a station sends.

#include <gtest/gtest.h>

#include <string>

#include "player/playback/status_text.h"

namespace {

using playback::StationNameText;

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct NameCase {
  const char* name;
  std::string sent;
  std::u16string shown;
};

class StationName : public testing::TestWithParam<NameCase> {};

TEST_P(StationName, IsCutBeforeImport) {
  EXPECT_EQ(StationNameText(GetParam().sent), GetParam().shown);
}

// The cut falls one character before "Import": in "Radio Import" the word starts at 6, so 5
// characters remain. Starting at 0 or 1 it leaves nothing, and in "xImport" the character lost is
// not a blank. Bytes that are not valid UTF-8, such as E9 before a blank, are read as Latin-1.
INSTANTIATE_TEST_SUITE_P(Names, StationName,
                         testing::Values(NameCase{"Plain", "Radio One", u"Radio One"},
                                         NameCase{"ImportCutsTheBlankBefore", "Radio Import", u"Radio"},
                                         NameCase{"ImportFirst", "Import FM", u""},
                                         NameCase{"ImportSecond", "xImport", u""},
                                         NameCase{"LowerCaseImportIsNotCut", "Radio import", u"Radio import"},
                                         NameCase{"LeadingBlankStays", " Radio", u" Radio"},
                                         NameCase{"Utf8", "Caf\xC3\xA9 FM", u"Caf\u00E9 FM"},
                                         NameCase{"Latin1", "Caf\xE9 FM", u"Caf\u00E9 FM"},
                                         NameCase{"Utf8BeforeImport", "Caf\xC3\xA9 Import", u"Caf\u00E9"},
                                         NameCase{"Empty", "", u""}),
                         [](const auto& info) { return info.param.name; });

TEST(BufferingFigure, ReportsTheShareAlreadyBuffered) {
  // The result is 100 minus the argument, so 37 gives 63. An argument of 0 gives no value rather
  // than 100, and so does the largest unsigned number, which is -1 converted.
  EXPECT_EQ(playback::BufferingProgress(37), 63);
  EXPECT_EQ(playback::BufferingProgress(100), 0);
  EXPECT_EQ(playback::BufferingProgress(1), 99);
  EXPECT_EQ(playback::BufferingProgress(0), std::nullopt);
  EXPECT_EQ(playback::BufferingProgress(static_cast<std::uint64_t>(-1)), std::nullopt);
}

// Builds a header block as one run of bytes: each line ends with a zero, and one more zero ends
// the block. An empty list gives that last zero alone.
std::string Block(std::initializer_list<std::string> lines) {
  std::string block;
  for (const std::string& line : lines) block.append(line).push_back('\0');
  block.push_back('\0');
  return block;
}

TEST(ResponseHeaders, GiveStationAndBitrateInHeaderOrder) {
  // Eight lines give four reports. Names match in either case, and the text is what follows the
  // colon, its leading blank included. "icy-br:" is reported with an empty text, while "icy-name"
  // without a colon is not reported at all.
  const std::string block = Block({"ICY 200 OK", "icy-name: Jazz FM", "ICY-NAME:Upper", "icy-br:128", "icy-genre:x",
                                   "icy-name", "icy-br:", "icy-name:Second"});
  const auto reports = playback::ReportsFromHeaders(block.c_str());
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].field, playback::HeaderField::StationName);
  EXPECT_EQ(reports[0].text, " Jazz FM");
  EXPECT_EQ(reports[1].field, playback::HeaderField::Bitrate);
  EXPECT_EQ(reports[1].text, "128");
  EXPECT_EQ(reports[2].field, playback::HeaderField::Bitrate);
  EXPECT_EQ(reports[2].text, "");
  // A repeated header is reported again, so the last one stays shown.
  EXPECT_EQ(reports[3].field, playback::HeaderField::StationName);
  EXPECT_EQ(reports[3].text, "Second");
}

TEST(ResponseHeaders, MissingBlockGivesNothing) {
  EXPECT_TRUE(playback::ReportsFromHeaders(nullptr).empty());
  // The temporary block lives until the whole expression is evaluated, so the pointer stays valid
  // during the call.
  EXPECT_TRUE(playback::ReportsFromHeaders(Block({}).c_str()).empty());
}

}  // namespace
