// What `quillon ARGUMENT` plays: an address as it is, the first stream address of a
// playlist file, or a message that says why nothing plays.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QUrl>

#include <string>

#include "platform/fileio/file_access.h"
#include "player/shell/open_argument.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs a table of command-line arguments through StationOfArgument and checks whether each gives
// an address to play or a message. For each row the parameterised test makes a fresh temporary
// folder, writes the row's playlist file there if it has one, puts the folder's path into the
// argument and resolves it with that folder as the working folder. A filled address means success
// without a message, and an empty one means the message must contain the row's error text. A
// separate test covers the shortening of a very long argument.
struct ArgumentCase {
  const char* name;
  const char* file;  // written into the working folder first, when set
  const char* contents;
  const char* argument;  // "@" stands for the working folder's path
  const char* address;   // expected; empty: an error is expected
  const char* error;     // a part of the expected message
};

// Holds no state; each row makes its own folder in the test body, so no file from one row can be
// found by another.
class ArgumentToStation : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentToStation, PlaysTheStationOrSaysWhyNot) {
  const ArgumentCase& c = GetParam();
  test_support::TempDir dir;
  // The file has to exist before StationOfArgument looks for it. The contents are a C string, so a
  // row can't hold a NUL byte.
  if (c.file != nullptr) fileio::WriteWholeFile(dir.Path() / c.file, c.contents);
  QString argument = QString::fromUtf8(c.argument);
  // This replaces every "@", so a row can't use a literal one, such as a user name in an address.
  argument.replace(QStringLiteral("@"), QString::fromStdString(dir.Path().string()));
  // The folder is passed in rather than made current, so "list.pls" is looked up there and the
  // process's own current directory plays no part.
  const OpenedArgument opened = StationOfArgument(argument, QDir(QString::fromStdString(dir.Path().string())));
  // Checked for error rows too: there the expected address is empty, so a message together with an
  // address fails.
  EXPECT_EQ(opened.address.toStdString(), c.address);
  if (*c.address == '\0') {
    // A row that expects an error must give a text here, as an empty one is found in any message.
    EXPECT_NE(opened.error.toStdString().find(c.error), std::string::npos) << opened.error.toStdString();
  } else {
    EXPECT_TRUE(opened.error.isEmpty()) << opened.error.toStdString();
  }
}

// File2 stands before File1 on purpose: the expected address is that of File1, so entries count by
// number and not by line.
constexpr char kPls[] = "[playlist]\r\nNumberOfEntries=2\r\nFile2=http://two.test/b\r\nFile1=http://one.test/a\r\n";
// The relative entry comes first and has to be passed over for the https one.
constexpr char kM3u[] = "#EXTM3U\n#EXTINF:-1,Local\nrelative.mp3\n#EXTINF:-1,Far\nhttps://far.test/s\n";
// The first track is a local file and is skipped; the blanks around the second address must be
// trimmed, as the expected value has none.
constexpr char kXspf[] =
    "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
    "<track><location>file:///music/a.ogg</location></track>"
    "<track><title>Radio</title><location> http://radio.test/live </location></track></trackList></playlist>";

// The first field becomes the test's name, so it must be unique and hold only letters and digits.
// In the control character row the literal is split after \x01, because a "b" right behind it
// would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentToStation,
    ::testing::Values(
        ArgumentCase{"Address", nullptr, "", "http://radio.test:8000/live", "http://radio.test:8000/live", ""},
        ArgumentCase{"SecureAddress", nullptr, "", "HTTPS://radio.test/a.pls", "HTTPS://radio.test/a.pls", ""},
        ArgumentCase{"PlsInNumberOrder", "list.pls", kPls, "list.pls", "http://one.test/a", ""},
        ArgumentCase{"M3uSkipsLocalEntries", "list.m3u", kM3u, "@/list.m3u", "https://far.test/s", ""},
        ArgumentCase{"FileAddress", "list.m3u8", kM3u, "file://@/list.m3u8", "https://far.test/s", ""},
        ArgumentCase{"PlsByItsContent", "stations.txt", kPls, "stations.txt", "http://one.test/a", ""},
        ArgumentCase{"Xspf", "list.xspf", kXspf, "list.xspf", "http://radio.test/live", ""},
        ArgumentCase{"Asx", "list.asx",
                     "<asx version=\"3.0\"><entry><ref href=\"http://asx.test/live\"/></entry></asx>", "list.asx",
                     "http://asx.test/live", ""},
        ArgumentCase{"Missing", nullptr, "", "gone.pls", "", "there is no such file"},
        ArgumentCase{"MissingFileAddress", nullptr, "", "file:///nowhere/gone.m3u", "", "there is no such file"},
        ArgumentCase{"Folder", nullptr, "", "@", "", "it is not a file"},
        ArgumentCase{"NotAPlaylist", "song.mp3", "ID3\x03garbage", "song.mp3", "", "it is not a playlist"},
        ArgumentCase{"HlsMediaPlaylist", "live.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\nseg1.ts\n",
                     "live.m3u8", "", "it is not a playlist"},
        // A line that begins "#EXT-X-" makes an M3U an HLS playlist, and nothing else.
        ArgumentCase{"PlsWithAnHlsTagLine", "list.pls",
                     "[playlist]\n#EXT-X-VERSION:3\nFile1=http://one.test/a\nNumberOfEntries=1\n", "list.pls",
                     "http://one.test/a", ""},
        ArgumentCase{"PlsByItsContentWithAnHlsTagLine", "stations.txt",
                     "\xEF\xBB\xBF\r\n[Playlist]\r\n#EXT-X-ENDLIST\r\nFile1=http://one.test/a\r\n", "stations.txt",
                     "http://one.test/a", ""},
        ArgumentCase{"XspfWithAnHlsTagLine", "list.xspf",
                     "<playlist><trackList><track><title>\n#EXT-X-NAME\n</title>"
                     "<location>http://radio.test/x</location></track></trackList></playlist>",
                     "list.xspf", "http://radio.test/x", ""},
        ArgumentCase{"AsxWithAnHlsTagLine", "list.asx",
                     "<asx version=\"3.0\">\n#EXT-X-NOTE\n<entry><ref href=\"http://asx.test/live\"/></entry></asx>",
                     "list.asx", "http://asx.test/live", ""},
        ArgumentCase{"HlsMasterPlaylist", "master.m3u",
                     "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=96000\nhttp://radio.test/low.m3u8\n", "master.m3u", "",
                     "it is not a playlist"},
        ArgumentCase{"NoStreamAddress", "local.m3u", "#EXTM3U\n/music/a.mp3\n", "local.m3u", "",
                     "names no http or https stream address"},
        ArgumentCase{"BrokenXspf", "broken.xspf", "<playlist><trackList><track><location>", "broken.xspf", "",
                     "names no http or https stream address"},
        ArgumentCase{"AddressPastedAcrossLines", nullptr, "", "http://radio.test/li\r\nve\n", "http://radio.test/live",
                     ""},
        ArgumentCase{"ControlCharacterEncoded", nullptr, "",
                     "http://radio.test/a\x01"
                     "b",
                     "http://radio.test/a%01b", ""},
        ArgumentCase{"OtherScheme", nullptr, "", "ftp://radio.test/a.mp3", "", "plays http and https addresses"}),
    [](const auto& info) { return std::string(info.param.name); });

// This plain TEST needs no fixture. It doesn't clash with the parameterised suite of the same
// name, which runs as Cases/ArgumentToStation.
TEST(ArgumentToStation, ALongArgumentIsQuotedByItsStart) {
  const QString argument = QStringLiteral("ftp://") + QString(5000, QLatin1Char('x'));
  const OpenedArgument opened = StationOfArgument(argument, QDir::current());
  EXPECT_LT(opened.error.size(), 300);
  EXPECT_TRUE(opened.error.contains(QStringLiteral("(5006 characters)"))) << opened.error.toStdString();
}

}  // namespace
