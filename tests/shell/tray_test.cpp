// The notification area: minimising to the tray icon, clicks that bring the window
// back, the title balloons with their 20-second gate, and the icon's menu: made when
// it is about to show, from what plays, the stations by group and the window's state.

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/alarms/alarm_clock.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "player/shell/tray_menu.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

// The captions of a menu's items, separators as "-", submenus as "name>".
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      captions << QStringLiteral("-");
    } else {
      captions << action->text() + (action->menu() != nullptr ? QStringLiteral(">") : QString());
    }
  }
  return captions;
}

QAction* Item(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text() == caption) return action;
  }
  return nullptr;
}

QMenu* Submenu(const QMenu& menu, const QString& caption) {
  QAction* item = Item(menu, caption);
  return item == nullptr ? nullptr : item->menu();
}

std::string Entry(const std::string& group, const std::string& name, const std::string& address) {
  // "#EXTINF:-1," would make the whole playlist one of the simple form, without groups.
  const std::string tag = group.empty() ? "0" : "-1 group-title=\"" + group + "\"";
  return "#EXTINF:" + tag + "," + name + "\r\n" + address + "\r\n";
}

}  // namespace

class TrayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  std::unique_ptr<MainWindow> form_;
  std::unique_ptr<QSignalSpy> balloons_;

  MainWindow& start(const std::string& settings = "",
                    const std::string& playlist = "#EXTINF:-1,One\r\nhttp://one.test/\r\n") {
    const std::filesystem::path folder = dir_->Path();
    fileio::WriteWholeFile(folder / "favorites.m3u", "#EXTM3U\r\n" + playlist);
    if (!settings.empty()) fileio::WriteWholeFile(folder / "radio_config.cfg", settings);
    form_ = std::make_unique<MainWindow>(folder, desktop_);
    balloons_ = std::make_unique<QSignalSpy>(&TrayOf(*form_), &TrayIcon::balloonShown);
    return *form_;
  }

  // The menu as a right click on the icon shows it.
  QMenu& opened() {
    QMenu* menu = TrayOf(*form_).menu();
    emit menu->aboutToShow();
    return *menu;
  }

  // The icon stands in the notification area from the first minimise on.
  MainWindow& startMinimisedOnce() {
    MainWindow& form = start();
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    form.showFromTray();
    return form;
  }

  // A title as the session announces it.
  void showTitle(const QString& text) const {
    emit SessionOf(*form_).titleChanged(text);
    emit SessionOf(*form_).titleHeard(text, false);
  }

  QStringList balloonTexts() const {
    QStringList texts;
    for (const QList<QVariant>& balloon : *balloons_) texts << balloon.at(1).toString();
    return texts;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    scripted_audio::Reset();
    desktop_.notificationArea = true;
  }

  void cleanup() {
    balloons_.reset();
    form_.reset();
  }

  void minimiseHidesBehindTheIconAndAClickBringsItBack() {
    MainWindow& form = start();
    form.show();
    QVERIFY(!TrayOf(form).isActive());
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(!form.isVisible());
    QVERIFY(form.isMinimized());
    QVERIFY(TrayOf(form).isActive());
    emit TrayOf(form).clicked();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(TrayOf(form).isActive());
    form.setWindowState(Qt::WindowMinimized);
    emit TrayOf(form).doubleClicked();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
  }

  void withoutANotificationAreaTheWindowStaysReachable() {
    desktop_.notificationArea = false;
    MainWindow& form = start("[MAIN]\r\nStartTray=1\r\n");
    // main shows a window that start-up did not minimise.
    QVERIFY(!form.isMinimized());
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    QVERIFY(form.isVisible());
    QVERIFY(!TrayOf(form).isActive());
  }

  void startTrayStartsHiddenWithTheIcon() {
    MainWindow& form = start("[MAIN]\r\nStartTray=1\r\n");
    QVERIFY(form.isMinimized());
    QVERIFY(!form.isVisible());
    QVERIFY(TrayOf(form).isActive());
  }

  // `--in-tray` (the desktop's autostart): hidden behind the icon; where the desktop
  // has no notification area (yet), minimised on the taskbar, where it can be reached.
  void aStartIntoTheTrayShowsNoWindow_data() {
    QTest::addColumn<bool>("notificationArea");
    QTest::newRow("in the tray") << true;
    QTest::newRow("no notification area") << false;
  }

  void aStartIntoTheTrayShowsNoWindow() {
    QFETCH(bool, notificationArea);
    desktop_.notificationArea = notificationArea;
    MainWindow& form = start();
    form.startHidden();
    QVERIFY(form.isMinimized());
    QCOMPARE(form.isVisible(), !notificationArea);
    QCOMPARE(TrayOf(form).isActive(), notificationArea);
    if (notificationArea) {
      emit TrayOf(form).clicked();
      QVERIFY(form.isVisible() && !form.isMinimized());
      return;
    }
    // The panel with the notification area comes up after the player, as at login.
    desktop_.notificationArea = true;
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 3 * MainWindow::kTrayWaitIntervalMs);
    QVERIFY(form.isMinimized());
    QVERIFY(TrayOf(form).isActive());
  }

  void noBalloonBeforeTheFirstTick() {
    MainWindow& form = startMinimisedOnce();
    showTitle("First");
    QCOMPARE(Widgets(form).titleLabel->text(), QString("First"));
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(TrayOf(form).hint(), QString());
    QVERIFY(BalloonsOf(form).lastAnnounced().isEmpty());
  }

  // The hint says when the next alarm on goes off, from the file read at start on, and
  // nothing once none is on.
  void theHintSaysWhenTheNextAlarmGoesOff() {
    fileio::WriteWholeFile(dir_->Path() / "alarms.txt",
                           "on 06:45 Mon,Tue,Wed,Thu,Fri,Sat,Sun 40 http://one.test/ One\n"
                           "off 05:00 Mon,Tue,Wed,Thu,Fri,Sat,Sun 40 http://one.test/ One\n");
    MainWindow& form = startMinimisedOnce();
    const QString day = QLocale().toString(
        QDateTime::currentDateTime().time() < QTime(6, 45) ? QDate::currentDate() : QDate::currentDate().addDays(1),
        QStringLiteral("ddd"));
    QCOMPARE(TrayOf(form).hint(), QStringLiteral("alarm %1 06:45").arg(day));
    auto* clock = form.findChild<alarms::AlarmClock*>(QStringLiteral("alarmClock"));
    QVERIFY(clock);
    std::vector<alarms::Alarm> list = clock->alarms();
    list[0].enabled = false;
    clock->setAlarms(list);
    QCOMPARE(TrayOf(form).hint(), QString());
  }

  void oneBalloonPerTimerPeriod() {
    MainWindow& form = startMinimisedOnce();
    BalloonsOf(form).openGate();
    showTitle("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(balloons_->at(0).at(0).toString(), QString("Quillon"));
    QCOMPARE(balloons_->at(0).at(1).toString(), QString("Band - Song"));
    QCOMPARE(TrayOf(form).hint(), QString("Band - Song"));
    // A second title in the same period only changes the label.
    showTitle("Next");
    QCOMPARE(Widgets(form).titleLabel->text(), QString("Next"));
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(TrayOf(form).hint(), QString("Band - Song"));
    // The same title again after the next tick is not announced again ...
    BalloonsOf(form).openGate();
    showTitle("Band - Song");
    QCOMPARE(balloons_->size(), 1);
    // ... but a different one is, while the gate stays open for it.
    showTitle("Next");
    QCOMPARE(balloonTexts(), QStringList({"Band - Song", "Next"}));
  }

  void titlesBeforeTheFirstMinimiseUseTheGateWithoutABalloon() {
    MainWindow& form = start();
    form.show();
    BalloonsOf(form).openGate();
    showTitle("Early");
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(BalloonsOf(form).lastAnnounced(), QString("Early"));
    QVERIFY(!BalloonsOf(form).isGateOpen());
    // Once the icon is active, balloons come also while the window is shown.
    form.setWindowState(Qt::WindowMinimized);
    form.showFromTray();
    BalloonsOf(form).openGate();
    showTitle("Later");
    QCOMPARE(balloonTexts(), QStringList({"Later"}));
  }

  void titlesThatCannotBeKeptWholeAreAnnouncedAgain_data() {
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("over 255 bytes") << QByteArray(300, 'x');
    QTest::newRow("cut inside a letter") << QByteArray(254, 'x') + "\xC3\xA9";
  }

  void titlesThatCannotBeKeptWholeAreAnnouncedAgain() {
    QFETCH(QByteArray, title);
    MainWindow& form = startMinimisedOnce();
    for (int period = 0; period < 2; ++period) {
      BalloonsOf(form).openGate();
      showTitle(QString::fromUtf8(title));
    }
    QCOMPARE(balloons_->size(), 2);
    // What the balloon keeps is cut at 255 bytes, so it never equals the title.
    QCOMPARE(BalloonsOf(form).lastAnnounced().left(254), QString(254, 'x'));
  }

  void emptyTitleAfterAnotherIsPassedOn() {
    MainWindow& form = startMinimisedOnce();
    BalloonsOf(form).openGate();
    showTitle("Song");
    BalloonsOf(form).openGate();
    showTitle("");
    QCOMPARE(balloonTexts(), QStringList({"Song", ""}));
    QVERIFY(BalloonsOf(form).lastAnnounced().isEmpty());
    QVERIFY(!BalloonsOf(form).isGateOpen());
  }

  void nonAsciiTitleIsAnnouncedWithItsLetters() {
    MainWindow& form = startMinimisedOnce();
    BalloonsOf(form).openGate();
    showTitle(QString::fromUtf8("Caf\xC3\xA9"));
    QCOMPARE(balloonTexts(), QStringList({QString::fromUtf8("Caf\xC3\xA9")}));
    QCOMPARE(BalloonsOf(form).lastAnnounced(), QString::fromUtf8("Caf\xC3\xA9"));
  }

  void stationsByGroupWithMoreAfterTheFirstThirty() {
    // Jazz has more stations than a group shows; Rock's second comes after all of them.
    std::string playlist =
        Entry("Rock", "Rock Hits", "http://127.0.0.1:1/r") + Entry("", "Loose", "http://127.0.0.1:1/l");
    for (int i = 0; i < TrayMenu::kStationsPerGroup + 10; ++i) {
      playlist += Entry("Jazz", "Jazz " + std::to_string(i), "http://127.0.0.1:1/j" + std::to_string(i));
    }
    playlist += Entry("Rock", "Rock Late", "http://127.0.0.1:1/late");
    MainWindow& form = start("", playlist);
    form.show();
    QMenu& menu = opened();
    QCOMPARE(Captions(menu),
             QStringList({"not playing", "-", "Play", "-", "Jazz>", "Rock>", "Loose", "-", "Find stations...",
                          "Recent titles...", "Scheduled recordings...", "Title notifications", "Even &loudness",
                          "Sleep &timer>", "&Alarms...", "Start &with the desktop", "Hide", "Quit"}));
    QVERIFY(!Item(menu, "not playing")->isEnabled());
    QCOMPARE(Captions(*Submenu(menu, "Rock")), QStringList({"Rock Hits", "Rock Late"}));
    const QStringList jazz = Captions(*Submenu(menu, "Jazz"));
    QCOMPARE(jazz.size(), TrayMenu::kStationsPerGroup + 1);
    QCOMPARE(jazz.first(), QString("Jazz 0"));
    QCOMPARE(jazz.at(TrayMenu::kStationsPerGroup - 1), QString("Jazz 29"));
    QCOMPARE(jazz.last(), QString("More..."));
    // An item plays its own row of the list, however many rows the menu left out.
    Item(*Submenu(menu, "Rock"), "Rock Late")->trigger();
    QCOMPARE(Widgets(form).stationList->selectedRow(), 2 + TrayMenu::kStationsPerGroup + 10);

    // More... shows the window, where the whole list is.
    Item(menu, "Hide")->trigger();
    QVERIFY(!form.isVisible());
    QMenu& hidden = opened();
    QVERIFY(Item(hidden, "Show") != nullptr);
    Item(*Submenu(hidden, "Jazz"), "More...")->trigger();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
  }

  void withoutGroupsTheStationsStandUnderStations() {
    // The simple form keeps an ampersand in a name; the menu shows it, not a shortcut.
    start("", "#EXTINF:-1,R&B\r\nhttp://127.0.0.1:1/1\r\n#EXTINF:-1,Two\r\nhttp://127.0.0.1:1/2\r\n");
    QMenu& menu = opened();
    QCOMPARE(Captions(menu),
             QStringList({"not playing", "-", "Play", "-", "Stations>", "-", "Find stations...", "Recent titles...",
                          "Scheduled recordings...", "Title notifications", "Even &loudness", "Sleep &timer>",
                          "&Alarms...", "Start &with the desktop", "Show", "Quit"}));
    QCOMPARE(Captions(*Submenu(menu, "Stations")), QStringList({"R&&B", "Two"}));
  }

  void aStationItemPlaysItAndTheMenuShowsWhatPlays() {
    MainWindow& form = start("", Entry("", "One", "http://127.0.0.1:1/1") + Entry("", "Two", "http://127.0.0.1:1/2"));
    Item(*Submenu(opened(), "Stations"), "Two")->trigger();
    // Playing, not only done connecting: the worker ends before the UI thread has heard.
    QTRY_COMPARE(SessionOf(form).state(), playback::State::Playing);
    QCOMPARE(scripted_audio::OpenedUrls(), std::vector<std::u16string>{u"http://127.0.0.1:1/2"});
    QCOMPARE(Widgets(form).stationList->selectedRow(), 1);
    emit SessionOf(form).titleChanged(QStringLiteral("Band - Song"));

    // Made anew when it shows again: what plays now, and Stop.
    QMenu& playing = opened();
    const QStringList captions = Captions(playing);
    QCOMPARE(captions.mid(0, 4), QStringList({Widgets(form).stationLabel->text(), "Band - Song", "-", "Stop"}));
    QVERIFY(!playing.actions().at(0)->isEnabled());
    QVERIFY(!playing.actions().at(1)->isEnabled());
    // What is kept of the station: nothing yet to move in, but Pause and Record.
    QCOMPARE(captions.mid(4, 10),
             QStringList({"Pause", "Back 10 seconds", "Forward 10 seconds", "Back 1 minute", "Forward 1 minute", "Live",
                          "-", "Record", "Split recordings by title", "Save the last minutes>"}));
    QVERIFY(Item(playing, "Pause")->isEnabled());
    QVERIFY(!Item(playing, "Live")->isEnabled());
    Item(playing, "Pause")->trigger();
    QVERIFY(SessionOf(form).isPaused());
    QMenu& paused = opened();
    QCOMPARE(Captions(paused).mid(2, 3), QStringList({"-", "Play", "Resume"}));
    Item(paused, "Resume")->trigger();
    QVERIFY(!SessionOf(form).isPaused());
    Item(opened(), "Stop")->trigger();
    QCOMPARE(ControllerOf(form).offersStop(), false);
    QVERIFY(!SessionOf(form).isPlaying());
    Item(opened(), "Play")->trigger();
    QTRY_COMPARE(SessionOf(form).state(), playback::State::Playing);
    QCOMPARE(ControllerOf(form).offersStop(), true);
  }

  // The switch silences the announcements, the gate and hint going on, and is written
  // at close only once moved; a file that says 0 starts with it off.
  void titleNotificationsSwitchSilencesAndIsSaved() {
    MainWindow& form = startMinimisedOnce();
    QVERIFY(Item(opened(), "Title notifications")->isChecked());
    Item(opened(), "Title notifications")->trigger();
    BalloonsOf(form).openGate();
    showTitle("Quiet");
    QVERIFY(balloons_->isEmpty());
    QCOMPARE(TrayOf(form).hint(), QString("Quiet"));
    QVERIFY(!Item(opened(), "Title notifications")->isChecked());
    form_.reset();
    const std::string saved = fileio::ReadWholeFile(dir_->Path() / "radio_config.cfg");
    QVERIFY2(saved.find("TitleBalloons=0\r\n") != std::string::npos, saved.c_str());

    MainWindow& again = start(saved);
    QVERIFY(!BalloonsOf(again).isEnabled());
    Item(opened(), "Title notifications")->trigger();
    QVERIFY(BalloonsOf(again).isEnabled());
  }

  // The tray's switch is the menu bar's: moved in one, it shows so in the other.
  void evenLoudnessSwitchIsTheStationMenus() {
    MainWindow& form = start("", Entry("", "One", "http://127.0.0.1:1/1"));
    QAction* tray = Item(opened(), "Even &loudness");
    QVERIFY(tray->isCheckable());
    QVERIFY(!tray->isChecked());
    tray->trigger();
    QVERIFY(form.findChild<QAction*>(QStringLiteral("levellingAction"))->isChecked());
    QVERIFY(Item(opened(), "Even &loudness")->isChecked());
  }

  void quitEndsTheProgram() {
    MainWindow& form = start("", Entry("", "One", "http://127.0.0.1:1/1"));
    form.show();
    Item(opened(), "Quit")->trigger();
    QVERIFY(!form.isVisible());
  }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
