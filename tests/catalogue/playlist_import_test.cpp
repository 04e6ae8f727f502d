// Playlists from elsewhere: each form read into entries in the file's order.

#include "catalogue/playlist_import.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

using Entries = std::vector<StationEntry>;

struct ImportCase {
  const char* name;
  std::string bytes;
  // An empty list is the expected answer both for empty input and for the HLS row, although that
  // row holds an http address that a plain reading would pick up.
  Entries expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ImportCase. A failure then shows the case name, which matters here because the suite has no
// name generator and its tests are only numbered.
void PrintTo(const ImportCase& c, std::ostream* os) {
  *os << c.name;
}

class Import : public ::testing::TestWithParam<ImportCase> {};

TEST_P(Import, ReadsEntriesInOrder) {
  EXPECT_EQ(ReadImportedPlaylist(GetParam().bytes), GetParam().expected);
}

// PLS entries follow the number in their key, compared as a number: File1, File2, File10, though
// the file lists 10 first. Title3 has no File3 and gives nothing. A group set by #EXTGRP stays in
// force, so Gamma, the second entry after it, still gets Rock. An ASX entry with two REF elements
// keeps the first, and a plain list keeps a repeated address.
INSTANTIATE_TEST_SUITE_P(
    Forms, Import,
    ::testing::Values(
        ImportCase{"PlainM3u", "http://a/\r\n# comment\r\n\r\n  http://b/  \r\nhttp://a/\r\n",
                   Entries{{u"", u"http://a/", u""}, {u"", u"http://b/", u""}, {u"", u"http://a/", u""}}},
        ImportCase{"ExtendedM3u",
                   "#EXTM3U\n#EXTINF:-1 group-title=\"Jazz, Soul\" tvg-logo=\"x\",Alpha, Live\nhttp://a/\n"
                   "#EXTGRP:Rock\n#EXTINF:120,Beta\nhttps://b/\n#EXTINF:-1,Gamma\nhttp://c/\n",
                   Entries{{u"Alpha, Live", u"http://a/", u"Jazz, Soul"},
                           {u"Beta", u"https://b/", u"Rock"},
                           {u"Gamma", u"http://c/", u"Rock"}}},
        ImportCase{"ExtendedM3uUtf8Mark", "\xEF\xBB\xBF#EXTM3U\n#EXTINF:-1,Caf\xC3\xA9\nhttp://a/\n",
                   Entries{{u"Caf\u00e9", u"http://a/", u""}}},
        ImportCase{"Pls",
                   "[Playlist]\r\nNumberOfEntries=3\r\nFile10=http://c/\r\nTitle10=Gamma\r\nfile2=http://b/"
                   "\r\nFile1=http://a/\r\n"
                   "Title1=Alpha\r\nTitle3=No file\r\nVersion=2\r\n",
                   Entries{{u"Alpha", u"http://a/", u""}, {u"", u"http://b/", u""}, {u"Gamma", u"http://c/", u""}}},
        ImportCase{
            "Xspf",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
            "<title>My list</title><trackList>\n"
            "<track><location>http://a/?x=1&amp;y=2</location><title>Alpha &amp; Co</title></track>\n"
            "<!-- <track><location>http://hidden/</location></track> -->\n"
            "<track><title><![CDATA[B<e>ta]]></title><location>\n  https://b/\n</location></track>\n"
            "<track><title>No location</title></track>\n"
            "</trackList></playlist>\n",
            Entries{{u"Alpha & Co", u"http://a/?x=1&y=2", u""}, {u"B<e>ta", u"https://b/", u""}}},
        ImportCase{
            "AsxUpperCaseAndBareAmpersand",
            "<ASX VERSION=\"3.0\">\r\n<TITLE>List</TITLE>\r\n"
            "<ENTRY><TITLE>Alpha</TITLE><REF HREF=\"http://a/?x=1&y=2\" /><REF HREF=\"http://fallback/\"/></ENTRY>\r\n"
            "<entry><ref href='https://b/'/><title>B&#233;ta &#x263A;</title></entry>\r\n"
            "</ASX>\r\n",
            Entries{{u"Alpha", u"http://a/?x=1&y=2", u""}, {u"B\u00e9ta \u263a", u"https://b/", u""}}},
        ImportCase{"HlsIsOneStreamNotAList", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://a/seg1.aac\n",
                   Entries{}},
        ImportCase{"BlanksAroundTitlesAndAddressesGo",
                   "#EXTM3U\n#EXTINF:-1 group-title=\"G\",  Spaced \n http://a/ \n"
                   "#EXTINF:-1 tvg-name=\"x\" group-title=\"G\", B\nhttp://b/\n",
                   Entries{{u"Spaced", u"http://a/", u"G"}, {u"B", u"http://b/", u"G"}}},
        ImportCase{"AnAddressOfBlanksIsNone",
                   "<playlist><trackList><track><location> \t </location></track>"
                   "<track><location>http://a/</location></track></trackList></playlist>",
                   Entries{{u"", u"http://a/", u""}}},
        ImportCase{"Empty", "", Entries{}}));

// A plain test can share the name Import with the fixture because the rows above run under the
// suite name Forms/Import.
TEST(Import, TellsAStreamFromAList) {
  EXPECT_TRUE(IsStreamPlaylist("#EXTM3U\r\n#EXT-X-STREAM-INF:BANDWIDTH=96000\r\nlow/index.m3u8\r\n"));
  // The #EXTM3U header and #EXTINF lines occur in both kinds, so it is the #EXT-X- tag that makes
  // the difference.
  EXPECT_FALSE(IsStreamPlaylist("#EXTM3U\n#EXTINF:-1,A\nhttp://a/\n"));
  // Import reads these as their own form: a tag line in them is only text.
  EXPECT_FALSE(IsStreamPlaylist("[playlist]\n#EXT-X-VERSION:3\nFile1=http://a/\n"));
  EXPECT_FALSE(IsStreamPlaylist("<playlist><trackList>\n#EXT-X-A\n</trackList></playlist>"));
}

}  // namespace
