// What the window's keys and clicks mean, on a shown and active window over the
// scripted audio library: the focus at start, the volume bar's keys and wheel, the
// mute, moves in the station list that only select, the Play button's name, the
// frame's lines that never overlap, and where the window and the windows it opens go.

#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/find_stations_window.h"
#include "player/shell/main_window.h"
#include "player/shell/recent_titles_window.h"
#include "player/shell/volume_controls.h"
#include "player/shell/widgets.h"
#include "player/shell/window_placement.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

namespace {

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1,Beta\r\nhttp://127.0.0.1:1/b\r\n"
    "#EXTINF:-1,Gamma\r\nhttp://127.0.0.1:1/c\r\n";

// A notch of the wheel at the middle of widget: delta up (away from the hand) or down.
void TurnWheel(QWidget* widget, int delta, bool inverted = false) {
  const QPointF middle = QRectF(widget->rect()).center();
  QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, inverted);
  QApplication::sendEvent(widget, &wheel);
}

}  // namespace

class KeysAndClicksTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;

  std::filesystem::path folder() const { return dir_->Path(); }

  // Shown and active, as keys need; the first station selected, the volume at 50.
  std::unique_ptr<MainWindow> start() {
    fileio::WriteWholeFile(folder() / "favorites.m3u", kStations);
    fileio::WriteWholeFile(folder() / "radio_config.cfg", "[MAIN]\r\nVOLUME=50\r\nLAST=0\r\n");
    auto window = std::make_unique<MainWindow>(folder(), desktop_);
    if (!ShowActive(*window)) return nullptr;
    return window;
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.messages.clear();
    desktop_.questions.clear();
  }

  void theStationListHasTheFocusAtStartAndLeadsTheTabOrder() {
    const auto window = start();
    QVERIFY(window);
    StationListView* list = Widgets(*window).stationList;
    QCOMPARE(QApplication::focusWidget(), list);
    // Typing finds at once: a letter goes to the list, not to the window's M (mute).
    QTest::keyClick(list, Qt::Key_M);
    QCOMPARE(list->filterText(), QString("m"));
    QVERIFY(!ControllerOf(*window).muted());
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Widgets(*window).deviceBox);
    // So does the device list, where a letter looks for a device.
    QTest::keyClick(Widgets(*window).deviceBox, Qt::Key_M);
    QVERIFY(!ControllerOf(*window).muted());
    QTRY_VERIFY(Widgets(*window).deviceBox->view()->isVisible());
  }

  // With nothing playing (no move in what is kept takes the arrows) and while a station
  // plays: the bar goes the way the key or the wheel points.
  void theVolumeBarsKeysAndWheel_data() {
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("volume");
    for (const bool playing : {false, true}) {
      const char* when = playing ? ", playing" : "";
      QTest::addRow("Right%s", when) << playing << "Right" << 51;
      QTest::addRow("Left%s", when) << playing << "Left" << 49;
      QTest::addRow("Up%s", when) << playing << "Up" << 51;
      QTest::addRow("Down%s", when) << playing << "Down" << 49;
      QTest::addRow("wheel up%s", when) << playing << "wheel up" << 51;
      QTest::addRow("wheel down%s", when) << playing << "wheel down" << 49;
    }
    QTest::newRow("wheel up, scrolling reversed") << false << "inverted wheel up" << 51;
    QTest::newRow("two half notches") << false << "half notches" << 51;
  }

  void theVolumeBarsKeysAndWheel() {
    QFETCH(bool, playing);
    QFETCH(QString, input);
    QFETCH(int, volume);
    const auto window = start();
    QVERIFY(window);
    if (playing) {
      ControllerOf(*window).playOrStop();
      QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
      sa::SetShift(sa::LastStream(), 120'000, 30'000);
      QTRY_COMPARE(Widgets(*window).nowPlayingFrame->title(), QString("Currently playing -0:30"));
    }
    QScrollBar* bar = Widgets(*window).volumeBar;
    bar->setFocus();
    const std::map<QString, Qt::Key> keys = {
        {"Right", Qt::Key_Right}, {"Left", Qt::Key_Left}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
    if (keys.count(input) != 0) {
      QTest::keyClick(bar, keys.at(input));
    } else if (input == "half notches") {
      TurnWheel(bar, 60);
      QCOMPARE(bar->value(), 50);
      TurnWheel(bar, 60);
    } else {
      // Reversed ("natural") scrolling gives the figures of a turn down for a turn up.
      const bool inverted = input.startsWith("inverted");
      TurnWheel(bar, (input.endsWith("up") ? 120 : -120) * (inverted ? -1 : 1), inverted);
    }
    QCOMPARE(bar->value(), volume);
    QCOMPARE(ControllerOf(*window).volume(), volume);
    QCOMPARE(Widgets(*window).volumeLabel->text(), QString("Volume: %1%").arg(volume));
    if (playing) QCOMPARE(sa::Volume(sa::LastStream()), volume / 100.0f);
  }

  // M (where the list takes no letters) and a click on the caption mute and bring the
  // sound back; the caption says so; the settings keep the volume, not 0.
  void theMuteIsSaidAndTheSettingsKeepTheVolume_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("M") << false;
    QTest::newRow("a click on the caption") << true;
  }

  void theMuteIsSaidAndTheSettingsKeepTheVolume() {
    QFETCH(bool, byClick);
    {
      const auto window = start();
      QVERIFY(window);
      ControllerOf(*window).playOrStop();
      QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
      AutoSizeLabel* caption = Widgets(*window).volumeLabel;
      const auto mute = [&] {
        if (byClick) {
          QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
          QTest::keyClick(Widgets(*window).playButton, Qt::Key_M);
        }
      };
      mute();
      QVERIFY(ControllerOf(*window).muted());
      QCOMPARE(sa::Volume(sa::LastStream()), 0.0f);
      QCOMPARE(caption->text(), QString("Muted: 50%"));
      QCOMPARE(Widgets(*window).volumeBar->value(), 50);
      QVERIFY(caption->geometry().right() < Widgets(*window).volumeBar->geometry().left());
      mute();
      QCOMPARE(sa::Volume(sa::LastStream()), 0.5f);
      QCOMPARE(caption->text(), QString("Volume: 50%"));
      mute();
    }
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=50\r\nLAST=0\r\nDevice=1\r\n"));
  }

  // The keys move the selection and nothing plays; Enter plays the station moved to.
  void keysInTheListOnlySelect_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("Down") << int(Qt::Key_Down) << 1;
    QTest::newRow("End") << int(Qt::Key_End) << 2;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 2;
  }

  void keysInTheListOnlySelect() {
    QFETCH(int, key);
    QFETCH(int, selected);
    const auto window = start();
    QVERIFY(window);
    StationListView* list = Widgets(*window).stationList;
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->selectedRow(), selected);
    QTest::qWait(50);
    QVERIFY(sa::OpenedUrls().empty());
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(ControllerOf(*window).whatPlays().listed, list->model()->index(selected, 0).data().toString());
  }

  // A click on another row plays it in place of the one heard; a click on the one
  // heard stops it; a double click on a row plays it once.
  void clicksOnRows() {
    const auto window = start();
    QVERIFY(window);
    StationListView* list = Widgets(*window).stationList;
    const auto rowCentre = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QTRY_COMPARE(ControllerOf(*window).whatPlays().listed, QString("Gamma"));
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QVERIFY(!SessionOf(*window).isPlaying());
    QCOMPARE(Widgets(*window).playButton->text(), QString("&Play"));
    QCOMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{u"http://127.0.0.1:1/b", u"http://127.0.0.1:1/c"}));
    QCOMPARE(sa::LiveStreams(), 0);
  }

  void thePlayButtonIsNamedAsItReads() {
    const auto window = start();
    QVERIFY(window);
    QPushButton* play = Widgets(*window).playButton;
    QCOMPARE(play->accessibleName(), QString("Play"));
    play->click();
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(play->text(), QString("&Stop"));
    QCOMPARE(play->accessibleName(), QString("Stop"));
    play->click();
    QCOMPARE(play->accessibleName(), QString("Play"));
  }

  // A text longer than its room ends in an ellipsis within its lines, the whole text in
  // the tooltip and the accessible description; a short one shows as it is.
  void theFramesLinesNeverOverlap() {
    const auto window = start();
    QVERIFY(window);
    const MainWindowWidgets w = Widgets(*window);
    const QString longTitle = QString("A Very Long Title ").repeated(12).trimmed();
    w.titleLabel->setText(longTitle);
    w.stationLabel->setText(QString("Station Name With Many Words ").repeated(10).trimmed());
    const AnnouncingLabel* const lines[] = {w.titleLabel, w.stationLabel, w.bitrateLabel};
    QVERIFY(w.titleLabel->isElided());
    QCOMPARE(w.titleLabel->text(), longTitle);
    QCOMPARE(w.titleLabel->toolTip(), longTitle);
    QCOMPARE(w.titleLabel->accessibleDescription(), longTitle);
    QVERIFY(w.titleLabel->shownText().endsWith(QChar(0x2026)));
    QVERIFY(w.stationLabel->isElided());
    QCOMPARE(w.stationLabel->shownText().count('\n'), 1);
    // Each label's lines, as drawn, end before the next label begins.
    for (std::size_t i = 0; i + 1 < std::size(lines); ++i) {
      const QRect drawn = lines[i]->fontMetrics().boundingRect(lines[i]->contentsRect(), int(lines[i]->alignment()),
                                                               lines[i]->shownText());
      QVERIFY2(lines[i]->geometry().top() + drawn.bottom() < lines[i + 1]->geometry().top(),
               qPrintable(lines[i]->objectName()));
    }
    w.titleLabel->setText("Short Song");
    QVERIFY(!w.titleLabel->isElided());
    QCOMPARE(w.titleLabel->toolTip(), QString());
    QCOMPARE(w.titleLabel->accessibleDescription(), QString("The title the station announces"));
  }

  // Recent titles and Find stations belong to the window and open over its middle.
  void windowsItOpensAreCentredOverIt() {
    const auto window = start();
    QVERIFY(window);
    window->showRecentTitles();
    window->showFindStations();
    QWidget* const opened[] = {window->findChild<RecentTitlesWindow*>(), FindWindowOf(*window)};
    for (QWidget* other : opened) {
      QVERIFY(other != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(other));
      QCOMPARE(other->windowHandle()->transientParent(), window->windowHandle());
      QVERIFY2((other->frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <= 2,
               qPrintable(other->objectName()));
    }
  }

  void placesWithinTheAvailableArea_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QPoint>("topLeft");
    const QRect screen(0, 24, 1024, 744);
    QTest::newRow("fits: the middle") << QRect(0, 0, 608, 535) << screen << QPoint(208, 128);
    QTest::newRow("taller than the screen: its top inside") << QRect(0, 0, 912, 900) << screen << QPoint(56, 24);
    QTest::newRow("wider and taller: its top left inside") << QRect(0, 0, 1400, 900) << screen << QPoint(0, 24);
    QTest::newRow("over a window near the right edge: pulled in")
        << QRect(0, 0, 560, 380) << QRect(700, 300, 324, 200) << QPoint(464, 210);
    QTest::newRow("over a window near the top: pulled down")
        << QRect(0, 0, 560, 380) << QRect(100, 0, 600, 100) << QPoint(120, 24);
  }

  void placesWithinTheAvailableArea() {
    QFETCH(QRect, window);
    QFETCH(QRect, over);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredWithin(window, over, QRect(0, 24, 1024, 744)), topLeft);
  }
};

QTEST_MAIN(KeysAndClicksTest)
#include "keys_and_clicks_test.moc"
