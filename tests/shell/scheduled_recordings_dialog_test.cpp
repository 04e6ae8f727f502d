// "Scheduled recordings": the fields make the schedule (the end and the length follow
// each other, across midnight too), Add, Change and Remove write the file, a schedule
// of no day is refused with a word, a row selected fills the fields, lines of the
// file that could not be read are mentioned.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

#include <fstream>
#include <memory>
#include <sstream>

#include "player/recording_schedule/scheduled_recorder.h"
#include "player/shell/scheduled_recordings_dialog.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using recording_schedule::Schedule;
using recording_schedule::ScheduledRecorder;

// Drives the dialog through its named child widgets against a real recorder whose schedule file
// lies in a temporary folder. init() rebuilds the folder and the recorder before a test function
// runs, so no schedule passes from one test to the next. What a click did is then read from the
// widgets, from the recorder's schedules and from the text of the file. The dialogs hold on to the
// recorder by reference and are locals of the tests, so they go first.
class ScheduledRecordingsDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test_support::TempDir> folder_;
  // Its path lies in folder_, so init() must make the folder first.
  std::unique_ptr<ScheduledRecorder> recorder_;
  RecordingDesktop desktop_;

  // Gives an empty string for a missing file as well as for an empty one.
  std::string fileText() const {
    std::ifstream file(folder_->Path() / recording_schedule::kScheduleFileName);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Yields null unless both the object name and the widget type match; the callers use the result
  // unchecked.
  template <class Widget>
  static Widget* part(const QDialog& dialog, const char* name) {
    return dialog.findChild<Widget*>(name);
  }

 private slots:
  void init() {
    scripted_audio::Reset();
    folder_ = std::make_unique<test_support::TempDir>("quillon-schedule-dialog-");
    recorder_ = std::make_unique<ScheduledRecorder>(
        folder_->Path() / recording_schedule::kScheduleFileName, [] { return recording_schedule::RecordTarget{}; },
        nullptr);
    // Far from any window: nothing starts while the dialog is used.
    recorder_->setClock([] { return QDateTime(QDate(2027, 1, 5), QTime(3, 0)); });
    recorder_->load();
    // QtTest runs all test functions on one object, so messages of an earlier test would otherwise
    // spoil the count.
    desktop_.messages.clear();
  }

  void addChangeAndRemoveWriteTheFile() {
    ScheduledRecordingsDialog dialog(
        *recorder_, desktop_, {{"Jazz FM", "http://example.org/jazz"}, {"News", "http://example.org/news"}}, nullptr);
    part<QComboBox>(dialog, "scheduleStation")->setCurrentIndex(1);
    part<QTimeEdit>(dialog, "scheduleStart")->setTime(QTime(23, 30));
    part<QTimeEdit>(dialog, "scheduleEnd")->setTime(QTime(1, 0));
    // An end earlier than the start belongs to the next day: 30 minutes to midnight and 60 after
    // it make 90.
    QCOMPARE(part<QSpinBox>(dialog, "scheduleMinutes")->value(), 90);
    // No day chosen yet.
    QTest::mouseClick(part<QPushButton>(dialog, "addSchedule"), Qt::LeftButton);
    QCOMPARE(desktop_.messages.size(), 1u);
    QVERIFY(recorder_->schedules().empty());
    // The check boxes count from Monday as 0.
    dialog.findChildren<QCheckBox*>()[4]->setChecked(true);  // Friday
    QTest::mouseClick(part<QPushButton>(dialog, "addSchedule"), Qt::LeftButton);
    // One line per schedule, its fields parted by tabs: day, start, minutes, address, name.
    QCOMPARE(fileText(), std::string("Fri\t23:30\t90\thttp://example.org/news\tNews\n"));
    QCOMPARE(part<QTableWidget>(dialog, "scheduleList")->rowCount(), 1);

    // A new length moves the end and not the start: 23:30 plus 30 minutes is midnight, shown as
    // 0:00.
    part<QSpinBox>(dialog, "scheduleMinutes")->setValue(30);
    QCOMPARE(part<QTimeEdit>(dialog, "scheduleEnd")->time(), QTime(0, 0));
    part<QRadioButton>(dialog, "scheduleOnce")->setChecked(true);
    QTest::mouseClick(part<QPushButton>(dialog, "changeSchedule"), Qt::LeftButton);
    // Still one: the schedule added above was replaced, without the test selecting its row.
    QCOMPARE(recorder_->schedules().size(), 1u);
    const Schedule changed = recorder_->schedules()[0];
    QVERIFY(changed.date.isValid());
    QCOMPARE(changed.minutes, 30);

    QTest::mouseClick(part<QPushButton>(dialog, "removeSchedule"), Qt::LeftButton);
    QVERIFY(recorder_->schedules().empty());
    QCOMPARE(fileText(), std::string());
    QVERIFY(!part<QPushButton>(dialog, "removeSchedule")->isEnabled());
  }

  void linesNotReadAreMentioned() {
    {
      // The block closes the stream, so the line is on disk before load() reads it.
      std::ofstream file(folder_->Path() / recording_schedule::kScheduleFileName);
      file << "Fry 20:00 60 http://example.org/news News\n";
    }
    ScheduledRecorder recorder(
        folder_->Path() / recording_schedule::kScheduleFileName, [] { return recording_schedule::RecordTarget{}; },
        nullptr);
    recorder.load();
    ScheduledRecordingsDialog dialog(recorder, desktop_, {}, nullptr);
    QVERIFY(dialog.findChild<QLabel*>("scheduleUnreadLines"));
    // The counterpart: recorder_ was loaded in init(), before the bad line was written.
    ScheduledRecordingsDialog clean(*recorder_, desktop_, {}, nullptr);
    QVERIFY(!clean.findChild<QLabel*>("scheduleUnreadLines"));
  }

  void selectingARowShowsItsFields() {
    // 1 | 4 sets two separate bits, so a row that filled in just one of them would fail the
    // comparison.
    Schedule news{"News", "http://example.org/news", QTime(6, 30), 45, 1 | 4, {}};
    QCOMPARE(recorder_->setSchedules({news}), QString());
    ScheduledRecordingsDialog dialog(
        *recorder_, desktop_, {{"Jazz FM", "http://example.org/jazz"}, {"News", "http://example.org/news"}}, nullptr);
    part<QTableWidget>(dialog, "scheduleList")->selectRow(0);
    QCOMPARE(dialog.edited(), news);
  }
};

QTEST_MAIN(ScheduledRecordingsDialogTest)
#include "scheduled_recordings_dialog_test.moc"
