/*
 * Sends synthetic tones and an impulse through the peaking equaliser and the reverb, and compares
 * levels in dB before and after. Sound is interleaved stereo, two floats per frame, and the
 * filters overwrite it in place. GainDb serves both effects, since each offers process(samples,
 * frames). The filters carry state from block to block, so each measurement starts with a newly
 * built one, and set_params comes before the first block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/fx/peaking_eq.h"
#include "platform/audio/fx/reverb.h"

namespace quillaudio {
namespace {

constexpr int kRate = 44100;

std::vector<float> StereoTone(double hz, double amplitude, size_t frames) {
  std::vector<float> out(frames * 2);
  for (size_t i = 0; i < frames; ++i)
    out[2 * i] = out[2 * i + 1] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate));
  return out;
}

// RMS level in dB of one channel from frame `from` on.
double LevelDb(const std::vector<float>& stereo, size_t channel, size_t from) {
  double sum = 0;
  size_t n = 0;
  // Steps over the other channel's samples. A sine of amplitude 0.25 has a mean square of 0.03125,
  // so it reads about -15.05 dB. A start at or past the end would divide zero by zero, so `from`
  // must lie inside the sound.
  for (size_t i = from * 2 + channel; i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
  return 10 * std::log10(sum / n);
}

// Level change in dB a filter gives a tone, measured after it has settled; processed
// in blocks of 512 frames as the engine does.
template <class Filter>
double GainDb(Filter& filter, double hz, size_t channel = 0) {
  auto tone = StereoTone(hz, 0.25, kRate);
  // Must be taken before the loop, which overwrites the tone.
  const double before = LevelDb(tone, channel, kRate / 2);
  // One second makes 86 full blocks and a last one of 68 frames (44100 - 86 * 512), so a short
  // block is tried too.
  for (size_t f = 0; f < kRate; f += 512) filter.process(tone.data() + f * 2, std::min<size_t>(512, kRate - f));
  return LevelDb(tone, channel, kRate / 2) - before;
}

TEST(PeakingEqTest, SixDbBandAtOneKilohertzRaisesOnlyItsBand) {
  for (float bandwidth : {12.0f, 18.0f}) {
    PeakingEqParams p{.center_hz = 1000, .bandwidth_semitones = bandwidth, .gain_db = 6};
    PeakingEq at1k(kRate), at100(kRate);
    at1k.set_params(p);
    at100.set_params(p);
    EXPECT_NEAR(GainDb(at1k, 1000, 0), 6, 0.5) << bandwidth;
    // The far tone is read on the right channel and the near one on the left, so a filter that
    // treats only one side fails.
    EXPECT_NEAR(GainDb(at100, 100, 1), 0, 0.5) << bandwidth;
  }
}

TEST(PeakingEqTest, FlatBandLeavesSignalAndHighBandsStayStable) {
  PeakingEq flat(kRate);
  flat.set_params({.center_hz = 1000, .bandwidth_semitones = 18, .gain_db = 0});
  EXPECT_NEAR(GainDb(flat, 440), 0, 0.01);
  // The player's top band lies near the Nyquist frequency with a wide bandwidth.
  PeakingEq top(kRate);
  top.set_params({.center_hz = 16000, .bandwidth_semitones = 36, .gain_db = 15});
  const double gain = GainDb(top, 15000);
  // A filter that runs away leaves infinities or NaN in the samples, and these carry through the
  // sum and the logarithm into the gain.
  EXPECT_TRUE(std::isfinite(gain));
  EXPECT_GT(gain, 5);
  PeakingEq cut(kRate);
  cut.set_params({.center_hz = 1000, .bandwidth_semitones = 12, .gain_db = -15});
  EXPECT_NEAR(GainDb(cut, 1000), -15, 0.5);
}

TEST(PeakingEqTest, RangesOfTheParameterRecord) {
  // Both ends of the range count as valid; the first two records sit exactly on them.
  EXPECT_TRUE(valid(PeakingEqParams{.center_hz = 80, .bandwidth_semitones = 1, .gain_db = -15}));
  EXPECT_TRUE(valid(PeakingEqParams{.center_hz = 16000, .bandwidth_semitones = 36, .gain_db = 15}));
  EXPECT_FALSE(valid(PeakingEqParams{.center_hz = 79, .bandwidth_semitones = 18, .gain_db = 0}));
  EXPECT_FALSE(valid(PeakingEqParams{.center_hz = 1000, .bandwidth_semitones = 37, .gain_db = 0}));
  // NaN compares false with everything, so a check that only looks for values below the minimum or
  // above the maximum would let it pass.
  EXPECT_FALSE(valid(PeakingEqParams{.center_hz = 1000, .bandwidth_semitones = 18, .gain_db = NAN}));
}

TEST(ReverbTest, MixAtMinus96DbLeavesSignalUnchanged) {
  Reverb reverb(kRate);
  reverb.set_params({.in_gain_db = 0, .reverb_mix_db = -96, .reverb_time_ms = 1500, .high_freq_rt_ratio = 0.1f});
  auto tone = StereoTone(440, 0.5, kRate);
  const auto original = tone;
  for (size_t f = 0; f < kRate; f += 512) reverb.process(tone.data() + f * 2, std::min<size_t>(512, kRate - f));
  double worst = 0;
  for (size_t i = 0; i < tone.size(); ++i) worst = std::max(worst, std::fabs(double(tone[i]) - original[i]));
  // At -96 dB the reverb is scaled by about 0.000016, which puts a 0.5 tone near 0.000008, well
  // within this tolerance.
  EXPECT_LT(worst, 1e-4);
}

TEST(ReverbTest, TailLastsAboutTheReverbTimeAndFollowsTheMix) {
  // An impulse: the tail's level 60 dB below its start after roughly reverb_time_ms.
  auto tailLevelDb = [](float mixDb, float timeMs, size_t atFrame) {
    Reverb reverb(kRate);
    reverb.set_params({.in_gain_db = 0, .reverb_mix_db = mixDb, .reverb_time_ms = timeMs, .high_freq_rt_ratio = 0.5f});
    // Three seconds of stereo, so that the latest window, which ends at frame 52920, still fits.
    std::vector<float> buf(size_t(kRate) * 3 * 2, 0.0f);
    buf[0] = buf[1] = 1;
    reverb.process(buf.data(), buf.size() / 2);
    double sum = 0;
    for (size_t i = atFrame * 2; i < atFrame * 2 + 4410 * 2; ++i) sum += buf[i] * buf[i];
    // The window is 4410 frames, or 8820 samples. The tiny addend keeps a silent tail at -300 dB
    // instead of minus infinity, so differences stay finite.
    return 10 * std::log10(sum / 8820 + 1e-30);
  };
  // Starting 0.1 s in keeps the impulse itself, at frame 0, out of the reading.
  const double early = tailLevelDb(0, 1000, 4410);
  const double late = tailLevelDb(0, 1000, 4410 + 44100);
  EXPECT_NEAR(early - late, 60, 15);  // one reverb time later, about 60 dB down
  EXPECT_NEAR(tailLevelDb(-20, 1000, 4410), early - 20, 0.5);
  // With 3000 ms the tail falls only about 20 dB in the second where the 1000 ms one falls 60, so
  // it should be some 40 dB louder here.
  EXPECT_GT(tailLevelDb(0, 3000, 4410 + 44100), late + 20);
}

TEST(ReverbTest, InGainScalesTheWholeSignalAndRangesAreChecked) {
  Reverb reverb(kRate);
  reverb.set_params({.in_gain_db = -6, .reverb_mix_db = -96, .reverb_time_ms = 1000, .high_freq_rt_ratio = 0.001f});
  EXPECT_NEAR(GainDb(reverb, 1000), -6, 0.05);
  EXPECT_TRUE(
      valid(ReverbParams{.in_gain_db = 0, .reverb_mix_db = -96, .reverb_time_ms = 1500, .high_freq_rt_ratio = 0.1f}));
  EXPECT_FALSE(
      valid(ReverbParams{.in_gain_db = 1, .reverb_mix_db = 0, .reverb_time_ms = 1000, .high_freq_rt_ratio = 0.1f}));
  EXPECT_FALSE(
      valid(ReverbParams{.in_gain_db = 0, .reverb_mix_db = 0, .reverb_time_ms = 3001, .high_freq_rt_ratio = 0.1f}));
  // A ratio of exactly 1 is refused, so the upper end of this range is open.
  EXPECT_FALSE(
      valid(ReverbParams{.in_gain_db = 0, .reverb_mix_db = 0, .reverb_time_ms = 1000, .high_freq_rt_ratio = 1}));
}

}  // namespace
}  // namespace quillaudio
