// A full disk loses no recent title: the list keeps what it could not write.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "player/history/recent_titles_model.h"
#include "tests/stations/station_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

using namespace stationtest;
using test_support::FileSizeLimit;

namespace {

// A title that cannot be written stays in the list, is reported once and goes with the
// next write that succeeds; a line the full disk cut short is passed over at start.
TEST(WriteFailures, FullDiskLosesNoTitleOfTheList) {
  test_support::TempDir folder;
  history::RecentTitlesModel model(folder.Path());
  model.load();
  model.add("S", "before", QDateTime::currentDateTimeUtc());
  const std::string before = ReadBytes(model.filePath());
  QSignalSpy failed(&model, &history::RecentTitlesModel::writeFailed);
  {
    FileSizeLimit limit(before.size() + 10);
    ASSERT_TRUE(limit.Set());
    model.add("S", QString(100, 'x'), QDateTime::currentDateTimeUtc());
    model.add("S", QString(100, 'y'), QDateTime::currentDateTimeUtc());
  }
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.front().front().toString().contains("Disk full"))
      << failed.front().front().toString().toStdString();
  EXPECT_EQ(model.rowCount(), 3);
  model.add("S", "after", QDateTime::currentDateTimeUtc());

  history::RecentTitlesModel again(folder.Path());
  again.load();
  ASSERT_EQ(again.rowCount(), 4);
  EXPECT_EQ(again.entry(0).title, "after");
  EXPECT_EQ(again.entry(1).title, QString(100, 'y'));
  EXPECT_EQ(again.entry(3).title, "before");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
