// Finding in the list: names that contain the text anywhere, in any case, accents
// ignored; edits of the list while it is filtered, and while it is not.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringListModel>

#include "player/stations/search_key.h"
#include "player/stations/station_filter_model.h"

using stations::StationFilterModel;

namespace {

// Each name has its own trap: accents, capitals, a letter with an accent mid-word, Greek, the
// single character "fi" ligature, digits.
const QStringList kNames{"Café del Mar", "CAFE 80s",    "Radio Kärnten", "Ελληνικό Ράδιο",
                         "\uFB01ne FM",  "BBC Radio 4", "Jazz24"};

// Goes through the filter's own indexes, so a wrong mapping to the source shows up as a wrong
// name.
QStringList Shown(const StationFilterModel& filter) {
  QStringList shown;
  for (int row = 0; row < filter.rowCount(); ++row) shown << filter.index(row, 0).data().toString();
  return shown;
}

struct FindCase {
  const char* text;
  QStringList expected;
};

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, AnyPositionAnyCaseNoAccents) {
  QStringListModel names(kNames);
  StationFilterModel filter;
  filter.setSourceModel(&names);
  filter.setFilterText(QString::fromUtf8(GetParam().text));
  EXPECT_EQ(Shown(filter), GetParam().expected) << GetParam().text;
}

// Text and names are folded alike: "CAFÉ" finds the plain "CAFE 80s", and "fine" finds the name
// that begins with the ligature.
INSTANTIATE_TEST_SUITE_P(Names, Find,
                         ::testing::Values(FindCase{"", kNames}, FindCase{"cafe", {"Café del Mar", "CAFE 80s"}},
                                           FindCase{"CAFÉ", {"Café del Mar", "CAFE 80s"}},
                                           FindCase{"arnt", {"Radio Kärnten"}},
                                           FindCase{"radio", {"Radio Kärnten", "BBC Radio 4"}},
                                           FindCase{"ραδιο", {"Ελληνικό Ράδιο"}}, FindCase{"fine", {"\uFB01ne FM"}},
                                           FindCase{"z2", {"Jazz24"}}, FindCase{"nothing", {}}));

TEST(Filter, NarrowingAndWideningAgreeWithAFreshSearch) {
  QStringListModel names(kNames);
  StationFilterModel filter;
  QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
  filter.setSourceModel(&names);
  // Up to "radi" each text narrows the one before; "ra" and "a" widen again, and rows dropped
  // earlier have to return, such as "Jazz24" for "a". The fresh filter has no earlier text to
  // build on, so it gives the right answer to compare with.
  for (const char* text : {"r", "ra", "rad", "radi", "ra", "a", "az", ""}) {
    filter.setFilterText(text);
    StationFilterModel fresh;
    fresh.setSourceModel(&names);
    fresh.setFilterText(text);
    EXPECT_EQ(Shown(filter), Shown(fresh)) << text;
  }
}

TEST(Filter, EditsOfTheListShowAtOnce) {
  QStringListModel names(kNames);
  StationFilterModel filter;
  QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
  filter.setSourceModel(&names);

  // Unfiltered, the list's own signals come through: a view keeps its selection.
  QSignalSpy inserted(&filter, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&filter, &QAbstractItemModel::modelReset);
  // The new row is named and moved before row 4, landing at 3; removing row 0 then makes it row 2.
  names.insertRows(1, 1);
  names.setData(names.index(1), "Radio Café");
  names.moveRows(QModelIndex(), 1, 1, QModelIndex(), 4);
  names.removeRows(0, 1);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(Shown(filter), names.stringList());

  filter.setFilterText("cafe");
  EXPECT_EQ(Shown(filter), (QStringList{"CAFE 80s", "Radio Café"}));
  // Row 1 of the filtered list is row 2 of the source.
  EXPECT_EQ(filter.sourceRow(1), names.stringList().indexOf("Radio Café"));
  // A row the filter hides has no place in it and maps to the invalid index.
  EXPECT_EQ(filter.mapFromSource(names.index(names.stringList().indexOf("Jazz24"))), QModelIndex());
  // The new name matches, so a hidden row has to appear without the text being set again.
  names.setData(names.index(names.stringList().indexOf("Jazz24")), "Jazz Café");
  EXPECT_EQ(Shown(filter), (QStringList{"CAFE 80s", "Radio Café", "Jazz Café"}));
  names.removeRows(names.stringList().indexOf("CAFE 80s"), 1);
  EXPECT_EQ(Shown(filter), (QStringList{"Radio Café", "Jazz Café"}));
}

TEST(Filter, DragAndDropMovesOnlyWhileUnfiltered) {
  QStringListModel names(kNames);
  StationFilterModel filter;
  filter.setSourceModel(&names);
  // Row 0 before row 2 lands at row 1, and the move reaches the source list.
  ASSERT_TRUE(filter.moveRow(QModelIndex(), 0, QModelIndex(), 2));
  EXPECT_EQ(names.stringList().mid(0, 2), (QStringList{"CAFE 80s", "Café del Mar"}));
  filter.setFilterText("cafe");
  // With rows hidden in between, a place in the filtered list does not name one place in the full
  // list, so moving is off.
  EXPECT_FALSE(filter.flags(filter.index(0, 0)) & Qt::ItemIsDragEnabled);
  EXPECT_FALSE(filter.moveRow(QModelIndex(), 0, QModelIndex(), 2));
}

TEST(SearchKey, FoldsCaseAndAccents) {
  // Accents go and case folds, while the space between the words stays.
  EXPECT_EQ(stations::SearchKey(u"Ünïcödé ÅÉ"), "unicode ae");
  EXPECT_EQ(stations::SearchKey(u"ASCII only"), "ascii only");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
