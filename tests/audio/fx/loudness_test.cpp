// Loudness measured as EBU R128 says (checked against FFmpeg's ebur128 filter), and the
// levelling that brings loud and quiet sound to the target without clipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/audio/fx/loudness.h"
#include "tests/support/ffmpeg_loudness.h"

namespace quillaudio {
namespace {

constexpr int kRate = kOutputRate;

double Amplitude(double dbfs) {
  return std::pow(10.0, dbfs / 20);
}

std::vector<float> Tone(double hz, double dbfs, double seconds) {
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    out[2 * i] = out[2 * i + 1] =
        static_cast<float>(Amplitude(dbfs) * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  }
  return out;
}

// Noise with most of its power low, as music has it (white noise through a one-pole
// low pass), different on each channel, scaled to a peak level.
std::vector<float> MusicLikeNoise(double peakDbfs, double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> white(-1, 1);
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(frames * 2);
  std::array<double, 2> low{};
  for (size_t i = 0; i < frames; ++i) {
    for (size_t ch = 0; ch < 2; ++ch) {
      low[ch] += 0.05 * (white(random) - low[ch]);
      out[2 * i + ch] = static_cast<float>(low[ch]);
    }
  }
  const float peak =
      *std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
  const float scale = static_cast<float>(Amplitude(peakDbfs)) / std::abs(peak);
  for (float& v : out) v *= scale;
  return out;
}

void Append(std::vector<float>& to, const std::vector<float>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

LoudnessMeter Measured(const std::vector<float>& sound) {
  LoudnessMeter meter;
  meter.add(sound.data(), sound.size() / 2);
  return meter;
}

// A 1 kHz tone reads its level in dBFS as LUFS, in every window (EBU Tech 3341).
TEST(LoudnessMeter, AThousandHertzToneReadsItsLevel) {
  for (const double level : {-23.0, -33.0, -10.0}) {
    const LoudnessMeter meter = Measured(Tone(1000, level, 5));
    EXPECT_NEAR(meter.momentary(), level, 0.1) << level;
    EXPECT_NEAR(meter.short_term(), level, 0.1) << level;
    EXPECT_NEAR(meter.integrated(), level, 0.1) << level;
  }
}

TEST(LoudnessMeter, AgreesWithFfmpegOnSoundOfEveryKind) {
  std::vector<float> programme = MusicLikeNoise(-6, 6, 1);
  Append(programme, Tone(60, -20, 3));                         // the high pass's region
  Append(programme, Tone(8000, -25, 3));                       // the shelf's
  Append(programme, MusicLikeNoise(-30, 4, 2));                // quiet enough for the relative gate
  Append(programme, std::vector<float>(kRate * 2 * 3, 0.0f));  // silence, below the absolute gate
  const double ffmpeg = test_support::FfmpegIntegratedLoudness(programme);
  EXPECT_LT(ffmpeg, -5) << "a real reading";
  EXPECT_NEAR(Measured(programme).integrated(), ffmpeg, 0.2);
}

TEST(LoudnessMeter, GatesLeaveSilenceAndQuietPassagesOut) {
  std::vector<float> sound = Tone(1000, -23, 10);
  Append(sound, std::vector<float>(kRate * 2 * 10, 0.0f));
  EXPECT_NEAR(Measured(sound).integrated(), -23, 0.1) << "silence is below the absolute gate";
  Append(sound, Tone(1000, -45, 10));
  EXPECT_NEAR(Measured(sound).integrated(), -23, 0.1) << "22 LU below is below the relative gate";
  EXPECT_EQ(Measured(std::vector<float>(kRate * 2, 0.0f)).integrated(), kSilentLufs);
}

struct Levelled {
  std::vector<float> sound;
  LoudnessReading reading;
};

// Through a leveller in blocks of 1024 frames, as the decoder hands them on.
Levelled Level(std::vector<float> sound, const LevellerParams& params = {}) {
  Leveller leveller;
  leveller.set_params(params);
  for (size_t f = 0; f < sound.size() / 2; f += 1024) {
    leveller.process(sound.data() + f * 2, std::min<size_t>(1024, sound.size() / 2 - f));
  }
  return {std::move(sound), leveller.reading()};
}

std::vector<float> From(const std::vector<float>& sound, double seconds) {
  return {sound.begin() + static_cast<std::ptrdiff_t>(seconds * kRate) * 2, sound.end()};
}

float Peak(const std::vector<float>& sound) {
  float peak = 0;
  for (float v : sound) peak = std::max(peak, std::abs(v));
  return peak;
}

// A loud station and a quiet one are both heard at the target after 10 s, and nothing
// reaches 0 dBFS, however far the gain raises.
TEST(Leveller, BringsLoudAndQuietSoundToTheTargetWithoutClipping) {
  for (const double peak : {0.0, -16.0}) {
    const std::vector<float> source = MusicLikeNoise(peak, 20, 3);
    const float before = Measured(source).integrated();
    const Levelled out = Level(source);
    EXPECT_NEAR(Measured(From(out.sound, 10)).integrated(), -18, 1) << "source at " << before << " LUFS";
    EXPECT_LE(Peak(out.sound), Amplitude(-1) + 1e-4) << "source at " << before << " LUFS";
    EXPECT_NEAR(out.reading.integrated_lufs, before, 0.2) << "the reading is the station's own loudness";
  }
}

TEST(Leveller, ARememberedGainIsRightFromTheStart) {
  const std::vector<float> source = MusicLikeNoise(-16, 6, 4);
  const float before = Measured(source).integrated();
  const Levelled out = Level(source, {-18, static_cast<float>(-18 - before), 12});
  EXPECT_NEAR(Measured(std::vector<float>(out.sound.begin(), out.sound.begin() + kRate * 2 * 2)).integrated(), -18,
              0.5);
}

TEST(Leveller, APauseDoesNotPumpTheGainUp) {
  std::vector<float> source = MusicLikeNoise(-3, 8, 5);
  Append(source, std::vector<float>(kRate * 2 * 6, 0.0f));
  const float gainAfterMusic = Level(MusicLikeNoise(-3, 8, 5)).reading.gain_db;
  EXPECT_NEAR(Level(source).reading.gain_db, gainAfterMusic, 0.5);
}

// Peaks far above the average (clicks in quiet sound) meet the limiter, not 0 dBFS.
TEST(Leveller, TheLimiterHoldsPeaksUnderTheCeiling) {
  std::vector<float> source = Tone(440, -40, 12);
  for (size_t i = kRate; i < source.size(); i += kRate / 2) source[i] = source[i + 1] = 0.99f;
  const Levelled out = Level(source, {-18, 12, 12});
  EXPECT_LE(Peak(out.sound), Amplitude(-1) + 1e-4);
  EXPECT_GT(out.reading.gain_db, 11);
}

}  // namespace
}  // namespace quillaudio
