// The last removal alone, over the stores on real files: one station is kept,
// the latest; it goes once brought back, and stays when bringing it back fails.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "player/stations/folder_store.h"
#include "player/stations/playlist_store.h"
#include "player/stations/removal_undo.h"
#include "tests/stations/station_files.h"

using namespace stationtest;

namespace {

const std::string kPlaylist =
    "#EXTM3U\n#EXTINF:-1,Alpha\nhttp://127.0.0.1/a\n#EXTINF:-1,Beta\nhttp://127.0.0.1/b\n#EXTINF:-1,Gamma\n"
    "http://127.0.0.1/c\n";

TEST(RemovalUndo, BringsBackTheLastRemovalOnce) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kPlaylist);
  stations::PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  stations::RemovalUndo undo;
  EXPECT_FALSE(undo.canUndo());
  EXPECT_EQ(undo.undo(store).message, "No station was removed.");

  ASSERT_TRUE(undo.remove(store, 0).ok);
  ASSERT_TRUE(undo.remove(store, 1).ok);
  EXPECT_EQ(undo.name(), "Gamma");
  // A removal that fails leaves the one before to undo.
  EXPECT_FALSE(undo.remove(store, 5).ok);
  EXPECT_EQ(undo.name(), "Gamma");
  ASSERT_TRUE(undo.undo(store).ok);
  EXPECT_FALSE(undo.canUndo());
  EXPECT_EQ(undo.name(), QString());
  EXPECT_EQ(undo.undo(store).message, "No station was removed.");
  EXPECT_EQ(Names(store), (QStringList{"Beta", "Gamma"}));
}

TEST(RemovalUndo, KeepsWhatCouldNotBeBroughtBack) {
  ProgramFolder folder;
  std::filesystem::create_directory(folder.Stations());
  WriteBytes(folder.Stations() / "Beta", "http://127.0.0.1/b\r\n");
  stations::FolderStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  stations::RemovalUndo undo;
  ASSERT_TRUE(undo.remove(store, 0).ok);
  // Another program took the name meanwhile: the station stays to be brought back.
  WriteBytes(folder.Stations() / "Beta", "theirs\r\n");
  EXPECT_FALSE(undo.undo(store).ok);
  EXPECT_EQ(undo.name(), "Beta");
  std::filesystem::remove(folder.Stations() / "Beta");
  ASSERT_TRUE(undo.undo(store).ok);
  EXPECT_EQ(ReadBytes(folder.Stations() / "Beta"), "http://127.0.0.1/b\r\n");
  ASSERT_TRUE(undo.remove(store, 0).ok);
  undo.forget();
  EXPECT_FALSE(undo.canUndo());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
