// The alarms file read and written back (odd lines kept, not lost), and when an alarm
// goes off next across weeks and the changes to and from summer time.

#include <QtTest>

#include <optional>

#include "platform/fileio/file_access.h"
#include "player/alarms/alarm.h"
#include "player/alarms/alarm_file.h"
#include "tests/support/temp_dir.h"

using alarms::Alarm;
using alarms::AlarmFile;

// Lets AlarmFile travel through a test table as a column type; the macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(AlarmFile)

namespace {

// One bit per weekday with Monday as bit 0, so 0x1f is Monday to Friday and 0x40, bit 6, is
// Sunday.
constexpr alarms::Weekdays kWorkdays = 0x1f;
constexpr alarms::Weekdays kSunday = 0x40;

Alarm Make(QTime time, alarms::Weekdays days, int volume, QString address, QString station, bool enabled = true) {
  Alarm alarm;
  alarm.time = time;
  alarm.days = days;
  alarm.volume = volume;
  alarm.address = std::move(address);
  alarm.station = std::move(station);
  alarm.enabled = enabled;
  return alarm;
}

// Names its zone, so the rows do not depend on the zone of the machine. A local time that occurs
// twice is ambiguous here, which is why such moments are given in UTC below.
QDateTime Berlin(int y, int m, int d, int h, int min) {
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
}

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: that one fills a table,
// and the test slot then runs once per row.
class AlarmRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void readsLinesAndKeepsWhatItCannotRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AlarmFile>("read");
    const Alarm morning = Make(QTime(6, 45), kWorkdays, 40, "http://radio.test/live.mp3", "Morning Radio");
    QTest::newRow("one alarm") << "on 06:45 Mon,Tue,Wed,Thu,Fri 40 http://radio.test/live.mp3 Morning Radio\n"
                               << AlarmFile{{morning}, {}};
    // 0x60 is Saturday (0x20) plus Sunday (0x40), so the order in which the days are written does
    // not matter. 100 is the highest volume taken; 101 is among the odd lines below.
    QTest::newRow("off, CRLF, no last LF, any case, one-digit hour, no name")
        << "OFF 7:05 sun,sat 100 http://x.test/\r\n"
        << AlarmFile{{Make(QTime(7, 5), 0x60, 100, "http://x.test/", "", false)}, {}};
    // Spaces around the fields go, but the two inside the name stay. 5 is the lowest volume taken,
    // as 4 is refused below.
    QTest::newRow("a name with spaces and non-ASCII, spaces around")
        << "  on   23:59  Sun  5  http://y.test/a  Radio Ñandú  Zwei  \n"
        << AlarmFile{{Make(QTime(23, 59), kSunday, 5, "http://y.test/a", "Radio Ñandú  Zwei")}, {}};
    // The blank line is kept as an empty string, while the line feed that ends the text adds no
    // further entry.
    QTest::newRow("notes and blank lines kept")
        << "# mine\n\non 06:45 Mon,Tue,Wed,Thu,Fri 40 http://radio.test/live.mp3 Morning Radio\n"
        << AlarmFile{{morning}, {"# mine", ""}};
    // Each of these is kept as it stands, after the alarms.
    QTest::newRow("odd lines") << "on 24:00 Mon 40 http://a.test/ A\n"
                                  "on 06:60 Mon 40 http://a.test/ A\n"
                                  "on 06:45 Mon,Xyz 40 http://a.test/ A\n"
                                  "on 06:45 Mon 4 http://a.test/ A\n"
                                  "on 06:45 Mon 101 http://a.test/ A\n"
                                  "maybe 06:45 Mon 40 http://a.test/ A\n"
                                  "on 06:45 Mon 40\n"
                                  "on 06:45 Mon, 40 http://a.test/ A\n"
                               << AlarmFile{{},
                                            {"on 24:00 Mon 40 http://a.test/ A", "on 06:60 Mon 40 http://a.test/ A",
                                             "on 06:45 Mon,Xyz 40 http://a.test/ A", "on 06:45 Mon 4 http://a.test/ A",
                                             "on 06:45 Mon 101 http://a.test/ A", "maybe 06:45 Mon 40 http://a.test/ A",
                                             "on 06:45 Mon 40", "on 06:45 Mon, 40 http://a.test/ A"}};
  }

  // What is read is written back so that it reads the same again: the alarms in the
  // file's own form, the other lines after them.
  void readsLinesAndKeepsWhatItCannotRead() {
    QFETCH(QString, text);
    QFETCH(AlarmFile, read);
    const AlarmFile parsed = alarms::ParseAlarms(text);
    // AlarmFile holds alarms and other lines in separate lists, so this comparison does not see
    // how the two were interleaved in the text.
    QCOMPARE(parsed, read);
    const test_support::TempDir dir;
    const auto path = dir.Path() / alarms::kAlarmsFileName;
    alarms::WriteAlarmFile(path, parsed);
    QCOMPARE(alarms::ReadAlarmFile(path), read);
  }

  void aMissingFileHasNoAlarms() {
    const test_support::TempDir dir;
    // Reading a path where nothing was written yields an empty AlarmFile, not an exception.
    QCOMPARE(alarms::ReadAlarmFile(dir.Path() / alarms::kAlarmsFileName), AlarmFile{});
  }

  void writesTheDocumentedForm() {
    // 0x41 is Monday (0x01) plus Sunday (0x40). The hour is written with two digits, although
    // reading also takes one.
    QCOMPARE(alarms::AlarmLine(Make(QTime(6, 5), 0x41, 40, "http://a.test/", "A b")),
             QString("on 06:05 Mon,Sun 40 http://a.test/ A b"));
  }

  void nextFire_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<uint>("days");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QDateTime>("fire");  // invalid: never
    // 2027-01-04 is a Monday.
    QTest::newRow("later today") << QTime(7, 0) << uint(kWorkdays) << Berlin(2027, 1, 4, 6, 0)
                                 << Berlin(2027, 1, 4, 7, 0);
    // The result must lie strictly after the given moment; otherwise an alarm that has just gone
    // off would be its own next one.
    QTest::newRow("at the very moment: the next one")
        << QTime(7, 0) << uint(kWorkdays) << Berlin(2027, 1, 4, 7, 0) << Berlin(2027, 1, 5, 7, 0);
    QTest::newRow("Friday evening to Monday")
        << QTime(7, 0) << uint(kWorkdays) << Berlin(2027, 1, 8, 20, 0) << Berlin(2027, 1, 11, 7, 0);
    // 10 January is a Sunday and 09:31 is one minute too late, so the search has to reach the same
    // weekday seven days on, not stop after six.
    QTest::newRow("Sunday only, from Sunday after it: a week on")
        << QTime(9, 30) << uint(kSunday) << Berlin(2027, 1, 10, 9, 31) << Berlin(2027, 1, 17, 9, 30);
    QTest::newRow("midnight") << QTime(0, 0) << uint(alarms::kEveryDay) << Berlin(2027, 1, 4, 23, 59)
                              << Berlin(2027, 1, 5, 0, 0);
    // With no day set there is nothing to find, and the invalid QDateTime stands for an empty
    // result.
    QTest::newRow("no days") << QTime(7, 0) << 0u << Berlin(2027, 1, 4, 6, 0) << QDateTime();
    // Summer time begins on 2027-03-28 at 02:00, which becomes 03:00.
    QTest::newRow("the day summer time begins, before the skip")
        << QTime(1, 30) << uint(alarms::kEveryDay) << Berlin(2027, 3, 28, 0, 0) << Berlin(2027, 3, 28, 1, 30);
    // 02:30 does not exist on this day. The alarm is neither dropped nor moved to the next day but
    // falls on 03:00, the first moment after the gap.
    QTest::newRow("a time the clocks skip goes off as the skip ends")
        << QTime(2, 30) << uint(alarms::kEveryDay) << Berlin(2027, 3, 28, 0, 0) << Berlin(2027, 3, 28, 3, 0);
    // Only 23 hours lie between these two moments; adding 24 hours to the last alarm would give
    // 08:00.
    QTest::newRow("after the skip, the hour the day lost does not move the alarm")
        << QTime(7, 0) << uint(alarms::kEveryDay) << Berlin(2027, 3, 27, 7, 0) << Berlin(2027, 3, 28, 7, 0);
    // It ends on 2027-10-31 at 03:00, which becomes 02:00: 02:30 comes twice.
    QTest::newRow("a time that comes twice goes off the first time")
        << QTime(2, 30) << uint(alarms::kEveryDay) << Berlin(2027, 10, 31, 0, 0)
        << QDateTime(QDate(2027, 10, 31), QTime(0, 30), Qt::UTC);
    // 00:30 UTC is the first 02:30, still two hours ahead of UTC. The second comes at 01:30 UTC
    // and has to be passed over, although it is later than the given moment.
    QTest::newRow("and not the second time, but the next day")
        << QTime(2, 30) << uint(alarms::kEveryDay) << QDateTime(QDate(2027, 10, 31), QTime(0, 30), Qt::UTC)
        << Berlin(2027, 11, 1, 2, 30);
    // Here 25 hours pass between the two alarms, so adding 24 would ring at 06:00.
    QTest::newRow("the day summer time ends, 07:00 is still 07:00")
        << QTime(7, 0) << uint(alarms::kEveryDay) << Berlin(2027, 10, 30, 7, 0) << Berlin(2027, 10, 31, 7, 0);
    // 05:59 UTC is 06:59 in Berlin in January, one minute before the alarm. Read as local time it
    // would give the same answer an hour early, so the moment must be converted.
    QTest::newRow("the moment given in another zone")
        << QTime(7, 0) << uint(kWorkdays) << QDateTime(QDate(2027, 1, 4), QTime(5, 59), Qt::UTC)
        << Berlin(2027, 1, 4, 7, 0);
  }

  void nextFire() {
    QFETCH(QTime, time);
    QFETCH(uint, days);
    QFETCH(QDateTime, after);
    QFETCH(QDateTime, fire);
    const Alarm alarm = Make(time, days, 50, "http://a.test/", "A");
    const std::optional<QDateTime> next = alarms::NextFire(alarm, after, QTimeZone("Europe/Berlin"));
    QCOMPARE(next.has_value(), fire.isValid());
    // Both sides agree that there is no next alarm; the empty optional must not be dereferenced.
    if (!next) return;
    QCOMPARE(next->toUTC(), fire.toUTC());
  }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(AlarmRulesTest)

#include "alarm_rules_test.moc"
