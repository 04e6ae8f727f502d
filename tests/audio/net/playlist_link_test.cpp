/*
 * Checks how an answer is recognized as a PLS or M3U playlist and how its stream addresses are
 * taken out. Detection weighs content type, address and body together, and the table holds the
 * cases where these disagree. Extraction is then tried with inline texts and stored playlists,
 * given the kind and the address the list came from, which relative entries are resolved against.
 * The kind None stands for anything that isn't such a playlist, HLS included, and yields no
 * entries.
 */
#include "platform/audio/include/playlist_link.h"

#include <gtest/gtest.h>

#include "tests/support/test_playlists.h"

namespace quillaudio {
namespace {

using K = PlaylistLinkKind;

struct DetectCase {
  const char* name;
  const char* contentType;
  const char* url;
  const char* body;
  K expected;
};

class DetectPlaylistLinkTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectPlaylistLinkTest, Detects) {
  const DetectCase c = GetParam();
  EXPECT_EQ(detect_playlist_link(c.contentType, c.url, c.body), c.expected);
}

// HLS tags in the body overrule both an Apple or M3U type and an .m3u8 address. A [playlist]
// header makes it PLS even under an M3U type, with case, byte order mark and leading blanks
// ignored. An audio type such as audio/mpeg beats the extension. The extension is read from the
// last path segment without the query, in either case, so /v1.pls/stream has none. An empty body
// is no playlist, whatever the address ends in.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectPlaylistLinkTest,
    ::testing::Values(
        DetectCase{"PlsByType", "audio/x-scpls", "http://h/listen", "[playlist]\nFile1=http://a/\n", K::Pls},
        DetectCase{"M3uByTypeWithCharset", "audio/x-mpegurl; charset=utf-8", "http://h/listen", "http://a/\n", K::M3u},
        DetectCase{"AppleTypeButHls", "application/vnd.apple.mpegurl", "http://h/x.m3u8",
                   "#EXTM3U\n#EXT-X-TARGETDURATION:6\n", K::None},
        DetectCase{"M3u8ExtensionButHls", "text/plain", "http://h/x.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n", K::None},
        DetectCase{"PlsByExtension", "text/plain", "http://h/radio.PLS?x=1", "junk\n", K::Pls},
        DetectCase{"M3uByExtension", "application/octet-stream", "http://h/a/radio.m3u", "http://a/\n", K::M3u},
        DetectCase{"PlsBySniffing", "text/html", "http://h/listen", "\xEF\xBB\xBF  [Playlist]\r\nFile1=x", K::Pls},
        DetectCase{"PlsServedAsM3uType", "audio/x-mpegurl", "http://h/x", "[playlist]\nFile1=http://a/\n", K::Pls},
        DetectCase{"AudioWinsOverExtension", "audio/mpeg", "http://h/stream.m3u", "\xff\xfb", K::None},
        DetectCase{"OggIsAudio", "application/ogg", "http://h/stream.pls", "OggS", K::None},
        DetectCase{"PlainStream", "audio/aacp", "http://h/stream", "", K::None},
        DetectCase{"DotInFolderOnly", "text/plain", "http://h/v1.pls/stream", "", K::None},
        DetectCase{"EmptyAnswerAtPlsAddress", "", "http://h/listen.pls", "", K::None},
        DetectCase{"EmptyAnswerAtM3uAddress", "text/plain", "http://h/listen.m3u", "", K::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaylistLinkTest, BinaryBodyIsNoPlaylist) {
  // The explicit length of 11, 8 characters of text and 3 zeros, keeps the zeros in the string;
  // built from the literal alone it would stop at the first one and look like a valid M3U.
  const std::string body("#EXTM3U\n\0\0\0", 11);
  EXPECT_EQ(detect_playlist_link("audio/x-mpegurl", "http://h/x.m3u", body), K::None);
}

TEST(PlaylistLinkTest, PlsEntriesInNumberOrderDespiteCountMismatch) {
  const auto entries = playlist_link_entries(
      K::Pls, test_support::ReadTestPlaylist("pls_hardfm_crlf_countmismatch.pls"), "http://h/hard.pls");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0], "http://192.mp3.streams.lsw.evo.hard.fm:8000");
  EXPECT_EQ(entries[3], "http://128.aac.streams.lsw.evo.hard.fm:8000");
  EXPECT_EQ(
      playlist_link_entries(K::Pls, test_support::ReadTestPlaylist("pls_somafm_groovesalad_lf.pls"), "http://h/gs.pls")
          .back(),
      "http://ice.somafm.com/groovesalad");
}

TEST(PlaylistLinkTest, PlsEntriesAreSortedResolvedAndFiltered) {
  // Keys match in any case and with blanks around the equals sign. Order is by number, so 3 comes
  // before 10, which sorting as text would reverse. File2 is dropped for its file: scheme, FileX
  // for having no number, and the stated count of 9 has no effect.
  const std::string pls =
      "[playlist]\nNumberOfEntries=9\nfile3=http://c/\nFile1 = relative/stream\nTitle1=x\nFile2=file:///etc/passwd\n"
      "File10=https://d/\nFileX=http://e/\n";
  const auto entries = playlist_link_entries(K::Pls, pls, "http://h/dir/list.pls");
  EXPECT_EQ(entries, (std::vector<std::string>{"http://h/dir/relative/stream", "http://c/", "https://d/"}));
}

TEST(PlaylistLinkTest, M3uEntriesSkipCommentsAndBlankLinesAndKeepOrder) {
  // The indented /two.mp3 is trimmed and, starting with a slash, resolved against the host and not
  // the folder /a/. The rtsp entry is dropped without disturbing the order of the rest.
  const std::string m3u =
      "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one/\r\n\r\n  /two.mp3  \r\n"
      "rtsp://three/\r\n#EXTINF:-1,Four\r\nhttps://four/x\r\n";
  const auto entries = playlist_link_entries(K::M3u, m3u, "http://h/a/list.m3u");
  EXPECT_EQ(entries, (std::vector<std::string>{"http://one/", "http://h/two.mp3", "https://four/x"}));
  EXPECT_EQ(
      playlist_link_entries(K::M3u, test_support::ReadTestPlaylist("simple_comments_bbc_hls.m3u8"), "http://h/").size(),
      26u);
}

TEST(PlaylistLinkTest, EntryCountIsBounded) {
  std::string m3u;
  for (int i = 0; i < 1000; ++i) m3u += "http://s" + std::to_string(i) + "/\n";
  // The fourth argument caps the result: 1000 usable lines give 64 entries.
  EXPECT_EQ(playlist_link_entries(K::M3u, m3u, "http://h/", 64).size(), 64u);
  EXPECT_TRUE(playlist_link_entries(K::None, m3u, "http://h/").empty());
}

}  // namespace
}  // namespace quillaudio
