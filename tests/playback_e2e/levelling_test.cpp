// Levelling heard end to end: a loud and a quiet station (1 kHz tones at -8 and -28
// LUFS on icecast2), played by the real window over the real library into SDL's disk
// driver. With levelling on, what is heard from each is within 1 LU of the target after
// 10 s (FFmpeg's ebur128 filter on the recording) and never clips; with it off, each is
// heard at its own loudness, as before.

#include <QtTest>

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "player/playback/session.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/ffmpeg_loudness.h"
#include "tests/support/icecast_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/tone_source.h"

using namespace window_parts;
using namespace std::chrono_literals;
using namespace test_support;

namespace {

constexpr int kNetworkWaitMs = 15000;
constexpr double kTargetLufs = -18;

std::size_t Seconds(double s) {
  return static_cast<std::size_t>(s * 44100);
}

// The recording's mono samples as the two equal channels they were played as.
std::vector<float> Stereo(std::span<const float> mono) {
  std::vector<float> stereo;
  stereo.reserve(mono.size() * 2);
  for (float v : mono) stereo.insert(stereo.end(), {v, v});
  return stereo;
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  return peak;
}

struct Heard {
  double lufs;
  float peak;
};

// Plays the one station of a fresh run for `seconds` of sound and measures what was
// heard from `from` seconds on (QtTest's checks return nothing, hence the out value).
void PlayAndMeasure(const ToneSource& source, const char* settings, double from, double seconds, Heard& out) {
  PlayerRun run({{"Tone", source.Url()}}, settings);
  MainWindow& window = run.start();
  run.clickPlay();
  QTRY_VERIFY_WITH_TIMEOUT(SessionOf(window).isPlaying(), kNetworkWaitMs);
  std::size_t first = 0;
  const auto heardEnough = [&] {
    const std::vector<float> heard = run.recording();
    first = FirstSound(heard);
    return first < heard.size() && heard.size() >= first + Seconds(seconds);
  };
  QTRY_VERIFY_WITH_TIMEOUT(heardEnough(), static_cast<int>(seconds * 1000) + kNetworkWaitMs);
  const std::vector<float> heard = run.recording();
  const std::span<const float> part = Window(heard, first + Seconds(from), Seconds(seconds - from));
  out = {FfmpegIntegratedLoudness(Stereo(part)), Peak(Window(heard, first, Seconds(seconds)))};
  qInfo("%s, levelling %s: heard at %.1f LUFS, peak %.3f", source.Mount().c_str(),
        std::string_view(settings).find("Levelling=1") == std::string_view::npos ? "off" : "on", out.lufs, out.peak);
}

}  // namespace

class LevellingTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<IcecastServer> server_;
  std::unique_ptr<ToneSource> loud_, quiet_;

  static ToneOptions toneAt(double lufs) {
    ToneOptions tone;
    tone.frequencyHz = 1000;
    // A 1 kHz tone in both channels reads its peak level in dBFS as LUFS.
    tone.amplitude = std::pow(10.0, lufs / 20);
    return tone;
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<IcecastServer>();
    loud_ = std::make_unique<ToneSource>(*server_, "/loud.mp3", ToneFormat::Mp3, toneAt(-8));
    quiet_ = std::make_unique<ToneSource>(*server_, "/quiet.mp3", ToneFormat::Mp3, toneAt(-28));
  }
  void cleanupTestCase() {
    loud_.reset();
    quiet_.reset();
    server_.reset();
  }

  void levelledStationsAreHeardAtTheTarget() {
    for (const ToneSource* source : {loud_.get(), quiet_.get()}) {
      Heard heard{};
      PlayAndMeasure(*source, "[MAIN]\r\nVOLUME=100\r\nLevelling=1\r\n", 10, 16, heard);
      if (QTest::currentTestFailed()) return;
      QVERIFY2(std::abs(heard.lufs - kTargetLufs) <= 1,
               qPrintable(QStringLiteral("%1 heard at %2 LUFS").arg(source->Mount().c_str()).arg(heard.lufs)));
      QVERIFY2(heard.peak < 0.9f, qPrintable(QStringLiteral("peak %1").arg(heard.peak)));
    }
  }

  void withoutLevellingEachKeepsItsLoudness() {
    for (const auto& [source, lufs] : {std::pair{loud_.get(), -8.0}, std::pair{quiet_.get(), -28.0}}) {
      Heard heard{};
      PlayAndMeasure(*source, "[MAIN]\r\nVOLUME=100\r\n", 1, 5, heard);
      if (QTest::currentTestFailed()) return;
      QVERIFY2(std::abs(heard.lufs - lufs) <= 1,
               qPrintable(QStringLiteral("%1 heard at %2 LUFS").arg(source->Mount().c_str()).arg(heard.lufs)));
    }
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<LevellingTest>(argc, argv);
}

#include "levelling_test.moc"
