/*
 * Checks a folder in which each file is one station: the file name is the station's name and the
 * first line its address. The fixture gives each test a fresh temporary folder and helpers to fill
 * and list it. Names go from the scan through StationFilePath back to a file that ReadStationUrl
 * can open, and one test follows that whole path. The URL rows reuse the fixture to cover line
 * ends and encodings, and the last test covers the error codes.
 */
#include "catalogue/station_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/fileio/inout_error.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace catalogue;

namespace {

class StationFolder : public ::testing::Test {
 protected:
  fs::path Write(const fs::path& name, const std::string& bytes) {
    // A name such as sub/Nested works only if the folder sub was created first, because ofstream
    // creates no folders and reports nothing here when it cannot open the file.
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::vector<std::u16string> SortedScan(const fs::path& folder) {
    auto names = ScanStationNames(folder);
    // Sorting makes the comparison independent of the order in which the file system lists its
    // entries. It goes by UTF-16 unit, so the dot comes before capitals, capitals before small
    // letters, and Cyrillic last.
    std::sort(names.begin(), names.end());
    return names;
  }
  const test_support::TempDir temp_{"quillon-stations-"};
  // Members are initialised in the order of declaration, so this one has to stay below temp_,
  // whose path it takes.
  const fs::path dir_ = temp_.Path();
};

TEST_F(StationFolder, OnlyFoldersAndLinksToFoldersCount) {
  fs::create_directory(dir_ / "stations");
  Write("file", "x");
  fs::create_symlink(dir_ / "stations", dir_ / "link-to-folder");
  fs::create_symlink(dir_ / "file", dir_ / "link-to-file");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  EXPECT_TRUE(IsStationFolder(dir_ / "stations"));
  EXPECT_TRUE(IsStationFolder(dir_ / "link-to-folder"));
  EXPECT_FALSE(IsStationFolder(dir_ / "file"));
  EXPECT_FALSE(IsStationFolder(dir_ / "link-to-file"));
  EXPECT_FALSE(IsStationFolder(dir_ / "dangling"));
  EXPECT_FALSE(IsStationFolder(dir_ / "missing"));
}

TEST_F(StationFolder, ListsEveryFileDirectlyInTheFolder) {
  Write("Radio Paradise.txt", "http://a\r\n");
  Write(".directory", "[Desktop Entry]\n");
  Write("Радио Дача", "http://b\r\n");
  Write("empty", "");
  fs::create_directory(dir_ / "sub");
  Write("sub/Nested", "http://c\r\n");
  fs::create_symlink(dir_ / "sub", dir_ / "link-to-sub");
  fs::create_symlink(dir_ / "empty", dir_ / "link-to-file");
  // Hidden and empty files are listed, and so is a link to a file. Folders, links to folders and
  // files one level down are not.
  EXPECT_EQ(SortedScan(dir_), (std::vector<std::u16string>{u".directory", u"Radio Paradise.txt", u"empty",
                                                           u"link-to-file", u"Радио Дача"}));
}

TEST_F(StationFolder, EmptyMissingOrUnreadableFolderGivesNoNames) {
  EXPECT_TRUE(ScanStationNames(dir_).empty());
  EXPECT_TRUE(ScanStationNames(dir_ / "missing").empty());
  EXPECT_TRUE(ScanStationNames(Write("plain", "x")).empty());
  if (::geteuid() == 0) return;  // permission bits do not stop root
  fs::permissions(dir_, fs::perms::none);
  EXPECT_TRUE(ScanStationNames(dir_).empty());
}

// The name on disk holds the single byte E9, which is shown as é. Encoding the shown name as UTF-8
// would give C3 A9, a different file name, so StationFilePath has to lead back to the file that is
// really there.
TEST_F(StationFolder, NonUtf8FileNameIsShownAndFoundAgain) {
  Write("Caf\xE9 FM", "http://cafe\r\n");
  const auto names = ScanStationNames(dir_);
  // This has to be an ASSERT, because names[0] is read next and an empty scan would make that out
  // of range.
  ASSERT_EQ(names, std::vector<std::u16string>{u"Café FM"});
  EXPECT_EQ(ReadStationUrl(StationFilePath(dir_, names[0])), u"http://cafe");
}

TEST_F(StationFolder, StationFilePathJoinsFolderAndName) {
  EXPECT_EQ(StationFilePath("/opt/q/stations", u"Радио 1.txt"), fs::path("/opt/q/stations/Радио 1.txt"));
}

struct UrlCase {
  const char* name;
  std::string bytes;
  std::u16string url;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.name;
}

// The parameter comes from WithParamInterface because StationFolder already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class StationUrl : public StationFolder, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(StationUrl, FirstLineOfTheFile) {
  EXPECT_EQ(ReadStationUrl(Write("station", GetParam().bytes)), GetParam().url);
}

// A lone CR is dropped here and does not end the line, unlike in the playlist splitter: ho, CR, st
// becomes host. An empty first line gives an empty address and the second line is not tried. The
// byte 1A ends the text, and a UTF-8 mark is skipped only at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationUrl,
    ::testing::Values(UrlCase{"CrLf", "http://host:8000/live\r\nsecond\r\n", u"http://host:8000/live"},
                      UrlCase{"LfOnly", "http://host:8000/live\nsecond\n", u"http://host:8000/live"},
                      UrlCase{"NoLineEnd", "http://host:8000/live", u"http://host:8000/live"},
                      UrlCase{"LoneCrDropped", "http://ho\rst/live\r", u"http://host/live"},
                      UrlCase{"EmptyFirstLine", "\r\nhttp://second\r\n", u""}, UrlCase{"EmptyFile", "", u""},
                      UrlCase{"Utf8BomSkipped", "\xEF\xBB\xBFhttp://bom/\r\n", u"http://bom/"},
                      UrlCase{"BomElsewhereKept", "http://a/\xEF\xBB\xBF\r\n", u"http://a/\uFEFF"},
                      UrlCase{"CtrlZEndsTheFile", "http://a/\x1Atail\r\n", u"http://a/"},
                      UrlCase{"SpacesKept", "  http://a/ \r\n", u"  http://a/ "},
                      UrlCase{"Utf8", "http://a/\xD0\xB6\r\n", u"http://a/ж"},
                      UrlCase{"Windows1252", "http://a/caf\xE9\r\n", u"http://a/café"},
                      UrlCase{"LongLine", "http://a/" + std::string(20000, 'x') + "\r\n",
                              u"http://a/" + std::u16string(20000, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationFolder, ReadErrorsCarryTheirCodes) {
  const auto codeOf = [](const fs::path& p) {
    try {
      ReadStationUrl(p);
    } catch (const fileio::EInOutError& e) {
      return e.ErrorCode();
    }
    // Zero means that nothing was thrown; it differs from each code expected below.
    return 0;
  };
  EXPECT_EQ(codeOf(dir_ / "deleted since start-up"), 2);
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(codeOf(dir_ / "folder"), 5);
  // The same path is tried twice. While its parent does not exist the code is 2, and once the
  // parent is a plain file it is 3, so the Write has to stay between the two checks.
  EXPECT_EQ(codeOf(dir_ / "not-a-folder" / "x"), 2);
  Write("not-a-folder", "x");
  EXPECT_EQ(codeOf(dir_ / "not-a-folder" / "x"), 3);

  // The full path may hold 259 characters, not one more.
  const std::size_t room = 259 - dir_.string().size() - 1;
  // The extra 1 taken from 259 is the separator: with a folder path of 29 characters, room is 229,
  // and 29 + 1 + 229 makes 259.
  EXPECT_EQ(ReadStationUrl(Write(std::string(room, 'n'), "http://ok\r\n")), u"http://ok");
  // The file is written before the check so that code 3 reflects the length of the path; a merely
  // missing file would give 2.
  Write(std::string(room + 1, 'n'), "http://too-long\r\n");
  EXPECT_EQ(codeOf(dir_ / std::string(room + 1, 'n')), 3);

  if (::geteuid() == 0) return;  // permission bits do not stop root
  const fs::path locked = Write("locked", "http://x\r\n");
  fs::permissions(locked, fs::perms::none);
  EXPECT_EQ(codeOf(locked), 5);
}

}  // namespace
