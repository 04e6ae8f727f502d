// A user who clicks about quickly: a thousand Play/Stop presses, station clicks,
// output device changes and volume moves on the real window, over the real audio library, with two
// icecast2 stations, stations that hang or fade or end, and one that refuses. Every
// failure box is answered at once. Afterwards nothing may be left behind: no stream
// handle, no stream object, no thread.
//
// QUILLON_STRESS_ACTIONS and QUILLON_STRESS_SEED set the number of actions and the
// seed of their mix (the seed is printed, so a failing mix can be run again).

#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/api/diagnostics.h"
#include "platform/audio/include/quillaudio.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/widgets.h"
#include "tests/playback_stress/process_threads.h"
#include "tests/playback_stress/scripted_station.h"
#include "tests/playback_stress/user_actions.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace window_parts;

using namespace std::chrono_literals;
using playback_stress::Script;

namespace {

constexpr int kDefaultActions = 1000;
constexpr std::uint32_t kDefaultSeed = 0x5eed;
// Short, so that hanging stations time out many times within the run.
constexpr DWORD kNetTimeoutMs = 1000;
// The scripted station's MP3: 128 kbit/s.
constexpr std::size_t kMp3BytesPerSecond = 16000;
// Threads and stream objects of freed streams wind down within this.
constexpr auto kWindDown = 5s;

// Error codes a failure box may show here: the end of a stream (0), the refusing
// station, the hanging ones, and a connection cut off by a device change.
const std::set<int> kExpectedFailureCodes = {0, BASS_ERROR_FILEOPEN, BASS_ERROR_INIT, BASS_ERROR_TIMEOUT};

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// The desktop of the window: every box answered at once, sorted as it is shown. The
// window shows boxes and beeps on the UI thread, which is also the test's.
struct StressDesktop : RecordingDesktop {
  std::map<int, int> failureCodes;  // "Can't play the stream" boxes by error code
  QStringList otherBoxes;           // any other box

  StressDesktop() {
    onMessage = [this](const Message& message) {
      static const QRegularExpression failure(QStringLiteral("^Can't play the stream\r\n\\(error code: (-?\\d+)\\)$"));
      const QRegularExpressionMatch match = failure.match(message.text);
      if (match.hasMatch()) {
        ++failureCodes[match.captured(1).toInt()];
      } else {
        otherBoxes.push_back(message.text);
      }
    };
  }
  // The first box that no station here should cause, or an empty text.
  QString unexpected() const {
    if (!otherBoxes.empty()) return otherBoxes.front();
    for (const auto& [code, count] : failureCodes) {
      if (!kExpectedFailureCodes.contains(code))
        return QStringLiteral("Can't play the stream, error code %1").arg(code);
    }
    return {};
  }
};

struct Station {
  QString name;
  std::string url;
  int weight;  // how often the mix clicks it, relative to the others
};

void WriteFavorites(const std::filesystem::path& folder, const std::vector<Station>& stations) {
  std::ofstream out(folder / "favorites.m3u", std::ios::binary);
  out << "#EXTM3U\r\n";
  for (const Station& station : stations) {
    out << "#EXTINF:-1 group-title=\"Stress\"," << station.name.toStdString() << "\r\n" << station.url << "\r\n";
  }
}

std::string ToneMp3(const test_support::TempDir& dir) {
  const std::string path = dir.File("tone.mp3");
  const std::vector<std::string> argv = {"ffmpeg",    "-nostdin",    "-y",
                                         "-loglevel", "error",       "-f",
                                         "lavfi",     "-i",          "sine=frequency=660:sample_rate=44100:duration=6",
                                         "-ac",       "2",           "-ar",
                                         "44100",     "-c:a",        "libmp3lame",
                                         "-b:a",      "128k",        "-id3v2_version",
                                         "0",         "-write_xing", "0",
                                         "-f",        "mp3",         path};
  if (!test_support::RunToCompletion(argv, path + ".log")) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

QString Describe(const playback_stress::UserAction& action) {
  switch (action.kind) {
    case playback_stress::ActionKind::PlayStop:
      return QStringLiteral("Play/Stop");
    case playback_stress::ActionKind::StationClick:
      return QStringLiteral("click on row %1").arg(action.row);
    case playback_stress::ActionKind::DeviceChange:
      return QStringLiteral("device %1").arg(action.device);
    case playback_stress::ActionKind::VolumeMove:
      return QStringLiteral("volume %1").arg(action.volume);
  }
  return {};
}

}  // namespace

class PlaybackStressTest : public QObject {
  Q_OBJECT

 private:
  // The fixture belongs to the test's thread, which is also the window's UI thread.
  test_support::TempDir folder_{"quillon-stress-"};
  std::unique_ptr<test_support::IcecastServer> icecast_;
  std::vector<std::unique_ptr<test_support::ToneSource>> tones_;
  std::unique_ptr<playback_stress::ScriptedStation> scripted_;
  std::vector<Station> stations_;
  // Outlives every window of the run.
  StressDesktop desktop_;

  static void perform(MainWindow& window, const playback_stress::UserAction& action) {
    const MainWindowWidgets& widgets = Widgets(window);
    switch (action.kind) {
      case playback_stress::ActionKind::PlayStop:
        ControllerOf(window).playOrStop();
        return;
      case playback_stress::ActionKind::StationClick:
        // A click on a station is the Play command for it.
        widgets.stationList->selectRow(action.row);
        ControllerOf(window).playOrStop();
        return;
      case playback_stress::ActionKind::DeviceChange:
        widgets.deviceBox->setCurrentIndex(action.device);
        ChangeDevice(window);
        return;
      case playback_stress::ActionKind::VolumeMove:
        widgets.volumeBar->setValue(action.volume);
        return;
    }
  }

  // The user presses Stop once the station plays; a connection under way ends first,
  // and a station that has run dry is given time to come back.
  static bool stopPlayback(MainWindow& window) {
    const playback::Session& session = SessionOf(window);
    const int netTimeout = static_cast<int>(BASS_GetConfig(BASS_CONFIG_NET_TIMEOUT));
    const bool settled = QTest::qWaitFor(
        [&] {
          return !session.isConnecting() &&
                 (session.isPlaying() || BASS_ChannelIsActive(session.stream()) == BASS_ACTIVE_STOPPED);
        },
        4 * netTimeout + 15000);
    if (!settled) return false;
    if (session.isPlaying()) ControllerOf(window).playOrStop();
    return !session.isPlaying();
  }

 private slots:
  void initTestCase() {
    const std::string mp3 = ToneMp3(folder_);
    QVERIFY2(mp3.size() > 5 * kMp3BytesPerSecond, "ffmpeg wrote no tone MP3");
    scripted_ = std::make_unique<playback_stress::ScriptedStation>(mp3, kMp3BytesPerSecond);
    icecast_ = std::make_unique<test_support::IcecastServer>();
    for (const char* mount : {"/a.mp3", "/b.mp3"}) {
      test_support::ToneOptions options;
      options.iceName = std::string("Stress tone ") + mount;
      tones_.push_back(
          std::make_unique<test_support::ToneSource>(*icecast_, mount, test_support::ToneFormat::Mp3, options));
      icecast_->UpdateTitle(mount, std::string("Tone on ") + mount);
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(test_support::FreeLocalPort()) + "/closed";
    stations_ = {
        {QStringLiteral("Icecast A"), tones_[0]->Url(), 3},
        {QStringLiteral("Icecast B"), tones_[1]->Url(), 3},
        {QStringLiteral("Silent"), scripted_->url(Script::Silent), 2},
        {QStringLiteral("Mute"), scripted_->url(Script::Mute), 2},
        {QStringLiteral("Fading"), scripted_->url(Script::Fading), 2},
        {QStringLiteral("Ending"), scripted_->url(Script::Ending), 1},
        {QStringLiteral("Refused"), refused, 1},
    };
    WriteFavorites(folder_.Path(), stations_);
  }

  void quickActionsLeaveNothingBehind() {
    // The library's and Qt's long-lived threads start with the first window that
    // plays; the count to return to is taken once that window is gone.
    {
      MainWindow window(folder_.Path(), desktop_);
      Widgets(window).stationList->selectRow(0);
      ControllerOf(window).playOrStop();
      QVERIFY2(QTest::qWaitFor([&] { return SessionOf(window).isPlaying(); }, 15000),
               "the first window never played the icecast station");
      QVERIFY(stopPlayback(window));
    }
    QVERIFY(test_support::WaitUntil([] { return quillaudio::live_stream_count() == 0; }, kWindDown));
    const int baseline = playback_stress::SettledThreadCount(500ms, kWindDown);
    const std::map<std::string, int> baselineNames = playback_stress::ThreadNames();
    // Memory is reported, not checked: a long run shows a rise a short one cannot.
    const long residentBefore = playback_stress::ResidentKib();
    long residentHalfway = 0;

    const int actions = EnvNumber("QUILLON_STRESS_ACTIONS", kDefaultActions);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("QUILLON_STRESS_SEED", kDefaultSeed));
    qInfo("%d actions, seed %u (QUILLON_STRESS_ACTIONS, QUILLON_STRESS_SEED)", actions, seed);
    std::vector<int> weights;
    for (const Station& station : stations_) weights.push_back(station.weight);
    playback_stress::ActionMix mix(seed, weights);
    int playingSeen = 0;   // actions after which a station was playing
    int playingBegan = 0;  // times a station began to play, however briefly
    int playingMoved = 0;  // device changes made while a station played
    {
      MainWindow window(folder_.Path(), desktop_);
      const MainWindowWidgets& widgets = Widgets(window);
      const playback::Session& session = SessionOf(window);
      QObject::connect(&session, &playback::Session::stateChanged, &window, [&](playback::State state) {
        if (state == playback::State::Playing) ++playingBegan;
      });
      QVERIFY2(widgets.deviceBox->count() >= 2, "the device list lacks \"No sound\" or \"Default\"");
      BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, kNetTimeoutMs);
      for (int i = 0; i < actions; ++i) {
        const playback_stress::UserAction action =
            mix.next(widgets.stationList->selectedRow(), widgets.deviceBox->currentIndex());
        if (action.kind == playback_stress::ActionKind::DeviceChange && session.isPlaying()) ++playingMoved;
        perform(window, action);
        if (i == actions / 2) residentHalfway = playback_stress::ResidentKib();
        QTest::qWait(action.waitMs);
        if (session.isPlaying()) ++playingSeen;
        const QString unexpected = desktop_.unexpected();
        QVERIFY2(unexpected.isEmpty(),
                 qPrintable(QStringLiteral("after action %1 (%2): %3").arg(i).arg(Describe(action), unexpected)));
      }
      QVERIFY2(stopPlayback(window), "the last station neither played nor stopped");
      QVERIFY2(desktop_.unexpected().isEmpty(), qPrintable(desktop_.unexpected()));
      QCOMPARE(quillaudio::open_stream_count(), std::size_t{0});
    }
    QCOMPARE(quillaudio::open_stream_count(), std::size_t{0});
    QVERIFY2(test_support::WaitUntil([] { return quillaudio::live_stream_count() == 0; }, kWindDown),
             qPrintable(QStringLiteral("%1 stream objects still alive").arg(quillaudio::live_stream_count())));
    const bool threadsBack =
        test_support::WaitUntil([&] { return playback_stress::ThreadCount() <= baseline; }, kWindDown);
    QVERIFY2(threadsBack, qPrintable(QStringLiteral("%1 threads, %2 before the window; extra: %3")
                                         .arg(playback_stress::ThreadCount())
                                         .arg(baseline)
                                         .arg(QString::fromStdString(playback_stress::ExtraThreads(
                                             baselineNames, playback_stress::ThreadNames())))));

    qInfo("threads %d before and %d after; resident memory %ld KiB before, %ld half-way, %ld after", baseline,
          playback_stress::ThreadCount(), residentBefore, residentHalfway, playback_stress::ResidentKib());
    QString codes;
    for (const auto& [code, count] : desktop_.failureCodes) codes += QStringLiteral(" %1:%2").arg(code).arg(count);
    qInfo(
        "beeps %d, playing after %d actions, began playing %d times, %d playing stations moved, failure boxes by "
        "code:%s, requests silent %d mute %d fading %d ending %d",
        desktop_.beeps, playingSeen, playingBegan, playingMoved, qPrintable(codes), scripted_->requests(Script::Silent),
        scripted_->requests(Script::Mute), scripted_->requests(Script::Fading), scripted_->requests(Script::Ending));
    // The mix really did what it is for: stations played, and presses met connections that
    // hung. Whether one still plays when an action's wait ends is chance in a short run
    // (a few in a hundred on a slow build), so what counts is that stations began to play.
    QVERIFY(playingBegan > 0);
    QVERIFY(desktop_.beeps > 0);
    QVERIFY(scripted_->requests(Script::Silent) + scripted_->requests(Script::Mute) > 0);
  }
};

QTEST_MAIN(PlaybackStressTest)
#include "playback_stress_test.moc"
