// The window's keys, pressed on a shown and active window: Play/Stop, the volume,
// Close, Esc into the tray, Enter in the station list, and pause, moving in what is kept
// of the station, live and recording.

#include <QAction>
#include <QGroupBox>
#include <QScrollBar>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/time_shift_controls.h"
#include "player/shell/tray_icon.h"
#include "player/shell/widgets.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

namespace {

// Each case makes its own window with start(), sends key clicks to a widget or to the window
// itself, and reads the outcome from the session, the controller, the widgets and the log of the
// scripted audio library. A station may still be connecting when the key click returns, so cases
// wait for Playing with the QTRY_ macros before they go on; stopping, pausing and volume steps are
// checked at once. The folder and the audio script are new for each case, while the desktop
// recorder is shared and has to be put back by hand.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1,Beta\r\nhttp://127.0.0.1:1/b\r\n";

}  // namespace

// QTest runs each private slot as a case, with init() before it and before each data row. A slot
// ending in _data only supplies the rows for the slot of the same name, so the two must be renamed
// together.
class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  // The window reports its message boxes here, so this must outlive it; the windows are locals of
  // the cases, which keeps that order.
  RecordingDesktop desktop_;

  std::filesystem::path folder() const { return dir_->Path(); }

  // Shown and active, as keys need; the first station selected, volume at 48.
  std::unique_ptr<MainWindow> start() {
    // The list must be in the folder before the window is made. A case that needs its own settings
    // file likewise writes it before calling start().
    fileio::WriteWholeFile(folder() / "favorites.m3u", kStations);
    auto window = std::make_unique<MainWindow>(folder(), desktop_);
    // QVERIFY returns without a value and so cannot be used in this function; null tells the
    // caller instead, which is why each case checks the window first.
    if (!ShowActive(*window)) return nullptr;
    return window;
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    // The recorder lives on between cases: the Escape case may leave the notification area off,
    // and old messages would upset the counts in later cases.
    desktop_.notificationArea = true;
    desktop_.messages.clear();
  }

  void playStopKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "volumeBar";
    QTest::newRow("Space in the station list") << int(Qt::Key_Space) << int(Qt::NoModifier) << "stationList";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << "stationList";
  }

  void playStopKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    const auto window = start();
    QVERIFY(window);
    // The focus column holds object names, so renaming a widget in the window breaks the rows that
    // use it.
    QWidget* focused = window->findChild<QWidget*>(focus);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(ControllerOf(*window).offersStop(), true);
    // The same key now has to stop, and before the click returns: the check below does not wait.
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!SessionOf(*window).isPlaying());
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    // With the focus in the list, neither key may also act as a list key and move the selection.
    QCOMPARE(Widgets(*window).stationList->selectedRow(), 0);
  }

  void spaceOnAFocusedButtonPressesTheButton() {
    const auto window = start();
    QVERIFY(window);
    QWidget* about = window->findChild<QWidget*>("aboutButton");
    about->setFocus();
    QTest::keyClick(about, Qt::Key_Space);
    // The one message comes from the button, and no address was opened: the key reached the button
    // and did not also count as Play.
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{0});
  }

  void ctrlUpAndDownMoveTheVolumeByFiveWithinItsRange() {
    const auto window = start();
    QVERIFY(window);
    QScrollBar* bar = Widgets(*window).volumeBar;
    // From 48, one step up gives 53; the two steps down below give 43. The keys go to the list,
    // which would otherwise use the arrows to move its selection.
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(bar->value(), 53);
    QCOMPARE(ControllerOf(*window).volume(), 53);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(bar->value(), 43);
    // The selection stays where it was.
    QCOMPARE(Widgets(*window).stationList->selectedRow(), 0);
    // Less than a full step is left at either end: 98 + 5 stops at 100, and 3 - 5 stops at 0.
    bar->setValue(98);
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(bar->value(), 100);
    bar->setValue(3);
    QTest::keyClick(window.get(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
  }

  void ctrlQClosesAndWritesTheSettings() {
    {
      // The inner block destroys the window before the settings file is read, so nothing can still
      // be writing it.
      const auto window = start();
      QVERIFY(window);
      Widgets(*window).volumeBar->setValue(66);
      QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
      QVERIFY(!window->isVisible());
    }
    // The whole file is compared, so a new key, another order or other line ends fail here too.
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=66\r\nLAST=0\r\nDevice=1\r\n"));
  }

  void escapeHidesInTheTrayOnlyWhereThereIsOne_data() {
    QTest::addColumn<bool>("notificationArea");
    QTest::newRow("with a notification area") << true;
    QTest::newRow("without one") << false;
  }

  void escapeHidesInTheTrayOnlyWhereThereIsOne() {
    QFETCH(bool, notificationArea);
    desktop_.notificationArea = notificationArea;
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The two checks are opposites: with a notification area the window hides and the icon is
    // active; without one it must stay visible, or there would be no way back to it.
    QCOMPARE(window->isVisible(), !notificationArea);
    QCOMPARE(TrayOf(*window).isActive(), notificationArea);
  }

  void enterInTheStationListPlaysTheSelectedStation() {
    const auto window = start();
    QVERIFY(window);
    StationListView* list = Widgets(*window).stationList;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    // Enter on another station plays it in place of the one heard, never stops.
    list->selectRow(1);
    // Key_Enter is the keypad's key and Key_Return, used above, the main one; both have to play.
    QTest::keyClick(list, Qt::Key_Enter);
    // The opened addresses are awaited first, since the state may still read Playing from Alpha.
    // The single live stream checked at the end shows that Alpha's was released.
    QTRY_COMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{u"http://127.0.0.1:1/a", u"http://127.0.0.1:1/b"}));
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(sa::LiveStreams(), 1);
  }

  // The keys move in what is kept (two minutes, heard 30 s behind live), except Left and
  // Right on the volume bar, which keeps them.
  void timeShiftKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    // The expected call carries the new distance behind live in milliseconds. From 30000, Left
    // adds 10000 and Right takes 10000 off; Shift makes the step 60000, so back gives 90000 and
    // forward stops at 0. An empty text means that no move may be made.
    QTest::addColumn<QString>("call");
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << "stationList"
                          << "BASS_ChannelSetShift 40000";
    QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << "stationList"
                           << "BASS_ChannelSetShift 20000";
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "playButton"
                                << "BASS_ChannelSetShift 90000";
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "stationList"
                                 << "BASS_ChannelSetShift 0";
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << "stationList"
                         << "BASS_ChannelSetShift 0";
    QTest::newRow("Left on the volume bar") << int(Qt::Key_Left) << int(Qt::NoModifier) << "volumeBar"
                                            << "";
  }

  void timeShiftKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, call);
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    sa::SetShift(sa::LastStream(), 120'000, 30'000);
    // The caption shows that the window has taken up the new position; a key pressed earlier could
    // be reckoned from the old one.
    QTRY_COMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing -0:30"));
    sa::ClearCalls();
    QWidget* focused = window->findChild<QWidget*>(focus);
    focused->setFocus();
    const int volume = Widgets(*window).volumeBar->value();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    std::vector<std::string> moves;
    // Other library calls may be logged in between, so only those whose text begins with this name
    // are kept.
    for (const std::string& c : sa::Calls())
      if (c.rfind("BASS_ChannelSetShift", 0) == 0) moves.push_back(c);
    QCOMPARE(moves, call.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{call.toStdString()});
    // On the volume bar, Left is the bar's own single step, 48 to 47; in the other rows the volume
    // must not change.
    QCOMPARE(Widgets(*window).volumeBar->value(), call.isEmpty() ? volume - 1 : volume);
  }

  void pauseKeyPausesAndPlayGoesOn() {
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Pause);
    QVERIFY(SessionOf(*window).isPaused());
    // Paused counts as not playing for the button, so the next press goes on rather than stops.
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    QCOMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing, paused"));
    // Space, the Play button's key, goes on with the station paused: nothing new opens.
    QTest::keyClick(Widgets(*window).volumeBar, Qt::Key_Space);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(ControllerOf(*window).offersStop(), true);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing"));
  }

  // A cache file that cannot grow limits going back to what memory holds: the frame
  // says so, in its caption, without a box.
  void aCacheThatCannotGrowIsSaidInTheFrame() {
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    // Position and length are those of timeShiftKeys; only the flag differs, so the extra words in
    // the caption come from it.
    sa::SetShift(sa::LastStream(), 120'000, 30'000, BASS_SHIFT_MEMORY_ONLY);
    QTRY_COMPARE(Widgets(*window).nowPlayingFrame->title(),
                 QString("Currently playing -0:30, rewind limited to memory (the cache file cannot grow)"));
    QVERIFY(desktop_.messages.empty());
  }

  // Ctrl+R records into the folder the settings name, and again stops.
  void ctrlRRecordsAndStops() {
    // Both settings are traced to the library: the folder arrives as written, and SplitByTitle=1
    // becomes the split flag.
    fileio::WriteWholeFile(folder() / "radio_config.cfg", "[MAIN]\r\nRecordFolder=/srv/recorded\r\nSplitByTitle=1\r\n");
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(SessionOf(*window).isRecording());
    // QCOMPARE leaves the case on a mismatch, so the entry is read below only if it exists.
    QCOMPARE(sa::Recordings().size(), std::size_t{1});
    QCOMPARE(sa::Recordings()[0].folder, std::string("/srv/recorded"));
    QCOMPARE(sa::Recordings()[0].flags, DWORD{BASS_RECORD_SPLIT});
    QCOMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing, recording"));
    QVERIFY(TimeShiftOf(*window).recordAction()->isChecked());
    QTest::keyClick(Widgets(*window).stationList, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!SessionOf(*window).isRecording());
    // A stopped recording stays in the script's list with active cleared, so the same entry can be
    // checked again.
    QVERIFY(!sa::Recordings()[0].active);
    QCOMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing"));
    QVERIFY(desktop_.messages.empty());
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
