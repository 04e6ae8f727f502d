// The panel beside the station list over the scripted audio library: what it shows of
// the station playing, the transport row's states and commands, the record mark with
// the time recorded, and the position bar's range, value, spoken text and moves.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/now_playing_panel.h"
#include "player/shell/position_bar.h"
#include "player/shell/time_shift_controls.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;
using namespace std::chrono_literals;

namespace sa = scripted_audio;

namespace {

const char kUuid[] = "96062a7b-0601-11e8-ae97-52543be04c81";
const std::u16string kAlpha = u"http://127.0.0.1:1/a";

// Alpha comes from the directory (its icon saved), Beta was typed in by hand.
std::string Stations() {
  return std::string("#EXTM3U\r\n#EXTINF:-1 radio-browser-uuid=\"") + kUuid +
         "\" group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n#EXTINF:-1 "
         "group-title=\"Talk\",Beta\r\nhttp://127.0.0.1:1/b\r\n";
}

std::vector<std::string> Moves() {
  std::vector<std::string> moves;
  for (const std::string& c : sa::Calls())
    if (c.rfind("BASS_ChannelSetShift", 0) == 0) moves.push_back(c);
  return moves;
}

QRgb CentreOf(const QLabel& label) {
  const QImage image = label.pixmap().toImage();
  return image.pixel(image.width() / 2, image.height() / 2);
}

}  // namespace

class NowPlayingPanelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  std::chrono::steady_clock::time_point now_{};

  // Shown and active, as keys need; row played and settled.
  std::unique_ptr<MainWindow> play(int row = 0) {
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", Stations());
    auto window = std::make_unique<MainWindow>(dir_->Path(), desktop_);
    PanelOf(*window).setClock([this] { return now_; });
    if (!ShowActive(*window)) return nullptr;
    if (PanelOf(*window).isVisible()) return nullptr;  // nothing plays yet
    ControllerOf(*window).playRow(row);
    if (!QTest::qWaitFor([&] { return SessionOf(*window).state() == playback::State::Playing; })) return nullptr;
    return window;
  }

  // What is kept and how far behind live, as the next poll reports it.
  static bool shift(MainWindow& window, std::uint64_t keptMs, std::uint64_t behindMs) {
    sa::SetShift(sa::LastStream(), keptMs, behindMs);
    const playback::TimeShift expected{std::chrono::milliseconds(keptMs), std::chrono::milliseconds(behindMs), false};
    return QTest::qWaitFor([&] { return PanelOf(window).positionBar()->shift() == expected; });
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.opened.clear();
    desktop_.messages.clear();
    std::filesystem::create_directories(dir_->Path() / "station_icons");
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(
        red.save(QString::fromStdString((dir_->Path() / "station_icons" / (std::string(kUuid) + ".png")).string())));
  }

  void spokenBehindLive_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("at live") << 0 << "live";
    QTest::newRow("under a second") << 999 << "live";
    QTest::newRow("one second") << 1'000 << "1 second behind live";
    QTest::newRow("a minute") << 60'000 << "1 minute behind live";
    QTest::newRow("minutes and seconds") << 135'400 << "2 minutes 15 seconds behind live";
    QTest::newRow("an hour and a second") << 3'601'000 << "1 hour 1 second behind live";
    QTest::newRow("hours, minutes, seconds") << 7'325'000 << "2 hours 2 minutes 5 seconds behind live";
  }

  void spokenBehindLive() {
    QFETCH(int, ms);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenBehindLive(std::chrono::milliseconds(ms)), spoken);
  }

  // The name given in the list wins over the one the station sends; the picture is the
  // directory's icon, else the program's; stopped, the panel goes.
  void showsTheStationPlayingUntilItStops() {
    sa::Station station;
    station.headers = {"ICY 200 OK"};
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio"})}};
    sa::SetStation(kAlpha, station);
    auto window = play(0);
    QVERIFY(window);
    NowPlayingPanel& panel = PanelOf(*window);
    QTRY_COMPARE(Widgets(*window).stationLabel->text(), QString("Alpha Radio"));
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.nameLabel()->text(), QString("Alpha"));
    QCOMPARE(panel.nameLabel()->accessibleName(), QString("Alpha"));
    QCOMPARE(QColor(CentreOf(*panel.pictureLabel())), QColor(Qt::red));

    ControllerOf(*window).playRow(1);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(panel.nameLabel()->text(), QString("Beta"));
    QVERIFY(QColor(CentreOf(*panel.pictureLabel())) != QColor(Qt::red));
    QVERIFY(!panel.pictureLabel()->pixmap().isNull());

    // A name longer than three lines ends in an ellipsis; hover and screen readers have it whole.
    const QString longName = QString("Radio Station With A Very Long Name ").repeated(4).trimmed();
    ControllerOf(*window).playUnlisted({longName, "http://127.0.0.1:1/long", std::nullopt});
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QVERIFY2(panel.nameLabel()->text().endsWith(QChar(0x2026)), qPrintable(panel.nameLabel()->text()));
    QVERIFY(longName.startsWith(panel.nameLabel()->text().chopped(1)));
    QVERIFY(panel.nameLabel()->heightForWidth(panel.nameLabel()->width()) <= panel.nameLabel()->height());
    QCOMPARE(panel.nameLabel()->toolTip(), longName);
    QCOMPARE(panel.nameLabel()->accessibleName(), longName);

    // An address played as it is: the name the station sends, once it comes.
    sa::SetStation(u"http://127.0.0.1:1/given", station);
    ControllerOf(*window).playAddress("http://127.0.0.1:1/given");
    QTRY_COMPARE(panel.nameLabel()->text(), QString("Alpha Radio"));
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);

    ControllerOf(*window).playOrStop();
    QTRY_VERIFY(!panel.isVisible());
  }

  // Enabled where the command can act, and each button does what its key does.
  void transportFollowsWhatCanBeDone() {
    auto window = play();
    QVERIFY(window);
    NowPlayingPanel& panel = PanelOf(*window);
    const auto enabled = [&] {
      return QList<bool>{panel.pauseButton()->isEnabled(), panel.backButton()->isEnabled(),
                         panel.liveButton()->isEnabled(), panel.recordButton()->isEnabled()};
    };
    QCOMPARE(enabled(), (QList<bool>{true, false, false, true}));  // nothing kept yet
    QVERIFY(shift(*window, 120'000, 0));
    QCOMPARE(enabled(), (QList<bool>{true, true, false, true}));  // at live
    QVERIFY(shift(*window, 120'000, 120'000));
    QCOMPARE(enabled(), (QList<bool>{true, false, true, true}));  // at the oldest point kept
    QVERIFY(shift(*window, 120'000, 30'000));
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));

    sa::ClearCalls();
    QTest::mouseClick(panel.backButton(), Qt::LeftButton);
    QCOMPARE(Moves(), std::vector<std::string>{"BASS_ChannelSetShift 40000"});
    QTest::mouseClick(panel.liveButton(), Qt::LeftButton);
    QCOMPARE(Moves(), (std::vector<std::string>{"BASS_ChannelSetShift 40000", "BASS_ChannelSetShift 0"}));

    QCOMPARE(panel.pauseButton()->text(), QString("Pause"));
    QTest::mouseClick(panel.pauseButton(), Qt::LeftButton);
    QVERIFY(SessionOf(*window).isPaused());
    QCOMPARE(panel.pauseButton()->text(), QString("Resume"));
    QCOMPARE(panel.pauseButton()->accessibleName(), QString("Resume"));
    QTest::mouseClick(panel.pauseButton(), Qt::LeftButton);
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(panel.pauseButton()->text(), QString("Pause"));

    // Live from a pause is the station as it sounds now, not a pause at the live point.
    QTest::mouseClick(panel.pauseButton(), Qt::LeftButton);
    QVERIFY(shift(*window, 120'000, 30'000));
    sa::ClearCalls();
    QTest::mouseClick(panel.liveButton(), Qt::LeftButton);
    QCOMPARE(Moves(), std::vector<std::string>{"BASS_ChannelSetShift 0"});
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(panel.pauseButton()->text(), QString("Pause"));
  }

  // Tab reaches the bar and the row after the device box.
  void tabReachesThePanel() {
    auto window = play();
    QVERIFY(window);
    QVERIFY(shift(*window, 120'000, 30'000));
    NowPlayingPanel& panel = PanelOf(*window);
    Widgets(*window).deviceBox->setFocus();
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, (QStringList{"positionBar", "pauseButton", "backButton", "liveButton", "recordButton"}));
    for (QWidget* control : std::initializer_list<QWidget*>{
             panel.positionBar(), panel.pauseButton(), panel.backButton(), panel.liveButton(), panel.recordButton()})
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
  }

  // A red mark and the time recorded while it records, the file's name on hover, its
  // folder opened from the menu; stopped, the plain button again.
  void recordShowsTheMarkTheTimeAndTheFile() {
    fileio::WriteWholeFile(dir_->Path() / "radio_config.cfg", "[MAIN]\r\nRecordFolder=/srv/recorded\r\n");
    auto window = play();
    QVERIFY(window);
    NowPlayingPanel& panel = PanelOf(*window);
    QPushButton* record = panel.recordButton();
    QVERIFY(record->icon().isNull());
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY(SessionOf(*window).isRecording());
    QVERIFY(!record->icon().isNull());
    QCOMPARE(record->text(), QString("0:00"));
    QCOMPARE(record->accessibleName(), QString("Stop recording"));

    now_ += 65s;
    QVERIFY(shift(*window, 65'000, 0));
    QCOMPARE(record->text(), QString("1:05"));
    sa::BeginRecordingFile(sa::Recordings().at(0).handle, "/srv/recorded/Alpha - 2027-01-04.mp3");
    QTRY_COMPARE(record->toolTip(), QString("Alpha - 2027-01-04.mp3"));
    QCOMPARE(record->accessibleDescription(), QString("Recording for 1:05 into Alpha - 2027-01-04.mp3"));
    now_ += 1h;
    QVERIFY(shift(*window, 66'000, 0));
    QCOMPARE(record->text(), QString("1:01:05"));

    QCOMPARE(record->actions().size(), 1);
    QCOMPARE(record->actions().at(0)->text(), QString("Open folder"));
    record->actions().at(0)->trigger();
    QCOMPARE(desktop_.opened, std::vector<QUrl>{QUrl::fromLocalFile("/srv/recorded")});

    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY(!SessionOf(*window).isRecording());
    QVERIFY(record->icon().isNull());
    QCOMPARE(record->text(), QString("Record"));
    QCOMPARE(record->accessibleName(), QString("Record"));
    QVERIFY(desktop_.messages.empty());
  }

  // From the oldest point kept (0) to live (its maximum), in seconds; read out as how far
  // behind live; keys, the groove and a drag move what is heard.
  void positionBarShowsAndMovesWhatIsHeard() {
    auto window = play();
    QVERIFY(window);
    PositionBar* bar = PanelOf(*window).positionBar();
    QVERIFY(!bar->isEnabled());
    QVERIFY(shift(*window, 300'000, 135'000));
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 300);
    QCOMPARE(bar->value(), 165);
    QCOMPARE(bar->accessibleDescription(), QString("2 minutes 15 seconds behind live"));

    bar->setFocus();
    const struct {
      Qt::Key key;
      const char* move;
    } keys[] = {{Qt::Key_Left, "BASS_ChannelSetShift 145000"},
                {Qt::Key_Right, "BASS_ChannelSetShift 125000"},
                {Qt::Key_PageUp, "BASS_ChannelSetShift 75000"},
                {Qt::Key_Home, "BASS_ChannelSetShift 300000"},
                {Qt::Key_End, "BASS_ChannelSetShift 0"}};
    for (const auto& [key, move] : keys) {
      QVERIFY(shift(*window, 300'000, 135'000));
      sa::ClearCalls();
      QTest::keyClick(bar, key);
      QCOMPARE(Moves(), std::vector<std::string>{move});
    }
    QVERIFY(shift(*window, 300'000, 135'000));
    sa::ClearCalls();
    QWheelEvent wheel(QPointF(10, 10), bar->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(Moves(), std::vector<std::string>{"BASS_ChannelSetShift 105000"});
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    QTRY_COMPARE(bar->value(), 300);
    QTRY_COMPARE(bar->accessibleDescription(), QString("live"));

    // While the handle is held, the poll does not pull it back; let go, it moves there.
    sa::ClearCalls();
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    sa::SetShift(sa::LastStream(), 301'000, 0);
    QTest::qWait(1'500);
    QCOMPARE(bar->sliderPosition(), 100);
    QVERIFY(Moves().empty());
    bar->setSliderDown(false);
    QCOMPARE(Moves(), std::vector<std::string>{"BASS_ChannelSetShift 201000"});
    QTRY_COMPARE(bar->accessibleDescription(), QString("3 minutes 21 seconds behind live"));
  }
};

QTEST_MAIN(NowPlayingPanelTest)
#include "now_playing_panel_test.moc"
