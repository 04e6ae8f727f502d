// The user's list starts as the program's starter list: read from the program's folder
// while the user's folder has none, copied there before the first change, never
// written back.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <filesystem>
#include <string>

#include "player/stations/station_list_model.h"
#include "tests/stations/station_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using stationtest::ReadBytes;
using stationtest::ReadFolder;
using stationtest::WriteBytes;

constexpr char kStarter[] = "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n#EXTINF:-1,Two\r\nhttp://two.test/\r\n";

// Names come in row order, so comparing them checks the order of the stations too.
QStringList Names(const stations::StationListModel& model) {
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row) names << model.name(row);
  return names;
}

// Every test here runs once for each form of starter: a favorites.m3u (false) or a stations folder
// (true). Both hold the same two stations, so most expectations are shared.
class StarterList : public ::testing::TestWithParam<bool> {
 protected:
  bool StarterIsFolder() const { return GetParam(); }

  void SetUp() override {
    if (StarterIsFolder()) {
      fs::create_directory(program_.Path() / "stations");
      WriteBytes(program_.Path() / "stations" / "One", "http://one.test/\r\n");
      WriteBytes(program_.Path() / "stations" / "Two", "http://two.test/\r\n");
    } else {
      WriteBytes(program_.Path() / "favorites.m3u", kStarter);
    }
  }

  // Maps file names to bytes, so comparing two snapshots shows changed content and, for the folder
  // form, added or missing files as well.
  std::map<std::string, std::string> ProgramFiles() const {
    return StarterIsFolder()
               ? ReadFolder(program_.Path() / "stations")
               : std::map<std::string, std::string>{{"favorites.m3u", ReadBytes(program_.Path() / "favorites.m3u")}};
  }

  // Program and user get separate roots, so a write to the wrong side shows up.
  test_support::TempDir program_{"starter-program-"};
  test_support::TempDir user_{"starter-user-"};
};

TEST_P(StarterList, IsReadFromTheProgramAndCopiedToTheUserBeforeTheFirstChange) {
  // This subfolder is deliberately not created here: its absence after load() shows that reading
  // made nothing.
  const fs::path userFolder = user_.Path() / "quillon";
  stations::StationListModel model(userFolder, program_.Path());
  // Checks the model's signals and indexes during each later step; in Fatal mode a breach aborts
  // the whole test program.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const auto starterBefore = ProgramFiles();
  ASSERT_EQ(model.load().status, stations::LoadResult::Status::Read);
  EXPECT_EQ(Names(model), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
  EXPECT_FALSE(fs::exists(userFolder)) << "reading writes nothing";

  const stations::EditResult added =
      model.addStation({QStringLiteral("Three"), QStringLiteral("http://three.test/"), {}});
  ASSERT_TRUE(added.ok) << added.message.toStdString();
  // The new station is expected last in both forms; sorted by name, "Three" would come before
  // "Two".
  EXPECT_EQ(Names(model), (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
  EXPECT_EQ(ProgramFiles(), starterBefore) << "the starter is never written";
  if (StarterIsFolder()) {
    // Two copied stations and the added one make three files.
    EXPECT_EQ(ReadFolder(userFolder / "stations").size(), 3U);
  } else {
    EXPECT_NE(ReadBytes(userFolder / "favorites.m3u").find("http://three.test/"), std::string::npos);
  }

  // The next start reads the user's list.
  stations::StationListModel again(userFolder, program_.Path());
  ASSERT_EQ(again.load().status, stations::LoadResult::Status::Read);
  // Three rows can only come from the user's list, since the starter still holds two.
  EXPECT_EQ(again.rowCount(), 3);
}

TEST_P(StarterList, AUsersOwnListHidesTheStarter) {
  // The user's list is a playlist in both runs, so with the folder starter it must also win over a
  // list of the other form.
  WriteBytes(user_.Path() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,Mine\r\nhttp://mine.test/\r\n");
  stations::StationListModel model(user_.Path(), program_.Path());
  ASSERT_EQ(model.load().status, stations::LoadResult::Status::Read);
  EXPECT_EQ(Names(model), QStringList{QStringLiteral("Mine")});
}

TEST_P(StarterList, ACopyThatFailsChangesNothing) {
  // A plain file where the user's folder would be: the copy cannot be made.
  WriteBytes(user_.Path() / "quillon", "not a folder");
  stations::StationListModel model(user_.Path() / "quillon", program_.Path());
  // Loading still succeeds, because the starter is read in place; only an edit needs the copy.
  ASSERT_EQ(model.load().status, stations::LoadResult::Status::Read);
  const auto starterBefore = ProgramFiles();
  const stations::EditResult removed = model.removeStation(0);
  EXPECT_FALSE(removed.ok);
  EXPECT_TRUE(removed.message.contains(QStringLiteral("could not be copied"))) << removed.message.toStdString();
  // The refused removal must leave both rows in the model, not just the files untouched.
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(ProgramFiles(), starterBefore);
  EXPECT_EQ(ReadBytes(user_.Path() / "quillon"), "not a folder");
}

// The lambda turns the flag into a readable suffix of the test name: false gives "Playlist", true
// gives "StationsFolder".
INSTANTIATE_TEST_SUITE_P(PlaylistOrFolder, StarterList, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "StationsFolder" : "Playlist"; });

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
