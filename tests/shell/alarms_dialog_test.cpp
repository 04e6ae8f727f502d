// The alarms' dialog over a real clock and station list: an alarm added, switched off
// by its box, given another station, and removed, each change written to alarms.txt at
// once; the editor's OK wants a day; a station gone from the list stays the alarm's,
// its name shown as it is.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/alarms/alarm_clock.h"
#include "player/control/player_controller.h"
#include "player/playback/session.h"
#include "player/shell/alarms_dialog.h"
#include "player/stations/station_list_model.h"
#include "tests/player_support/controlled_player.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;

namespace {

// The tests work the alarms' dialog through its child widgets, found by object name, and check
// what reaches the alarms file, the list and the clock. Each test gets a fresh player with two
// stations and a clock whose file lies in that player's own folder. The editor is modal, so the
// steps for it are queued before the button that opens it is pressed. They run while the press is
// still in progress, and the test then checks what they left behind.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://alpha.test/live\r\n"
    "#EXTINF:-1,Beta\r\nhttp://beta.test/live\r\n";

// Throws with the widget's name when there is none, so a renamed widget is reported rather than
// dereferenced as null. The parent still owns what is returned.
template <class T>
T& Child(const QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no ") + name);
  return *child;
}

// Presses button, which opens the editor, and fills that in with `fill` once it shows.
void Edit(QPushButton& button, std::function<void(AlarmEditor&)> fill) {
  // Queued before the click, since the click returns only once the editor has closed; the editor's
  // own event loop runs it.
  QTimer::singleShot(0, [fill] {
    auto* editor = qobject_cast<AlarmEditor*>(QApplication::activeModalWidget());
    if (editor == nullptr) return;
    fill(*editor);
  });
  button.click();
}

void Ok(AlarmEditor& editor) {
  // A disabled button ignores click(), so a day must be ticked first or the editor stays open.
  Child<QDialogButtonBox>(editor, "alarmButtons").button(QDialogButtonBox::Ok)->click();
}

}  // namespace

class AlarmsDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<player_test::ControlledPlayer> player_;
  // Built on the player's controller and stations, so it is declared after the player and must go
  // before it.
  std::unique_ptr<alarms::AlarmClock> clock_;

  std::string file() const { return fileio::ReadWholeFile(player_->dir.Path() / alarms::kAlarmsFileName); }

 private slots:
  void init() {
    sa::Reset();
    player_ = std::make_unique<player_test::ControlledPlayer>(kStations, -1);
    clock_ = std::make_unique<alarms::AlarmClock>(player_->controller, player_->stations,
                                                  player_->dir.Path() / alarms::kAlarmsFileName);
  }

  void cleanup() {
    clock_.reset();
    player_.reset();
    sa::Reset();
  }

  void addSwitchOffChangeAndRemoveAreKept() {
    QStringList errors;
    AlarmsDialog dialog(*clock_, player_->stations, [&](const QString& text) { errors << text; });
    dialog.show();
    auto& list = Child<QListWidget>(dialog, "alarmList");
    // Starts true so that the check below also fails if the editor never opened and the steps
    // never ran.
    bool okWithoutDays = true;
    Edit(Child<QPushButton>(dialog, "addAlarm"), [&](AlarmEditor& editor) {
      Child<QTimeEdit>(editor, "alarmTime").setTime(QTime(6, 30));
      // Clears whatever days the editor starts with; ticking 1 and 7 afterwards gives "Mon,Sun" in
      // the file.
      for (int day = 1; day <= 7; ++day)
        Child<QCheckBox>(editor, qPrintable(QStringLiteral("alarmDay%1").arg(day))).setChecked(false);
      okWithoutDays = Child<QDialogButtonBox>(editor, "alarmButtons").button(QDialogButtonBox::Ok)->isEnabled();
      Child<QCheckBox>(editor, "alarmDay1").setChecked(true);
      Child<QCheckBox>(editor, "alarmDay7").setChecked(true);
      Child<QComboBox>(editor, "alarmStation").setCurrentText("Beta");
      Child<QSpinBox>(editor, "alarmVolume").setValue(35);
      Ok(editor);
    });
    QVERIFY(!okWithoutDays);
    QCOMPARE(file(), std::string("on 06:30 Mon,Sun 35 http://beta.test/live Beta\n"));
    QCOMPARE(list.count(), 1);
    QVERIFY(list.item(0)->text().contains("Beta"));
    QVERIFY(!Child<QLabel>(dialog, "nextAlarm").text().isEmpty());

    list.item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(file(), std::string("off 06:30 Mon,Sun 35 http://beta.test/live Beta\n"));

    list.setCurrentRow(0);
    Edit(Child<QPushButton>(dialog, "editAlarm"), [](AlarmEditor& editor) {
      Child<QComboBox>(editor, "alarmStation").setCurrentText("Alpha");
      Ok(editor);
    });
    // Only the station was changed: address and name follow it, while off, time, days and volume
    // stay.
    QCOMPARE(file(), std::string("off 06:30 Mon,Sun 35 http://alpha.test/live Alpha\n"));

    list.setCurrentRow(0);
    Child<QPushButton>(dialog, "removeAlarm").click();
    QCOMPARE(file(), std::string());
    QCOMPARE(list.count(), 0);
    QVERIFY(!Child<QPushButton>(dialog, "editAlarm").isEnabled());
    QVERIFY(errors.isEmpty());
  }

  void aStationGoneFromTheListStaysTheAlarms() {
    alarms::Alarm gone;
    gone.time = QTime(7, 0);
    gone.days = 1;
    // The "%1" catches text built by chained arg() calls: "%1  %2 %" given this name and then 50
    // would become "Gamma 50  %2 %".
    gone.station = "Gamma %1";
    gone.address = "http://gamma.test/live";
    clock_->setAlarms({gone});
    AlarmsDialog dialog(*clock_, player_->stations, {});
    dialog.show();
    Child<QListWidget>(dialog, "alarmList").setCurrentRow(0);
    QString shown;
    Edit(Child<QPushButton>(dialog, "editAlarm"), [&](AlarmEditor& editor) {
      shown = Child<QComboBox>(editor, "alarmStation").currentText();
      Ok(editor);
    });
    // The test sets no volume, so 50 is the alarm's default.
    QVERIFY(Child<QListWidget>(dialog, "alarmList").item(0)->text().contains("Gamma %1  50 %"));
    QCOMPARE(shown, QString("Gamma %1"));
    // OK without a change must keep the whole alarm, including an address the station list does
    // not hold.
    QCOMPARE(clock_->alarms(), std::vector<alarms::Alarm>{gone});
  }
};

QTEST_MAIN(AlarmsDialogTest)

#include "alarms_dialog_test.moc"
