// Writes that fail lose nothing: a read-only folder, a full disk (the file-size limit),
// a name the file system refuses. The old file stays as it was, the result says what
// failed, and the list shows what is stored.
//
// Run as root, the program first becomes the user nobody: permission bits do not stop
// root, and a read-only folder has to stop someone.

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/stations/station_files.h"
#include "tests/support/file_size_limit.h"

using namespace stationtest;
using test_support::FileSizeLimit;

namespace {

namespace fs = std::filesystem;

const std::string kPlaylist =
    "#EXTM3U\n# kept\n#EXTINF:-1 group-title=\"Jazz\",Alpha\nhttp://127.0.0.1/a\n#EXTINF:-1 "
    "group-title=\"Rock\",Beta\nhttp://127.0.0.1/b\n";

// Every edit the list offers, each tried once against storage that refuses it; a full
// disk does not stop a station file from being deleted (withRemove false).
void TryEveryEdit(stations::StationListModel& model, const QStringList& before, ProgramFolder& folder,
                  bool withRemove = true) {
  struct Edit {
    const char* what;
    std::function<stations::EditResult()> run;
  };
  const std::vector<Edit> edits{
      {"add",
       [&] {
         return model.addStation({"Gamma", "http://127.0.0.1/c", "Pop"});
       }},
      {"edit",
       [&] {
         return model.editStation(0, {"Alpha 2", "http://127.0.0.1/a2", "Jazz"});
       }},
      {"remove", [&] { return model.removeStation(1); }},
      {"import", [&] { return model.importPlaylist("http://127.0.0.1/new\n").result; }},
  };
  for (const Edit& edit : edits) {
    if (!withRemove && std::string_view(edit.what) == "remove") continue;
    const stations::EditResult result = edit.run();
    EXPECT_FALSE(result.ok) << edit.what;
    EXPECT_FALSE(result.message.isEmpty()) << edit.what;
    EXPECT_EQ(folder.Names(), before) << edit.what;
  }
}

TEST(WriteFailures, ReadOnlyProgramFolderKeepsThePlaylist) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  TryEveryEdit(model, {"Alpha", "Beta"}, folder);
  const auto result = model.addStation({"Gamma", "http://127.0.0.1/c", ""});
  EXPECT_TRUE(result.message.contains("File access denied")) << result.message.toStdString();
  EXPECT_TRUE(result.message.contains(QString::fromStdString(folder.Favorites().string())))
      << result.message.toStdString();
  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist);
  EXPECT_EQ(ReadFolder(folder.Path()).size(), 1u);
}

TEST(WriteFailures, ReadOnlyPlaylistIsNotReplaced) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  fs::permissions(folder.Favorites(), fs::perms::owner_read);
  EXPECT_FALSE(model.moveDown(0).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist);
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Beta"}));
}

TEST(WriteFailures, FullDiskKeepsThePlaylist) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  // Room for the backup (the old file's size), not for the longer new file.
  FileSizeLimit limit(kPlaylist.size() + 8);
  ASSERT_TRUE(limit.Set());
  const auto result = model.addStation({std::string(200, 'x').c_str(), "http://127.0.0.1/c", ""});
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.contains("Disk full")) << result.message.toStdString();
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist);
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Beta"}));
  // No temporary is left, and a smaller edit still goes through.
  EXPECT_TRUE(model.removeStation(1).ok);
  EXPECT_EQ(ReadFolder(folder.Path()).size(), 2u);
}

const std::map<std::string, std::string> kStations{{"Alpha", "http://127.0.0.1/a\r\n"},
                                                   {"Beta", "http://127.0.0.1/b\r\n"}};

TEST(WriteFailures, ReadOnlyStationFolderKeepsEveryFile) {
  ProgramFolder folder;
  auto& model = folder.LoadFolder(kStations);
  const QStringList before = folder.Names();
  fs::permissions(folder.Stations(), fs::perms::owner_read | fs::perms::owner_exec);
  TryEveryEdit(model, before, folder);
  fs::permissions(folder.Stations(), fs::perms::owner_all);
  EXPECT_EQ(ReadFolder(folder.Stations()), kStations);
  EXPECT_EQ(ReadFolder(folder.Path()).size(), 1u);
}

TEST(WriteFailures, FullDiskKeepsTheStationFile) {
  ProgramFolder folder;
  auto& model = folder.LoadFolder(kStations);
  const QStringList before = folder.Names();
  FileSizeLimit limit(16);
  ASSERT_TRUE(limit.Set());
  TryEveryEdit(model, before, folder, false);
  EXPECT_EQ(ReadFolder(folder.Stations()), kStations);
  EXPECT_EQ(ReadFolder(folder.Path()).size(), 1u);
}

TEST(WriteFailures, NameTheFileSystemRefuses) {
  ProgramFolder folder;
  auto& model = folder.LoadFolder(kStations);
  const auto result = model.addStation({QString(300, 'n'), "http://127.0.0.1/c", ""});
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.contains("Invalid filename")) << result.message.toStdString();
  const auto renamed = model.editStation(0, {QString(300, 'n'), "http://127.0.0.1/c", ""});
  EXPECT_FALSE(renamed.ok);
  EXPECT_EQ(ReadFolder(folder.Stations()), kStations);
  EXPECT_EQ(folder.Names().size(), 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (::geteuid() == 0) {
    const gid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) return 1;
  }
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
