// The titles that markers carry and the reading of a station's text, as the player's
// labels and the recordings' names and tags both take them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/audio/base/station_titles.h"
#include "platform/audio/include/station_text.h"

namespace {

using quillaudio::MarkerKind;

struct MarkerCase {
  const char* name;
  MarkerKind kind;
  std::string payload;
  std::optional<std::string> title;
};

class MarkerTitle : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTitle, IsReadByTheStationRules) {
  EXPECT_EQ(quillaudio::title_of_marker(GetParam().kind, GetParam().payload), GetParam().title);
}

const std::string kOgg = std::string("ARTIST=Caf\xE9") + '\0' + "title=Song" + '\0' + '\0' + "title=After";

INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerTitle,
    testing::Values(MarkerCase{"IcyTitle", MarkerKind::Meta, "StreamTitle='A - B';StreamUrl='';", "A - B"},
                    MarkerCase{"IcyWithoutTitle", MarkerKind::Meta, "StreamUrl='x';", std::nullopt},
                    MarkerCase{"IcyLatin1", MarkerKind::Meta, "StreamTitle='Caf\xE9';", "Caf\xC3\xA9"},
                    MarkerCase{"OggArtistAndTitleEachRead", MarkerKind::OggComments, kOgg, "Caf\xC3\xA9 - Song"},
                    MarkerCase{"OggNeither", MarkerKind::OggComments, std::string("encoder=x\0", 10), ""},
                    MarkerCase{"ExtinfAfterComma", MarkerKind::HlsSegment, "10.0,A, B", "A, B"},
                    // A text without a comma is a title whole, as the player has always shown it.
                    MarkerCase{"ExtinfWithoutComma", MarkerKind::HlsSegment, "Whole", "Whole"},
                    MarkerCase{"ExtinfEmpty", MarkerKind::HlsSegment, "", std::nullopt},
                    MarkerCase{"ExtinfLatin1", MarkerKind::HlsSegment, "1,Caf\xE9", "Caf\xC3\xA9"}),
    [](const auto& info) { return info.param.name; });

TEST(StationText, KeepsUtf8AndReadsTheRestAsWindows1252) {
  EXPECT_EQ(quillaudio::station_text("Caf\xC3\xA9"), "Caf\xC3\xA9");
  // 0x80 is the euro sign in Windows-1252, not the C1 control that Latin-1 has there.
  EXPECT_EQ(quillaudio::station_text("\x80 5 Caf\xE9"), "\xE2\x82\xAC 5 Caf\xC3\xA9");
  EXPECT_EQ(quillaudio::station_text(""), "");
}

}  // namespace
