// An alarm end to end: the real window over the real library, its alarm read from
// alarms.txt in the program folder, the alarm clock's wall clock set a few seconds
// before the alarm's minute and its rise shortened to 10 s (a test's shorter unit).
// SDL's disk driver records what the default device plays. A station on icecast2 is
// heard rising second by second to the alarm's volume; a dead address gives way to the
// player's own tone, heard through the same device.

#include <QtTest>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "player/alarms/alarm_clock.h"
#include "player/playback/session.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/icecast_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/tone_source.h"

using namespace window_parts;
using namespace std::chrono_literals;
using namespace test_support;

namespace {

constexpr int kNetworkWaitMs = 15000;
constexpr int kRate = 44100;
constexpr auto kRamp = 10s;

std::size_t Seconds(double s) {
  return static_cast<std::size_t>(s * kRate);
}

// Writes the alarm (every day at 07:00, volume 80) and starts the window with its clock
// three seconds before 07:00 today, moving in real time.
alarms::AlarmClock& StartWithAlarm(PlayerRun& run, const std::string& address, std::chrono::milliseconds ramp) {
  std::ofstream(run.folder() / alarms::kAlarmsFileName)
      << "on 07:00 Mon,Tue,Wed,Thu,Fri,Sat,Sun 80 " << address << " Tone\n";
  MainWindow& window = run.start();
  auto* clock = window.findChild<alarms::AlarmClock*>(QStringLiteral("alarmClock"));
  if (clock == nullptr) throw std::runtime_error("no alarm clock");
  const QDateTime before = QDateTime(QDate::currentDate(), QTime(6, 59, 57));
  const auto started = std::chrono::steady_clock::now();
  clock->setClocks(
      [before, started] {
        const auto since = std::chrono::steady_clock::now() - started;
        return before.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
      },
      [] { return std::chrono::steady_clock::now(); });
  clock->setRamp(ramp);
  clock->setCheckInterval(200ms);
  return *clock;
}

}  // namespace

class AlarmTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<IcecastServer> server_;
  std::unique_ptr<ToneSource> tone_;

 private slots:
  void initTestCase() {
    server_ = std::make_unique<IcecastServer>();
    ToneOptions options;
    options.frequencyHz = 440;
    options.amplitude = 0.5;
    tone_ = std::make_unique<ToneSource>(*server_, "/morning.mp3", ToneFormat::Mp3, options);
  }
  void cleanupTestCase() {
    tone_.reset();
    server_.reset();
  }

  // Nothing before the minute; then the level of each second at least that of the one
  // before, from a fraction of the alarm's volume up to it (0.8 of the tone's 0.354 RMS).
  void theStationRisesFromSilenceToTheAlarmsVolume() {
    PlayerRun run({{"Tone", tone_->Url()}}, "[MAIN]\r\nVOLUME=20\r\n");
    alarms::AlarmClock& clock = StartWithAlarm(run, tone_->Url(), kRamp);
    QCOMPARE(clock.alarms().size(), std::size_t{1});
    QTest::qWait(1500);
    QVERIFY(!clock.ringing());
    QTRY_VERIFY_WITH_TIMEOUT(clock.ringing(), 5000);
    const auto heardEnough = [&] {
      const std::vector<float> heard = run.recording();
      const std::size_t first = FirstSound(heard, 0.005f);
      return first < heard.size() && heard.size() >= first + Seconds(12);
    };
    QTRY_VERIFY_WITH_TIMEOUT(heardEnough(), 12000 + kNetworkWaitMs);
    const std::vector<float> heard = run.recording();
    const std::size_t first = FirstSound(heard, 0.005f);
    std::vector<double> levels;
    for (int second = 0; second < 12; ++second)
      levels.push_back(Rms(Window(heard, first + Seconds(second), Seconds(1))));
    QString shown;
    for (double level : levels) shown += QString::number(level, 'f', 3) + QLatin1Char(' ');
    qInfo("RMS each second: %s", qPrintable(shown));
    constexpr double kFull = 0.8 * 0.5 / 1.41421356;
    for (std::size_t i = 1; i < levels.size(); ++i) {
      QVERIFY2(levels[i] >= levels[i - 1] * 0.97, qPrintable(shown));
    }
    QVERIFY2(levels.front() < 0.35 * kFull, qPrintable(shown));
    QVERIFY2(levels[5] > 0.35 * kFull && levels[5] < 0.85 * kFull, qPrintable(shown));
    QVERIFY2(std::abs(levels.back() - kFull) < 0.1 * kFull, qPrintable(shown));
    QVERIFY(!clock.playsOwnTone());
  }

  // A refused connection: the player's own tone, two beeps of 880 Hz every 2 s.
  void aDeadAddressGivesWayToTheOwnTone() {
    PlayerRun run({{"Tone", tone_->Url()}});
    alarms::AlarmClock& clock = StartWithAlarm(run, "http://127.0.0.1:1/gone.mp3", 1s);
    QTRY_VERIFY_WITH_TIMEOUT(clock.playsOwnTone(), 5000 + kNetworkWaitMs);
    const auto heardEnough = [&] {
      const std::vector<float> heard = run.recording();
      const std::size_t first = FirstSound(heard);
      return first < heard.size() && heard.size() >= first + Seconds(4.5);
    };
    QTRY_VERIFY_WITH_TIMEOUT(heardEnough(), 10000);
    const std::vector<float> heard = run.recording();
    const std::span<const float> beeps = Window(heard, FirstSound(heard) + Seconds(2), Seconds(2));
    QVERIFY2(Rms(beeps) > 0.05, qPrintable(QString::number(Rms(beeps))));
    QVERIFY2(std::abs(DominantFrequency(beeps) - 880) < 5, qPrintable(QString::number(DominantFrequency(beeps))));
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<AlarmTest>(argc, argv);
}

#include "alarm_test.moc"
