// The station folder store alone, on a "stations" folder in a temporary program
// folder: what it lists, the change of rows each edit hands the list, addresses read
// from the files at each look-up, and the refusals that leave every file as it was.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "player/stations/folder_store.h"
#include "tests/stations/station_files.h"

using namespace stationtest;
using stations::FolderStore;
using stations::RowChange;

namespace {

class FolderStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_.Stations());
    Write("Alpha", "http://127.0.0.1/a\r\n");
    Write("Beta", "\xEF\xBB\xBFhttp://127.0.0.1/b\nsecond line\n");
  }
  void Write(const std::string& name, const std::string& bytes) { WriteBytes(folder_.Stations() / name, bytes); }
  FolderStore& Loaded() {
    EXPECT_TRUE(store_.load().ok());
    return store_;
  }
  int RowOf(const QString& name) const { return static_cast<int>(Names(store_).indexOf(name)); }

  ProgramFolder folder_;
  FolderStore store_{folder_.Path()};
};

TEST_F(FolderStoreTest, ListsTheFilesAndReadsEachAddressAnew) {
  FolderStore& store = Loaded();
  QStringList names = Names(store);
  names.sort();
  EXPECT_EQ(names, (QStringList{"Alpha", "Beta"}));
  EXPECT_FALSE(store.storesGroups());
  EXPECT_FALSE(store.moveBlockedReason().isEmpty());
  EXPECT_EQ(store.moveStation(0, 1).message, store.moveBlockedReason());

  const int beta = RowOf("Beta");
  EXPECT_EQ(store.station(beta).station.value().address, "http://127.0.0.1/b");
  // Found by the address its file holds (a byte-order mark and a second line aside).
  EXPECT_EQ(store.rowOfAddress("http://127.0.0.1/b"), beta);
  Write("Beta", "http://127.0.0.1/b2\r\n");
  EXPECT_EQ(store.station(beta).station.value().address, "http://127.0.0.1/b2");
  EXPECT_EQ(store.station(beta).station.value().group, std::nullopt);
  std::filesystem::remove(folder_.Stations() / "Beta");
  EXPECT_TRUE(store.station(beta).error.contains("File not found")) << store.station(beta).error.toStdString();
  // The folder gone, the rows hold no addresses.
  std::filesystem::remove_all(folder_.Stations());
  EXPECT_EQ(store.station(beta).error, QString("List index out of bounds (%1)").arg(beta));
}

TEST_F(FolderStoreTest, EachEditIsOneFileAndOneChangeOfRows) {
  FolderStore& store = Loaded();
  RowChangeLog log(store);
  ASSERT_TRUE(store.addStation({"Gamma: live", "http://127.0.0.1/c", "ignored"}).ok);
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Gamma live"), "http://127.0.0.1/c\r\n");
  ASSERT_TRUE(store.editStation(RowOf("Beta"), {"Beta", "http://127.0.0.1/b2", ""}).ok);
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Beta"), "\xEF\xBB\xBFhttp://127.0.0.1/b2\nsecond line\n");
  ASSERT_TRUE(store.editStation(RowOf("Alpha"), {"Alpha 2", "http://127.0.0.1/a", ""}).ok);
  EXPECT_FALSE(std::filesystem::exists(folder_.Stations() / "Alpha"));
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Alpha 2"), "http://127.0.0.1/a\r\n");
  const auto imported = store.importPlaylist("http://127.0.0.1/d\nhttp://127.0.0.1/a\nhttp://127.0.0.1/e\n");
  ASSERT_TRUE(imported.result.ok);
  // The files the store wrote, in whatever order the folder lists them, are no change
  // by another program.
  EXPECT_FALSE(imported.result.reloaded);
  EXPECT_EQ(imported.added, 2);
  EXPECT_EQ(imported.skipped, 1);
  EXPECT_EQ(log.Kinds(), (std::vector{RowChange::Kind::Inserted, RowChange::Kind::Changed, RowChange::Kind::Changed,
                                      RowChange::Kind::Inserted}));
  EXPECT_EQ(log.Entries()[3].change.count, 2);
  EXPECT_EQ(log.Entries()[3].after, 5);

  // Another program's file is seen before the next edit: a Reset, then the edit.
  log.Clear();
  Write("Theirs", "http://127.0.0.1/t\r\n");
  const auto taken = store.addStation({"Theirs", "http://127.0.0.1/other", ""});
  EXPECT_FALSE(taken.ok);
  EXPECT_TRUE(taken.reloaded);
  EXPECT_EQ(taken.message, "A station named \"Theirs\" is already in the stations folder.");
  EXPECT_EQ(log.Kinds(), (std::vector{RowChange::Kind::Reset}));
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Theirs"), "http://127.0.0.1/t\r\n");
  EXPECT_EQ(store.addStation({"", "http://127.0.0.1/x", ""}).message, "A station in the stations folder needs a name.");
}

TEST_F(FolderStoreTest, RestoreWritesTheFileBackOrSaysWhyNot) {
  FolderStore& store = Loaded();
  stations::RemovedStation removed;
  ASSERT_TRUE(store.removeStation(RowOf("Beta"), removed).ok);
  EXPECT_FALSE(std::filesystem::exists(folder_.Stations() / "Beta"));
  EXPECT_EQ(Names(store), QStringList{"Alpha"});

  // Another program made a file of that name meanwhile: it is never written over.
  Write("Beta", "http://127.0.0.1/theirs\r\n");
  const auto refused = store.restoreStation(removed);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.message.contains("back: a file of that name exists")) << refused.message.toStdString();
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Beta"), "http://127.0.0.1/theirs\r\n");

  std::filesystem::remove(folder_.Stations() / "Beta");
  ASSERT_TRUE(store.restoreStation(removed).ok);
  EXPECT_EQ(ReadBytes(folder_.Stations() / "Beta"), "\xEF\xBB\xBFhttp://127.0.0.1/b\nsecond line\n");
  EXPECT_EQ(Names(store).size(), 2);
  // Nothing staged is left in the program folder.
  EXPECT_EQ(ReadFolder(folder_.Path()).size(), 1u);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
