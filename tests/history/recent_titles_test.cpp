// The titles heard, across a restart: appended while playing, trimmed at start, every
// text as it came, control characters and all.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include "player/history/recent_title_line.h"
#include "player/history/recent_titles_model.h"
#include "player/history/title_search.h"
#include "tests/stations/station_files.h"
#include "tests/support/temp_dir.h"

using history::RecentTitlesModel;

namespace {

// A fixed UTC time with milliseconds lets the tests compare whole lines of the file byte for byte.
const QDateTime kStart = QDateTime::fromString("2027-01-02T10:00:00.000Z", Qt::ISODateWithMs);

// Reads from row 0 down, which is newest first.
QStringList Titles(const RecentTitlesModel& model) {
  QStringList titles;
  for (int row = 0; row < model.rowCount(); ++row) titles << model.entry(row).title;
  return titles;
}

// Tells appending from replacing: a file written anew and renamed over the old one would have
// another inode, even with the same content. 0 means that stat failed.
ino_t Inode(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(RecentTitles, SurviveARestartAsTheyCame) {
  test_support::TempDir folder;
  // Tab and line feed separate fields and lines in the file, so they must be escaped there. The
  // literal backslash followed by n must not come back as a line break, and the other characters
  // are controls or Unicode line separators.
  const QString odd = QString::fromUtf16(u"Tab\there, line\nbreak, CR\r, \\n not a break, \x01\x7f\u0085\u2028 end");
  {
    // The inner block ends this model before the file is read again, as a restart would.
    RecentTitlesModel model(folder.Path());
    // Checks the model's signals and indexes on every change and aborts the test at the first
    // breach of Qt's model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.load();
    model.add("Alpha", "First", kStart);
    const std::string afterFirst = stationtest::ReadBytes(model.filePath());
    const ino_t inode = Inode(model.filePath());
    model.add("Beta\tFM", odd, kStart.addSecs(60));
    // Repeating the newest station and title adds no row, and the time of the first hearing stays,
    // as the check of entry(1) below shows.
    model.add("Beta\tFM", odd, kStart.addSecs(70));  // the same metadata again
    model.add("Alpha", "", kStart.addSecs(80));
    model.add("Alpha", "Third", kStart.addSecs(120));
    // Five calls leave three rows: the repeat and the empty title are not kept.
    EXPECT_EQ(Titles(model), (QStringList{"Third", odd, "First"}));
    // Appended, never rewritten while playing.
    EXPECT_TRUE(stationtest::ReadBytes(model.filePath()).starts_with(afterFirst));
    EXPECT_EQ(Inode(model.filePath()), inode);
  }
  const std::string bytes = stationtest::ReadBytes(folder.Path() / "recent_titles.txt");
  // One line feed for each title kept, so the one inside the odd title was escaped.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_EQ(bytes.find('\x01'), std::string::npos);
  EXPECT_TRUE(
      bytes.starts_with("2027-01-02T10:00:00.000Z\tAlpha\tFirst\n2027-01-02T10:01:00.000Z\tBeta\\tFM\tTab\\there, "
                        "line\\nbreak, CR\\r, \\\\n not"))
      << bytes;

  RecentTitlesModel again(folder.Path());
  again.load();
  ASSERT_EQ(again.rowCount(), 3);
  EXPECT_EQ(again.entry(1), (history::RecentTitle{kStart.addSecs(60), "Beta\tFM", odd}));
  EXPECT_EQ(again.data(again.index(0), RecentTitlesModel::StationRole).toString(), "Alpha");
  EXPECT_EQ(again.data(again.index(0), RecentTitlesModel::TimeRole).toDateTime(), kStart.addSecs(120));
  EXPECT_EQ(stationtest::ReadBytes(again.filePath()), bytes);  // nothing to trim
}

// Escapes the writer never writes stay as written, a half of a surrogate pair among
// them (no text holds one alone), so that a line read writes back as one that reads
// the same.
TEST(RecentTitleLine, UnknownEscapesStayAsWritten) {
  // In turn: half a surrogate pair, a whole pair written as escapes, an escape with too few digits
  // and an unknown letter.
  for (const char* title : {"\\udddd end", "\\ud83d\\ude00", "\\u12", "\\x41"}) {
    const QByteArray line = QByteArray("2027-01-02T10:00:00.000Z\tS\t") + title;
    const std::optional<history::RecentTitle> read = history::ParseLine(line);
    ASSERT_TRUE(read) << title;
    EXPECT_EQ(read->title, QString::fromLatin1(title)) << title;
    // FormatLine ends the line with a line feed and ParseLine takes it without, hence chopped(1).
    // The backslash is doubled on writing, so reading gives the same title again.
    EXPECT_EQ(history::ParseLine(history::FormatLine(*read).chopped(1)), read) << title;
  }
  // The counterpart: escapes for a control character and a line separator are decoded.
  EXPECT_EQ(history::ParseLine("2027-01-02T10:00:00.000Z\tS\t\\u0001\\u2028")->title,
            QString::fromUtf16(u"\x01\u2028"));
}

// The file holds 1005 good lines, titled 0 to 1004, besides one that is no entry and one cut
// short. Loading keeps the newest 1000 good ones, so 5 is the oldest left.
TEST(RecentTitles, KeepTheLastThousandAndTrimAtStart) {
  test_support::TempDir folder;
  std::string file;
  for (int i = 0; i < 1005; ++i) {
    file += history::FormatLine({kStart.addSecs(i), "S", QString::number(i)}).toStdString();
    if (i == 3) file += "not a line\n";
  }
  // Its time, station and title would all parse; what marks it as cut is the missing line feed.
  // Were it accepted, it would be row 0 instead of 1004.
  file += "2027-01-02T11:00:00.000Z\tS\tcut sh";  // a line a full disk cut short
  stationtest::WriteBytes(folder.Path() / "recent_titles.txt", file);

  RecentTitlesModel model(folder.Path());
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.load();
  ASSERT_EQ(model.rowCount(), 1000);
  EXPECT_EQ(model.entry(0).title, "1004");
  EXPECT_EQ(model.entry(999).title, "5");
  std::string trimmed = stationtest::ReadBytes(model.filePath());
  // Loading also rewrites the file, without the two bad lines.
  EXPECT_EQ(std::count(trimmed.begin(), trimmed.end(), '\n'), 1000);
  EXPECT_TRUE(trimmed.starts_with(history::FormatLine({kStart.addSecs(5), "S", "5"}).toStdString()));

  // Past the limit while playing: the oldest leaves the list; the file only grows.
  model.add("S", "new", kStart.addSecs(2000));
  // The new title pushes out 5, so 6 becomes the oldest row, while the file now has 1001 lines
  // until a later load trims it.
  EXPECT_EQ(model.rowCount(), 1000);
  EXPECT_EQ(model.entry(999).title, "6");
  EXPECT_EQ(stationtest::ReadBytes(model.filePath()),
            trimmed + history::FormatLine({kStart.addSecs(2000), "S", "new"}).toStdString());

  ASSERT_TRUE(model.clear());
  EXPECT_EQ(model.rowCount(), 0);
  // A second model shows that clear() emptied the stored list too, not just the rows in memory.
  RecentTitlesModel after(folder.Path());
  after.load();
  EXPECT_EQ(after.rowCount(), 0);
}

// A title comes from outside, so it is percent-encoded as a whole before it replaces %s: no slash,
// ampersand, hash or question mark in it may start a new part of the address.
TEST(TitleSearch, TheTitleNeverChangesWhatTheAddressIs) {
  struct Case {
    const char* search;
    QString title;
    const char* expected;  // empty: nothing to open
  };
  // The last four give no address: a blank title, a search without %s, and the file and javascript
  // schemes.
  const Case cases[] = {
      {history::kDefaultTitleSearch, "Artist - Song", "https://duckduckgo.com/?q=Artist%20-%20Song"},
      {history::kDefaultTitleSearch, "AC/DC & Co #1 ?x=y",
       "https://duckduckgo.com/?q=AC%2FDC%20%26%20Co%20%231%20%3Fx%3Dy"},
      {"https://example.org/search/%s", "x@evil.example/../", "https://example.org/search/x%40evil.example%2F..%2F"},
      {"https://example.org/?q=%s", QString::fromUtf16(u"Ça va ♫"), "https://example.org/?q=%C3%87a%20va%20%E2%99%AB"},
      {"https://example.org/?q=%s", "   ", ""},
      {"https://example.org/", "Song", ""},
      {"file:///etc/%s", "passwd", ""},
      {"javascript:%s", "alert(1)", ""},
  };
  for (const Case& c : cases) {
    // FullyEncoded is needed because the default form decodes some escapes, such as %20, for
    // display and would hide what is really opened. An empty QUrl gives an empty string.
    EXPECT_EQ(history::TitleSearchUrl(c.search, c.title).toString(QUrl::FullyEncoded), QString(c.expected)) << c.search;
  }
}

}  // namespace

// GoogleTest's ready-made main creates no QCoreApplication, so this one does, and keeps it alive
// until the last test has run.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
