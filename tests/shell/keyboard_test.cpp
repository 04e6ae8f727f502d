// The window's keys, pressed on a shown and active window: Play/Stop, the volume,
// Close, Esc into the tray, and Enter in the station list.

#include <QScrollBar>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/tray_icon.h"
#include "player/shell/widgets.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

namespace sa = scripted_audio;

namespace {

// Sends key presses to a real MainWindow over the scripted audio library and checks what the
// session, the widgets and the recording desktop show afterwards. Before each test init() resets
// the library and makes an empty folder; the test then calls Start(), which writes this playlist
// there and hands back the window once it is active. Opening a station ends some time after the
// key press, so those checks wait with the QTRY_ macros, while stopping, volume and hiding are
// expected to be done when keyClick returns.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1,Beta\r\nhttp://127.0.0.1:1/b\r\n";

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  // One recorder serves every test of the class, so init() puts back what an earlier test left in
  // it.
  RecordingDesktop desktop_;

  std::filesystem::path Folder() const { return dir_->Path(); }

  // Shown and active, as keys need; the first station selected, volume at 48.
  std::unique_ptr<MainWindow> Start() {
    // The playlist must be on disk before the window is built, because the constructor already
    // loads the stations.
    fileio::WriteWholeFile(Folder() / "favorites.m3u", kStations);
    auto window = std::make_unique<MainWindow>(Folder(), desktop_);
    window->show();
    window->activateWindow();
    // Null means the window did not become active. Callers check it with QVERIFY, which cannot
    // stand here because it leaves the function without a return value.
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.notificationArea = true;
    desktop_.messages.clear();
  }

  void playStopKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "volumeBar";
    // An item view has its own use for Space; this row shows that the key plays from there too and
    // leaves the selection on row 0.
    QTest::newRow("Space in the station list") << int(Qt::Key_Space) << int(Qt::NoModifier) << "stationList";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << "stationList";
  }

  void playStopKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    const auto window = Start();
    QVERIFY(window);
    QWidget* focused = window->findChild<QWidget*>(focus);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The first press plays and the second, with the same focus, stops.
    QTRY_VERIFY(window->session().isPlaying());
    QCOMPARE(window->playFace(), MainWindow::PlayFace::Stop);
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!window->session().isPlaying());
    QCOMPARE(window->playFace(), MainWindow::PlayFace::Play);
    QCOMPARE(window->widgets().stationList->selectedRow(), 0);
  }

  // Space is also the Play/Stop key, so a focused button has to keep it for its own click: one
  // message shows that About was pressed, and the empty list of addresses that nothing was played
  // as well.
  void spaceOnAFocusedButtonPressesTheButton() {
    const auto window = Start();
    QVERIFY(window);
    QWidget* about = window->findChild<QWidget*>("aboutButton");
    about->setFocus();
    QTest::keyClick(about, Qt::Key_Space);
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    QCOMPARE(window->playFace(), MainWindow::PlayFace::Play);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{0});
  }

  // From the starting 48, one step up gives 53 and two down give 43. Near the ends the step is cut
  // short: 98 + 5 stops at 100 and 3 - 5 at 0.
  void ctrlUpAndDownMoveTheVolumeByFiveWithinItsRange() {
    const auto window = Start();
    QVERIFY(window);
    QScrollBar* bar = window->widgets().volumeBar;
    QTest::keyClick(window->widgets().stationList, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(bar->value(), 53);
    QCOMPARE(window->session().volume(), 53);
    QTest::keyClick(window->widgets().stationList, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(window->widgets().stationList, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(bar->value(), 43);
    // The selection stays where it was.
    QCOMPARE(window->widgets().stationList->selectedRow(), 0);
    bar->setValue(98);
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(bar->value(), 100);
    bar->setValue(3);
    QTest::keyClick(window.get(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
  }

  void ctrlQClosesAndWritesTheSettings() {
    {
      // The inner scope destroys the window before the file is read, so everything written on the
      // way out is on disk by then.
      const auto window = Start();
      QVERIFY(window);
      window->widgets().volumeBar->setValue(66);
      QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
      QVERIFY(!window->isVisible());
    }
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(Folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=66\r\nLAST=0\r\nDevice=1\r\n"));
  }

  void escapeHidesInTheTrayOnlyWhereThereIsOne_data() {
    QTest::addColumn<bool>("notificationArea");
    QTest::newRow("with a notification area") << true;
    QTest::newRow("without one") << false;
  }

  void escapeHidesInTheTrayOnlyWhereThereIsOne() {
    QFETCH(bool, notificationArea);
    // Set before the window is built, so that it meets the same answer throughout. Without a
    // notification area Esc must leave the window visible, or the user would have no way back to
    // it.
    desktop_.notificationArea = notificationArea;
    const auto window = Start();
    QVERIFY(window);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(window->isVisible(), !notificationArea);
    QCOMPARE(window->tray().isActive(), notificationArea);
  }

  void enterInTheStationListPlaysTheSelectedStation() {
    const auto window = Start();
    QVERIFY(window);
    StationListView* list = window->widgets().stationList;
    list->setFocus();
    // Return is the main key and Enter, used further down, the one on the keypad; both must play.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(window->session().isPlaying());
    // Enter on another station plays it in place of the one heard, never stops.
    list->selectRow(1);
    QTest::keyClick(list, Qt::Key_Enter);
    // The whole list is compared, so a second opening of the first station would show. One live
    // stream at the end means the first one was freed.
    QTRY_COMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{u"http://127.0.0.1:1/a", u"http://127.0.0.1:1/b"}));
    QTRY_VERIFY(window->session().isPlaying());
    QCOMPARE(sa::LiveStreams(), 1);
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
