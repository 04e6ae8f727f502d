// The file of scheduled recordings read back as written, its odd lines kept, and the
// windows a schedule records: the days, a night that crosses midnight, the changes of
// the clock in spring and autumn.

#include <gtest/gtest.h>

#include <QTimeZone>

#include <string>

#include "player/recording_schedule/schedule.h"
#include "player/recording_schedule/schedule_file.h"

using namespace recording_schedule;

namespace {

// One bit for each weekday from Monday up: the bit is 1 shifted by Qt's day number less one, so
// Friday, day 5, is 1 << 4 = 16. Days add up with |, and Monday, Wednesday and Sunday together are
// 1 + 4 + 64 = 69.
constexpr std::uint8_t kMon = 1, kWed = 4, kFri = 16, kSun = 64;

// The last field, the date, stays empty here. A schedule goes by its day bits or by its date, so
// one with neither, as Weekly(0, ...) makes it, never gets a window.
Schedule Weekly(std::uint8_t days, QTime start, int minutes) {
  return {"Jazz FM", "http://example.org/jazz.mp3", start, minutes, days, {}};
}

// Lines as a user may write them, each read as a schedule or kept as it is.
TEST(ScheduleFile, LinesAreReadOrKept) {
  // An empty read means that the line holds no schedule. Comments, blank lines and mistyped
  // schedules look alike at this level; ScheduleFile tells them apart when it counts unread lines.
  struct Case {
    const char* line;
    std::optional<Schedule> read;
  };
  const Schedule fri = Weekly(kFri, QTime(20, 0), 60);
  Schedule dated = fri;
  // The day bits must be cleared with the date set, since the first column holds either days or a
  // date.
  dated.days = 0;
  dated.date = QDate(2027, 3, 12);
  Schedule named = fri;
  // The name is the rest of the line, so its double space and its # must survive; # makes a
  // comment only where the line begins with it.
  named.station = "Radio  Zwei # Nacht";
  Schedule seconds = fri;
  seconds.start = QTime(20, 0, 30);
  // The refused lines sit just past the limits: 0 and 1441 minutes, where a whole day of 1440 is
  // the most, 24:00 as a start, 30 February, a comma with no day after it, a unit behind the
  // number.
  const Case cases[] = {
      {"Fri\t20:00\t60\thttp://example.org/jazz.mp3\tJazz FM", fri},
      {"  fri   20:00 60  http://example.org/jazz.mp3   Jazz FM  ", fri},
      {"2027-03-12 20:00 60 http://example.org/jazz.mp3 Jazz FM", dated},
      {"Fri 20:00 60 http://example.org/jazz.mp3 Radio  Zwei # Nacht", named},
      {"Fri 20:00:30 60 http://example.org/jazz.mp3 Jazz FM", seconds},
      {"Mon,Wed,Sun 20:00 60 http://example.org/jazz.mp3 Jazz FM", Weekly(kMon | kWed | kSun, QTime(20, 0), 60)},
      {"daily 20:00 60 http://example.org/jazz.mp3 Jazz FM", Weekly(kEveryDay, QTime(20, 0), 60)},
      {"# Fri 20:00 60 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"", std::nullopt},
      {"Fri 20:00 60 http://example.org/jazz.mp3", std::nullopt},          // no name
      {"Fry 20:00 60 http://example.org/jazz.mp3 Jazz FM", std::nullopt},  // no such day
      {"Fri, 20:00 60 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"2027-02-30 20:00 60 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"Fri 24:00 60 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"Fri 20:00 0 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"Fri 20:00 1441 http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"Fri 20:00 1h http://example.org/jazz.mp3 Jazz FM", std::nullopt},
      {"Fri 20:00 60 file:///etc/passwd Jazz FM", std::nullopt},
      {"Fri 20:00 60 http://example.org/jazz.mp3 J\xE4zz", std::nullopt},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLine(c.line), c.read) << c.line;
}

// A file read and written again is the same, but for its line ends; when the list
// changes, the odd lines stay where they were and the schedules fill the lines that
// held schedules, in order.
TEST(ScheduleFile, RoundTripKeepsOddLines) {
  // Mixes what editors leave behind: a byte order mark, both kinds of line end, and a last line
  // without one. The text written back has no mark, plain \n throughout and a \n after the last
  // line.
  const std::string text =
      "\xEF\xBB\xBF# my recordings\r\n"
      "Fri  20:00  60  http://example.org/jazz.mp3  Jazz FM\r\n"
      "\n"
      "Fry 20:00 60 http://example.org/jazz.mp3 typo kept\n"
      "Mon\t06:30\t30\thttp://example.org/news\tNews\n"
      "bytes \xFF\xFE kept";
  ScheduleFile file = ScheduleFile::parse(text);
  // The two are the "Fry" line and the one with bytes that are not UTF-8; the comment and the
  // blank line do not count.
  EXPECT_EQ(file.unreadLines(), 2);
  ASSERT_EQ(file.schedules().size(), 2u);
  const std::string lf =
      "# my recordings\n"
      "Fri  20:00  60  http://example.org/jazz.mp3  Jazz FM\n"
      "\n"
      "Fry 20:00 60 http://example.org/jazz.mp3 typo kept\n"
      "Mon\t06:30\t30\thttp://example.org/news\tNews\n"
      "bytes \xFF\xFE kept\n";
  EXPECT_EQ(file.text(), lf);
  // Setting the same schedules must not reformat their lines: the Friday line keeps its double
  // spaces, although a line written anew has tabs.
  file.setSchedules(file.schedules());
  EXPECT_EQ(file.text(), lf);

  // One schedule is altered, one removed and one added, so two remain for the two lines that held
  // schedules. The Sunday one therefore lands where News stood, between the odd lines.
  std::vector<Schedule> changed = file.schedules();
  changed[0].minutes = 90;
  changed.erase(changed.begin() + 1);
  Schedule added = Weekly(kSun, QTime(23, 30), 120);
  // A tab separates the columns, so one within a name is written as a space. That is why the
  // schedule read back is compared by its name, "Tab here", and not with changed[1].
  added.station = "Tab\there";
  changed.push_back(added);
  file.setSchedules(changed);
  EXPECT_EQ(file.text(),
            "# my recordings\n"
            "Fri\t20:00\t90\thttp://example.org/jazz.mp3\tJazz FM\n"
            "\n"
            "Fry 20:00 60 http://example.org/jazz.mp3 typo kept\n"
            "Sun\t23:30\t120\thttp://example.org/jazz.mp3\tTab here\n"
            "bytes \xFF\xFE kept\n");
  const std::vector<Schedule> reread = ScheduleFile::parse(file.text()).schedules();
  ASSERT_EQ(reread.size(), 2u);
  EXPECT_EQ(reread[0], changed[0]);
  EXPECT_EQ(reread[1].station, "Tab here");
}

// A window includes its start but not its end: at 20:59 the 20:00 to 21:00 window is still the
// answer, though its start has passed, and at 21:00 the answer is next week's.
TEST(ScheduleWindow, NextWindowTable) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  // Takes wall time in Berlin, so the expected values do not depend on the time zone of the
  // machine that runs the test.
  const auto at = [&](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), berlin); };
  Schedule once = Weekly(0, QTime(23, 30), 90);
  once.date = QDate(2027, 1, 8);
  struct Case {
    const char* what;
    Schedule schedule;
    QDateTime now;
    std::optional<Window> window;
  };
  // 2027-01-08 is a Friday; in 2027 Berlin's clocks go on at 02:00 on 28 March and
  // back at 03:00 on 31 October.
  const Case cases[] = {
      {"before the start, that day", Weekly(kFri, QTime(20, 0), 60), at(2027, 1, 8, 19, 0),
       Window{at(2027, 1, 8, 20, 0), at(2027, 1, 8, 21, 0)}},
      {"inside: the window begun", Weekly(kFri, QTime(20, 0), 60), at(2027, 1, 8, 20, 59),
       Window{at(2027, 1, 8, 20, 0), at(2027, 1, 8, 21, 0)}},
      {"at its end: next week", Weekly(kFri, QTime(20, 0), 60), at(2027, 1, 8, 21, 0),
       Window{at(2027, 1, 15, 20, 0), at(2027, 1, 15, 21, 0)}},
      {"the next of several days", Weekly(kMon | kWed, QTime(6, 30), 30), at(2027, 1, 8, 12, 0),
       Window{at(2027, 1, 11, 6, 30), at(2027, 1, 11, 7, 0)}},
      {"across midnight, after it", Weekly(kFri, QTime(23, 30), 90), at(2027, 1, 9, 0, 30),
       Window{at(2027, 1, 8, 23, 30), at(2027, 1, 9, 1, 0)}},
      {"a whole day from Sunday into Monday", Weekly(kSun, QTime(12, 0), kMostMinutes), at(2027, 1, 11, 11, 0),
       Window{at(2027, 1, 10, 12, 0), at(2027, 1, 11, 12, 0)}},
      {"one date, before", once, at(2027, 1, 1, 0, 0), Window{at(2027, 1, 8, 23, 30), at(2027, 1, 9, 1, 0)}},
      {"one date, over", once, at(2027, 1, 9, 1, 0), std::nullopt},
      {"no day", Weekly(0, QTime(20, 0), 60), at(2027, 1, 8, 12, 0), std::nullopt},
      {"spring: a start in the skipped hour moves on by it", Weekly(kSun, QTime(2, 30), 60), at(2027, 3, 27, 12, 0),
       Window{at(2027, 3, 28, 3, 30), at(2027, 3, 28, 4, 30)}},
      {"spring: the length is real time across the skip", Weekly(kSun, QTime(1, 30), 60), at(2027, 3, 27, 12, 0),
       Window{at(2027, 3, 28, 1, 30), at(2027, 3, 28, 3, 30)}},
      {"autumn: real time across the repeated hour", Weekly(kSun, QTime(1, 30), 120), at(2027, 10, 30, 12, 0),
       Window{at(2027, 10, 31, 1, 30), QDateTime(QDate(2027, 10, 31), QTime(1, 30), berlin).addSecs(7200)}},
  };
  for (const Case& c : cases) {
    const std::optional<Window> window = WindowAtOrAfter(c.schedule, c.now);
    // Stops the test on a mismatch, because the lines below read both windows; rows that rightly
    // have none are passed over next.
    ASSERT_EQ(window.has_value(), c.window.has_value()) << c.what;
    if (!window) continue;
    EXPECT_EQ(window->start, c.window->start) << c.what << ": " << window->start.toString().toStdString();
    EXPECT_EQ(window->end, c.window->end) << c.what << ": " << window->end.toString().toStdString();
    // Lengths are checked in elapsed seconds, not by the wall clock: in spring 01:30 to 03:30 is
    // 3600 seconds, since the hour from 02:00 is skipped.
    EXPECT_EQ(window->start.secsTo(window->end), c.schedule.minutes * 60) << c.what;
  }
  // The autumn window ends at 02:30 of winter time, an hour and a half on the wall.
  const std::optional<Window> autumn = WindowAtOrAfter(Weekly(kSun, QTime(1, 30), 120), at(2027, 10, 30, 12, 0));
  ASSERT_TRUE(autumn);
  EXPECT_EQ(autumn->end.time(), QTime(2, 30));
  // 02:30 comes twice that night, and only the offset tells which one is meant. The start, 01:30
  // at two hours ahead, is 23:30 UTC; two hours later it is 01:30 UTC, which is 02:30 at one hour
  // ahead.
  EXPECT_EQ(autumn->end.offsetFromUtc(), 3600);
}

}  // namespace
