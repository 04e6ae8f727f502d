// What a user sees of the fault table: a few of its rows played through the player's
// window over the real audio library. A failing row ends in the failure box with the
// row's code within the row's bound, a title shows its letters, and the window keeps
// handling its events throughout: a click while a station hangs is answered at once.

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "player/shell/widgets.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/integration/faults/fault_rows.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"

using namespace window_parts;

using namespace std::chrono_literals;
using audio_test::FaultStations;
using faults::Expect;
using faults::FaultRow;
using faults::Row;

namespace {

// The longest the window may go without handling an event. Generous for a loaded
// machine and AddressSanitizer: it catches a window that blocks on the network.
constexpr qint64 kLongestPauseMs = 1500;
// A box or a label is waited for this much past the row's own bound.
constexpr auto kUiSlack = 10s;

int WaitMs(std::chrono::seconds bound) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(bound + kUiSlack).count());
}

QString CantPlay(int code) {
  return QStringLiteral("Can't play the stream\r\n(error code: %1)").arg(code);
}

// The longest time between two ticks of a short timer on the UI thread, from its
// construction on.
class EventLoopWatch {
 public:
  EventLoopWatch() {
    clock_.start();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, clock_.restart()); });
    timer_.start();
  }
  qint64 longestPauseMs() const { return std::max(longest_, clock_.elapsed()); }

 private:
  // UI thread only.
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 longest_ = 0;
};

// The largest sample among the last `frames` of a recording.
float Loudest(const std::vector<float>& samples, std::size_t frames) {
  float loudest = 0;
  for (std::size_t i = samples.size() > frames ? samples.size() - frames : 0; i < samples.size(); ++i)
    loudest = std::max(loudest, std::abs(samples[i]));
  return loudest;
}

void ClickStation(const MainWindowWidgets& widgets, int row) {
  StationListView* list = widgets.stationList;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

}  // namespace

class FaultWindowTest : public QObject {
  Q_OBJECT

 private:
  FaultStations stations_;

 private slots:
  void initTestCase() { stations_.SetUp(); }
  void cleanupTestCase() { stations_.TearDown(); }

  // The failure box with the row's code, and "not playing".
  void failureShowsItsCode_data() {
    QTest::addColumn<QString>("row");
    for (const char* row : {"OneBytePer100ms", "NotFound404", "WebPage", "SelfSignedCertificate", "PlsOfItself",
                            "HlsSegmentsAllMissing", "ElevenRedirects"})
      QTest::newRow(row) << QString(row);
  }

  void failureShowsItsCode() {
    QFETCH(QString, row);
    const FaultRow fault = Row(row.toStdString());
    QCOMPARE(fault.expect, Expect::OpenFails);
    PlayerRun run({{"Fault", fault.address()}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    const EventLoopWatch watch;
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(run.boxes().size(), 1, WaitMs(fault.bound));
    QCOMPARE(run.boxes().front(), CantPlay(fault.code));
    QCOMPARE(widgets.stationLabel->text(), QStringLiteral("not playing"));
    QVERIFY2(watch.longestPauseMs() < kLongestPauseMs, qPrintable(QString::number(watch.longestPauseMs())));
  }

  // While a station accepts and never answers, Play is answered at once (a beep: a
  // connection is under way), and the box then tells the time-out; a click on another
  // station while one hangs plays that one in its place, and the one given up shows no box.
  void windowAnswersWhileAStationHangs() {
    const FaultRow hang = Row("AcceptedNeverAnswered");
    PlayerRun run({{"Hangs", hang.address()},
                   {"Plays", FaultStations::Plain().Url("/icy?metaint=4000&title=After%20the%20Hang")}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    const EventLoopWatch watch;
    QElapsedTimer hanging;
    hanging.start();
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("connecting..."), 5000);
    QTest::qWait(1000);
    run.clickPlay();
    QCOMPARE(run.beeps(), 1);
    QCOMPARE(run.boxes().size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(run.boxes().size(), 1, WaitMs(hang.bound));
    QCOMPARE(run.boxes().front(), CantPlay(hang.code));
    const qint64 timeOutMs = hanging.elapsed();

    ClickStation(widgets, 0);
    hanging.restart();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("connecting..."), 5000);
    ClickStation(widgets, 1);
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), QStringLiteral("After the Hang"), 20000);
    QCOMPARE(run.beeps(), 1);
    // Past the moment the station given up times out.
    QTest::qWait(static_cast<int>(std::max<qint64>(0, timeOutMs + 2000 - hanging.elapsed())));
    QCOMPARE(run.boxes().size(), 1);
    QCOMPARE(widgets.titleLabel->text(), QStringLiteral("After the Hang"));
    QVERIFY2(watch.longestPauseMs() < kLongestPauseMs, qPrintable(QString::number(watch.longestPauseMs())));
  }

  // Two changes of output device while a slow station connects: the station opens on
  // the device chosen last, the second change as the first, and is heard there.
  void deviceChangesWhileConnectingKeepTheStation() {
    PlayerRun run({{"Slow", FaultStations::Plain().Url("/counted/device-changes?delay=2500")}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("connecting..."), 5000);
    for (int device : {0, 1}) {
      QTest::qWait(500);
      widgets.deviceBox->setCurrentIndex(device);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Loudest(run.recording(), 44100) > 0.01f, 15000);
    QVERIFY2(run.boxes().isEmpty(), qPrintable(run.boxes().join(" | ")));
  }

  // A title sent in Latin-1 shows its letters.
  void latin1TitleShowsItsLetters() {
    const FaultRow latin1 = Row("TitleInLatin1");
    PlayerRun run({{"Latin-1", latin1.address()}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), QStringLiteral("Zo\u00EB Keating"), WaitMs(latin1.bound));
    QVERIFY(run.boxes().isEmpty());
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<FaultWindowTest>(argc, argv);
}

#include "fault_window_test.moc"
