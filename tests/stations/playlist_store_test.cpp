// The playlist store alone, on favorites.m3u in a temporary program folder: what it
// reads, what each edit hands the list as a change of rows, the directory ids it
// keeps, and where each station's address comes from.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "catalogue/playlist_reader.h"
#include "player/stations/playlist_store.h"
#include "tests/stations/station_files.h"

using namespace stationtest;
using stations::LoadResult;
using stations::PlaylistStore;
using stations::RowChange;

namespace {

const std::string kHeader = "#EXTM3U\r\n# kept by hand\r\n";
const std::string kAlpha = "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1/a\r\n";
const std::string kBeta = "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttp://127.0.0.1/b\r\n";
const std::string kGamma = "#EXTINF:-1 group-title=\"Jazz\",Gamma\r\nhttp://127.0.0.1/c\r\n";

TEST(PlaylistStore, ReadsNothingUntilLoadedAndSaysWhyItCannotBeEdited) {
  ProgramFolder folder;
  PlaylistStore store(folder.Path());
  EXPECT_EQ(store.editBlockedReason(), "The station list has not been read.");
  EXPECT_FALSE(store.addStation({"A", "http://127.0.0.1/a", ""}).ok);
  EXPECT_FALSE(std::filesystem::exists(folder.Favorites()));

  WriteBytes(folder.Favorites(), "[playlist]\nFile1=http://127.0.0.1/a\n");
  const LoadResult wrong = store.load();
  EXPECT_EQ(wrong.status, LoadResult::Status::WrongFormat);
  EXPECT_EQ(wrong.message, "Wrong format m3u");
  EXPECT_TRUE(store.editBlockedReason().contains("is not an extended M3U playlist, so it is not written over"));
  EXPECT_EQ(store.moveBlockedReason(), store.editBlockedReason());
  EXPECT_FALSE(store.importPlaylist("http://127.0.0.1/new\n").result.ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "[playlist]\nFile1=http://127.0.0.1/a\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Backup()));

  WriteBytes(folder.Favorites(), kHeader + kAlpha);
  EXPECT_TRUE(store.load().ok());
  EXPECT_TRUE(store.editBlockedReason().isEmpty());
  EXPECT_TRUE(store.storesGroups());
}

// No file at all: the error box's text at start, yet nothing to protect, so the first
// change creates the file (no backup of nothing); an import that adds nothing creates
// none.
TEST(PlaylistStore, FirstChangeOfAMissingListCreatesIt) {
  ProgramFolder folder;
  PlaylistStore store(folder.Path());
  const LoadResult missing = store.load();
  EXPECT_EQ(missing.status, LoadResult::Status::Unreadable);
  EXPECT_TRUE(
      missing.message.startsWith("Cannot open file \"" + QString::fromStdString(folder.Favorites().string()) + "\". "))
      << missing.message.toStdString();
  EXPECT_EQ(store.rowCount(), 0);
  EXPECT_TRUE(store.editBlockedReason().isEmpty());
  EXPECT_TRUE(store.storesGroups());

  EXPECT_EQ(store.importPlaylist("#EXTM3U\n#EXTINF:-1,No address\nftp://127.0.0.1/x\n").added, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.Favorites()));

  RowChangeLog log(store);
  const QString id = "96062a7b-0601-11e8-ae97-52543be04c81";
  ASSERT_TRUE(store.addStation({"First", "http://127.0.0.1/a", "Jazz", id}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "#EXTM3U\n#EXTINF:-1 radio-browser-uuid=\"" + id.toStdString() +
                                               "\" group-title=\"Jazz\",First\n"
                                               "http://127.0.0.1/a\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Backup()));
  EXPECT_EQ(log.Kinds(), std::vector{RowChange::Kind::Inserted});
  EXPECT_EQ(store.directoryId(0), id);

  // From here on it is a list like any other: the next change keeps a backup.
  ASSERT_TRUE(store.addStation({"Second", "http://127.0.0.1/b", ""}).ok);
  EXPECT_TRUE(std::filesystem::exists(folder.Backup()));
  EXPECT_EQ(Names(store), (QStringList{"First", "Second"}));
}

// Only a missing file unlocks: what exists and cannot be read keeps its protection,
// and a file that appears after start is read, not written over.
TEST(PlaylistStore, ListThatExistsButCannotBeReadStaysLocked) {
  ProgramFolder folder;
  PlaylistStore store(folder.Path());
  const QString locked = "The station list could not be read, so it is not changed.";

  std::filesystem::create_directory(folder.Favorites());
  EXPECT_EQ(store.load().status, LoadResult::Status::Unreadable);
  EXPECT_EQ(store.editBlockedReason(), locked);
  EXPECT_FALSE(store.addStation({"A", "http://127.0.0.1/a", ""}).ok);
  std::filesystem::remove(folder.Favorites());

  // A link that leads nowhere may lead to the user's list once a disk is mounted.
  std::filesystem::create_symlink(folder.Path() / "elsewhere" / "favorites.m3u", folder.Favorites());
  EXPECT_EQ(store.load().status, LoadResult::Status::Unreadable);
  EXPECT_EQ(store.editBlockedReason(), locked);
  EXPECT_FALSE(store.importPlaylist("http://127.0.0.1/new\n").result.ok);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Favorites()));
  std::filesystem::remove(folder.Favorites());

  ASSERT_EQ(store.load().status, LoadResult::Status::Unreadable);
  WriteBytes(folder.Favorites(), kHeader + kAlpha);
  ASSERT_TRUE(store.addStation({"Beta", "http://127.0.0.1/b", "Rock"}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kAlpha + kBeta);
  EXPECT_EQ(ReadBytes(folder.Backup()), kHeader + kAlpha);
  EXPECT_EQ(Names(store), (QStringList{"Alpha", "Beta"}));
}

// Each edit is one change of rows, made inside the handler's apply; an edit after
// another program's write is a Reset first, then the edit on what the file holds.
TEST(PlaylistStore, EachEditIsOneChangeOfRows) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kHeader + kAlpha + kBeta);
  PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  RowChangeLog log(store);

  ASSERT_TRUE(store.addStation({"Gamma", "http://127.0.0.1/c", "Jazz"}).ok);
  ASSERT_TRUE(store.moveStation(2, 0).ok);
  ASSERT_TRUE(store.editStation(1, {"Alpha 2", "http://127.0.0.1/a", "Jazz"}).ok);
  ASSERT_TRUE(store.importPlaylist("http://127.0.0.1/d\nhttp://127.0.0.1/e\nhttp://127.0.0.1/a\n").result.ok);
  ASSERT_EQ(log.Entries().size(), 4u);
  const auto& entries = log.Entries();
  EXPECT_EQ(entries[0].change.kind, RowChange::Kind::Inserted);
  EXPECT_EQ(entries[0].change.row, 2);
  EXPECT_EQ(entries[0].before, 2);
  EXPECT_EQ(entries[0].after, 3);
  EXPECT_EQ(entries[1].change.kind, RowChange::Kind::Moved);
  EXPECT_EQ(entries[1].change.row, 2);
  EXPECT_EQ(entries[1].change.to, 0);
  EXPECT_EQ(entries[2].change.kind, RowChange::Kind::Changed);
  EXPECT_EQ(entries[2].change.row, 1);
  EXPECT_EQ(entries[3].change.kind, RowChange::Kind::Inserted);
  EXPECT_EQ(entries[3].change.count, 2);
  EXPECT_EQ(entries[3].after, 5);
  EXPECT_EQ(Names(store), (QStringList{"Gamma", "Alpha 2", "Beta", "http://127.0.0.1/d", "http://127.0.0.1/e"}));

  // Another program put a station first and dropped Beta's neighbour: the file is read
  // anew, and Beta, at row 2 as the list showed it, is removed where it stands now.
  log.Clear();
  const std::string theirs = "#EXTINF:-1 group-title=\"News\",Theirs\r\nhttp://127.0.0.1/t\r\n";
  WriteBytes(folder.Favorites(), kHeader + theirs + kGamma + kBeta);
  stations::RemovedStation removed;
  const auto result = store.removeStation(2, removed);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(result.reloaded);
  EXPECT_EQ(log.Kinds(), (std::vector{RowChange::Kind::Reset, RowChange::Kind::Removed}));
  EXPECT_EQ(log.Entries()[1].change.row, 2);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + theirs + kGamma);
  EXPECT_EQ(ReadBytes(folder.Backup()), kHeader + theirs + kGamma + kBeta);

  // A refused edit changes no row.
  log.Clear();
  EXPECT_FALSE(store.editStation(1, {"Gamma", "ftp://127.0.0.1/c", ""}).ok);
  EXPECT_TRUE(log.Entries().empty());
}

// Put back byte for byte where it stood; after another program's write, at its row.
TEST(PlaylistStore, RestoreFindsItsPlace) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kHeader + kAlpha + "# about Beta\r\n" + kBeta + kGamma);
  PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  stations::RemovedStation removed;
  ASSERT_TRUE(store.removeStation(1, removed).ok);
  ASSERT_TRUE(store.restoreStation(removed).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kAlpha + "# about Beta\r\n" + kBeta + kGamma);

  ASSERT_TRUE(store.removeStation(1, removed).ok);
  WriteBytes(folder.Favorites(), "#EXTM3U\r\n" + kGamma + kAlpha);
  ASSERT_TRUE(store.restoreStation(removed).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "#EXTM3U\r\n" + kGamma + kBeta + kAlpha);
  EXPECT_EQ(Names(store), (QStringList{"Gamma", "Beta", "Alpha"}));
}

// The directory's id rides on the station's "#EXTINF:" line, and follows its address
// through moves, edits of others and a new start.
TEST(PlaylistStore, KeepsTheDirectoryIdOfAStation) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kHeader + kAlpha);
  PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  const QString id = "96062a7b-0601-11e8-ae97-52543be04c81";
  ASSERT_TRUE(store.addStation({"Found", "http://127.0.0.1/f", "Jazz", id}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kAlpha + "#EXTINF:-1 radio-browser-uuid=\"" + id.toStdString() +
                                               "\" group-title=\"Jazz\",Found\r\nhttp://127.0.0.1/f\r\n");
  EXPECT_EQ(store.directoryId(1), id);
  EXPECT_EQ(store.directoryId(0), QString());
  ASSERT_TRUE(store.moveStation(1, 0).ok);
  ASSERT_TRUE(store.editStation(1, {"Alpha 2", "http://127.0.0.1/a", "Jazz"}).ok);
  EXPECT_EQ(store.directoryId(0), id);

  PlaylistStore again(folder.Path());
  ASSERT_TRUE(again.load().ok());
  const stations::StationLookup found = again.station(0);
  ASSERT_TRUE(found.station);
  EXPECT_EQ(found.station->directoryId, id);
  EXPECT_EQ(found.station->group, "Group Title: Jazz");
  // An export keeps it, in a form that keeps it when read in again.
  const std::string exported = again.exportPlaylist().toStdString();
  EXPECT_NE(exported.find("#EXTINF:-1 radio-browser-uuid=\"" + id.toStdString() + "\" group-title=\"Jazz\",Found\n"),
            std::string::npos)
      << exported;
  EXPECT_EQ(catalogue::ReadPlaylistForm(exported), catalogue::PlaylistForm::Tagged);
}

// A station is found by its address as it would be stored, whatever its name.
TEST(PlaylistStore, FindsTheRowOfAnAddress) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kHeader + kAlpha + kBeta + kAlpha);
  PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  EXPECT_EQ(store.rowOfAddress("http://127.0.0.1/b"), 1);
  EXPECT_EQ(store.rowOfAddress("  HTTP://127.0.0.1/a "), 0);
  EXPECT_EQ(store.rowOfAddress("http://127.0.0.1/b/"), -1);
  EXPECT_EQ(store.rowOfAddress(""), -1);
  EXPECT_EQ(store.rowOfAddress("ftp://127.0.0.1/b"), -1);
}

// The address comes from the playlist, or from the station folder while there is one;
// what cannot be read comes back as the failure's text.
TEST(PlaylistStore, LooksUpWhereTheAddressIsNow) {
  ProgramFolder folder;
  WriteBytes(folder.Favorites(), kHeader + kAlpha + kBeta);
  PlaylistStore store(folder.Path());
  ASSERT_TRUE(store.load().ok());
  EXPECT_EQ(store.station(1).station.value().address, "http://127.0.0.1/b");
  EXPECT_EQ(store.station(2).error, "List index out of bounds (2)");
  EXPECT_EQ(store.station(-1).error, "List index out of bounds (-1)");

  std::filesystem::create_directory(folder.Stations());
  WriteBytes(folder.Stations() / "Alpha", "http://127.0.0.1/from-file\r\n");
  const stations::StationLookup fromFile = store.station(0);
  ASSERT_TRUE(fromFile.station);
  EXPECT_EQ(fromFile.station->address, "http://127.0.0.1/from-file");
  EXPECT_EQ(fromFile.station->group, std::nullopt);
  const stations::StationLookup missing = store.station(1);
  EXPECT_FALSE(missing.station);
  EXPECT_TRUE(missing.error.contains("File not found")) << missing.error.toStdString();
  // A station that cannot be read is left out of an export.
  EXPECT_EQ(store.exportPlaylist().count("#EXTINF"), 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
