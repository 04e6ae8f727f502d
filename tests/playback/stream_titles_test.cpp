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

// Joins "key=value" comments into one block, each ended by a zero and the list by a further one;
// the parser finds the end by that empty entry.
std::string Comments(std::initializer_list<std::string> lines) {
  std::string block;
  for (const std::string& line : lines) block.append(line).push_back('\0');
  block.push_back('\0');
  return block;
}

// An absent tag differs from an empty one, and so do the results: an empty list means that no
// title is sent, while a list holding "" means that an empty title is sent.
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
  // An absent tag becomes a null pointer. The others point into the test's parameter, which
  // outlives the call.
  const auto text = [](const Tag& tag) { return tag ? tag->c_str() : nullptr; };
  // Compared as UTF-8: every title is decoded where it enters the player.
  std::vector<std::string> titles;
  for (const std::u16string& title : playback::TitlesFromTags(text(c.metadata), text(c.ogg), text(c.hls))) {
    titles.push_back(codepage::ToUtf8(title));
  }
  EXPECT_EQ(titles, c.sent);
}

const std::nullopt_t kNone = std::nullopt;

// A title ends at a quote followed directly by a semicolon, so "A;B" and "Rock 'n' Roll; Live"
// come through whole; without that pair it runs to the end. Metadata with a title lets the HLS
// text follow and passes over the Ogg comments. Metadata without the marker sends nothing, even
// with an HLS text there.
INSTANTIATE_TEST_SUITE_P(
    Metadata, Titles,
    testing::Values(
        TitleCase{"Usual", "StreamTitle='Artist - Song';StreamUrl='';", kNone, kNone, {"Artist - Song"}},
        TitleCase{"Empty", "StreamTitle='';StreamUrl='';", kNone, kNone, {""}},
        TitleCase{"SemicolonInTitle", "StreamTitle='A;B';", kNone, kNone, {"A;B"}},
        TitleCase{"QuoteSemicolonInside", "StreamTitle='Rock 'n' Roll; Live';", kNone, kNone, {"Rock 'n' Roll; Live"}},
        TitleCase{"UrlBeforeTitle", "StreamUrl='x';StreamTitle='X';", kNone, kNone, {"X"}},
        TitleCase{"NoClosingMark", "StreamTitle='Open end", kNone, kNone, {"Open end"}},
        TitleCase{"NoMarkerSendsNothing", "StreamUrl='x';", kNone, "10.0,Seg", {}},
        TitleCase{"ThenHls", "StreamTitle='Meta';", Comments({"title=Ogg"}), "10.0,Seg", {"Meta", "Seg"}},
        TitleCase{"Latin1Decoded", "StreamTitle='Caf\xE9';", kNone, kNone, {"Caf\xC3\xA9"}},
        TitleCase{"Utf8Kept", "StreamTitle='Caf\xC3\xA9';", kNone, kNone, {"Caf\xC3\xA9"}}),
    [](const auto& info) { return info.param.name; });

// Artist and title are joined as "Band - Song" whatever their order, and an artist alone keeps the
// separator. A key has to match whole, in either case, and its value starts after the first "=",
// so "title=a=b" gives "a=b". Comments with neither key still send one empty title, and the HLS
// text is not used beside them.
INSTANTIATE_TEST_SUITE_P(
    OggComments, Titles,
    testing::Values(
        TitleCase{"Title", kNone, Comments({"title=Song"}), kNone, {"Song"}},
        TitleCase{"ArtistAndTitle", kNone, Comments({"ARTIST=Band", "TITLE=Song"}), kNone, {"Band - Song"}},
        TitleCase{"ArtistAlone", kNone, Comments({"artist=Band"}), kNone, {"Band - "}},
        TitleCase{"KeysAnywhere", kNone, Comments({"ENCODER=x", "Title=Song", "Artist=Band"}), kNone, {"Band - Song"}},
        TitleCase{"KeysMatchWhole", kNone, Comments({"albumartist=X", "subtitle=Y", "title=Song"}), kNone, {"Song"}},
        TitleCase{"NeitherKey", kNone, Comments({"encoder=Lavf"}), kNone, {""}},
        TitleCase{"FirstOfEachKey", kNone, Comments({"title=One", "title=Two"}), kNone, {"One"}},
        TitleCase{"ValueWithEquals", kNone, Comments({"title=a=b"}), kNone, {"a=b"}},
        TitleCase{"Latin1Value", kNone, Comments({"title=Caf\xE9"}), kNone, {"Caf\xC3\xA9"}},
        TitleCase{"HlsNotLookedAt", kNone, Comments({"title=Ogg"}), "10.0,Seg", {"Ogg"}}),
    [](const auto& info) { return info.param.name; });

// The title starts after the first comma only, so "10,A, B, C" gives "A, B, C", and a text without
// a comma is taken whole. An empty text sends nothing, unlike an empty title in the metadata.
INSTANTIATE_TEST_SUITE_P(Hls, Titles,
                         testing::Values(TitleCase{"AfterComma", kNone, kNone, "10.0,Artist - Song", {"Artist - Song"}},
                                         TitleCase{"NoComma", kNone, kNone, "Whole", {"Whole"}},
                                         TitleCase{"SeveralCommas", kNone, kNone, "10,A, B, C", {"A, B, C"}},
                                         TitleCase{"Empty", kNone, kNone, "", {}},
                                         TitleCase{"NoTags", kNone, kNone, kNone, {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
