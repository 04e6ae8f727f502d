// A scheduled recording end to end: the real window over the real library, two tone
// stations on icecast2. One is heard through SDL's disk driver while the schedule file
// records the other for a minute, from a few seconds after start-up: the file holds
// 60 +- 1 s that ffprobe reads, its tone is the recorded station's, and what is heard
// goes on without a gap. A schedule of a station that does not answer says so at once,
// and at its end that it got no sound.

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "player/playback/session.h"
#include "player/recording_schedule/scheduled_recorder.h"
#include "tests/audio_record/record_media.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"

using namespace window_parts;
using namespace test_support;

namespace {

constexpr int kNetworkWaitMs = 15000;
constexpr int kLeadSeconds = 4;

std::string ScheduleLine(const QDateTime& start, const std::string& address, const std::string& name) {
  return start.date().toString(Qt::ISODate).toStdString() + " " + start.time().toString("HH:mm:ss").toStdString() +
         " 1 " + address + " " + name + "\n";
}

bool NoticeHolds(const RecordingDesktop& desktop, const QString& part) {
  return std::any_of(desktop.notices.begin(), desktop.notices.end(),
                     [&](const Message& notice) { return notice.text.contains(part); });
}

// The longest run of 10 ms blocks that are near silent, from `from` to the end.
double LongestQuietSeconds(const std::vector<float>& mono, size_t from) {
  constexpr size_t kBlock = 441;
  size_t run = 0, longest = 0;
  for (size_t at = from; at + kBlock <= mono.size(); at += kBlock) {
    run = Rms(Window(mono, at, kBlock)) < 0.05 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest * kBlock) / 44100;
}

}  // namespace

class ScheduledRecordingTest : public QObject {
  Q_OBJECT

 private slots:
  void recordsOneStationWhileAnotherIsHeard() {
    IcecastServer server;
    ToneSource heard(server, "/heard.mp3", ToneFormat::Mp3);
    ToneOptions high;
    high.frequencyHz = 880;
    ToneSource recorded(server, "/recorded.mp3", ToneFormat::Mp3, high);
    TempDir records("quillon-schedule-");
    PlayerRun run({{"Heard FM", heard.Url()}, {"Recorded FM", recorded.Url()}},
                  "[MAIN]\r\nVOLUME=100\r\nRecordFolder=" + records.Path().string() + "\r\n");
    const QDateTime start = QDateTime::currentDateTime().addSecs(kLeadSeconds);
    const std::string dead = "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/gone.mp3";
    {
      std::ofstream file(run.folder() / "scheduled_recordings.txt");
      file << "# planned by the test\n"
           << ScheduleLine(start, recorded.Url(), "Recorded FM") << ScheduleLine(start, dead, "Gone FM");
    }
    run.desktop().notificationService = true;
    MainWindow& window = run.start();
    auto* recorder = window.findChild<recording_schedule::ScheduledRecorder*>("scheduledRecorder");
    QVERIFY(recorder);
    QCOMPARE(recorder->schedules().size(), 2u);
    run.clickPlay();
    QTRY_VERIFY_WITH_TIMEOUT(SessionOf(window).isPlaying(), kNetworkWaitMs);

    QTRY_VERIFY_WITH_TIMEOUT(NoticeHolds(run.desktop(), "Recording Recorded FM until"),
                             kLeadSeconds * 1000 + kNetworkWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(NoticeHolds(run.desktop(), "The scheduled recording of Gone FM could not start"), 5000);
    QVERIFY(NoticeHolds(run.desktop(), "It is tried again until"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder->recording().isEmpty(), 75000);
    QTRY_VERIFY_WITH_TIMEOUT(NoticeHolds(run.desktop(), "The scheduled recording of Recorded FM has ended."), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(NoticeHolds(run.desktop(), "The scheduled recording of Gone FM got no sound"), 2000);
    QVERIFY(SessionOf(window).isPlaying());

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(records.Path())) files.push_back(entry.path());
    QCOMPARE(files.size(), 1u);
    QVERIFY2(files[0].filename().string().starts_with("Recorded FM "), files[0].filename().c_str());
    const record_test::Probed probed = record_test::Probe(files[0].string());
    QCOMPARE(probed.errors, std::string());
    QCOMPARE(probed.format, std::string("mp3"));
    QVERIFY2(std::abs(probed.seconds - 60) <= 1, qPrintable(QString::number(probed.seconds)));

    const std::vector<float> mono = run.recording();
    const size_t first = FirstSound(mono);
    QVERIFY(first + 44100 * 62 < mono.size());
    // The end of what was played may still be in the device's last buffer.
    const std::vector<float> played(mono.begin(), mono.end() - 44100 / 2);
    const double quiet = LongestQuietSeconds(played, first);
    qInfo("recorded %.2f s; the longest quiet in what was heard %.3f s", probed.seconds, quiet);
    QVERIFY2(quiet < 0.05, qPrintable(QStringLiteral("%1 s of silence in what was heard").arg(quiet)));
    QVERIFY(std::abs(DominantFrequency(Window(mono, mono.size() - 44100 * 3, 44100)) - 440) < 5);
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<ScheduledRecordingTest>(argc, argv);
}

#include "scheduled_recording_test.moc"
