// The title now playing, from metadata, Ogg comments and HLS EXTINF texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/codepage/codepage.h"
#include "player/playback/stream_titles.h"

namespace {

// A tag the stream has, or does not have.
using Tag = std::optional<std::string>;

std::string Comments(std::initializer_list<std::string> lines) {
  std::string block;
  for (const std::string& line : lines) block.append(line).push_back('\0');
  block.push_back('\0');
  return block;
}

struct TitleCase {
  const char* name;
  Tag metadata;
  Tag ogg;
  Tag hls;
  std::vector<std::string> sent;
};

class Titles : public testing::TestWithParam<TitleCase> {};

TEST_P(Titles, AreSentInOrder) {
  const TitleCase& c = GetParam();
  const auto text = [](const Tag& tag) { return tag ? tag->c_str() : nullptr; };
  // Compared as UTF-8: every title is decoded where it enters the player.
  std::vector<std::string> titles;
  for (const std::u16string& title : playback::TitlesFromTags(text(c.metadata), text(c.ogg), text(c.hls))) {
    titles.push_back(codepage::ToUtf8(title));
  }
  EXPECT_EQ(titles, c.sent);
}

const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Metadata, Titles,
    testing::Values(
        TitleCase{"Usual", "StreamTitle='Artist - Song';StreamUrl='';", none, none, {"Artist - Song"}},
        TitleCase{"Empty", "StreamTitle='';StreamUrl='';", none, none, {""}},
        TitleCase{"SemicolonInTitle", "StreamTitle='A;B';", none, none, {"A;B"}},
        TitleCase{"QuoteSemicolonInside", "StreamTitle='Rock 'n' Roll; Live';", none, none, {"Rock 'n' Roll; Live"}},
        TitleCase{"UrlBeforeTitle", "StreamUrl='x';StreamTitle='X';", none, none, {"X"}},
        TitleCase{"NoClosingMark", "StreamTitle='Open end", none, none, {"Open end"}},
        TitleCase{"NoMarkerSendsNothing", "StreamUrl='x';", none, "10.0,Seg", {}},
        TitleCase{"ThenHls", "StreamTitle='Meta';", Comments({"title=Ogg"}), "10.0,Seg", {"Meta", "Seg"}},
        TitleCase{"Latin1Decoded", "StreamTitle='Caf\xE9';", none, none, {"Caf\xC3\xA9"}},
        TitleCase{"Utf8Kept", "StreamTitle='Caf\xC3\xA9';", none, none, {"Caf\xC3\xA9"}}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    OggComments, Titles,
    testing::Values(
        TitleCase{"Title", none, Comments({"title=Song"}), none, {"Song"}},
        TitleCase{"ArtistAndTitle", none, Comments({"ARTIST=Band", "TITLE=Song"}), none, {"Band - Song"}},
        TitleCase{"ArtistAlone", none, Comments({"artist=Band"}), none, {"Band - "}},
        TitleCase{"KeysAnywhere", none, Comments({"ENCODER=x", "Title=Song", "Artist=Band"}), none, {"Band - Song"}},
        TitleCase{"KeysMatchWhole", none, Comments({"albumartist=X", "subtitle=Y", "title=Song"}), none, {"Song"}},
        TitleCase{"NeitherKey", none, Comments({"encoder=Lavf"}), none, {""}},
        TitleCase{"FirstOfEachKey", none, Comments({"title=One", "title=Two"}), none, {"One"}},
        TitleCase{"ValueWithEquals", none, Comments({"title=a=b"}), none, {"a=b"}},
        TitleCase{"Latin1Value", none, Comments({"title=Caf\xE9"}), none, {"Caf\xC3\xA9"}},
        TitleCase{"HlsNotLookedAt", none, Comments({"title=Ogg"}), "10.0,Seg", {"Ogg"}}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Hls, Titles,
                         testing::Values(TitleCase{"AfterComma", none, none, "10.0,Artist - Song", {"Artist - Song"}},
                                         TitleCase{"NoComma", none, none, "Whole", {"Whole"}},
                                         TitleCase{"SeveralCommas", none, none, "10,A, B, C", {"A, B, C"}},
                                         TitleCase{"Empty", none, none, "", {}},
                                         TitleCase{"NoTags", none, none, none, {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
