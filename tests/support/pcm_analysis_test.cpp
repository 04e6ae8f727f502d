/*
 * Checks the measuring functions against signals whose frequency and level are known beforehand.
 * One parameterised test finds tones with and without noise; the other writes a file in the disk
 * driver's format, reads it back and measures it.
 */
#include "tests/support/pcm_analysis.h"

#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "tests/support/temp_dir.h"

using namespace test_support;

namespace {

struct ToneCase {
  double hz;
  double seconds;
  double noise;  // peak of added white noise
};

void PrintTo(const ToneCase& c, std::ostream* os) {
  *os << c.hz << " Hz, " << c.seconds << " s, noise " << c.noise;
}

class DominantFrequencyTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(DominantFrequencyTest, FindsToneWithinTwoTenthsOfAPercent) {
  const ToneCase c = GetParam();
  auto samples = SineWave(c.hz, 0.5, static_cast<size_t>(c.seconds * 44100));
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> noise(-c.noise, c.noise);
  for (float& s : samples) s += noise(rng);
  EXPECT_NEAR(DominantFrequency(samples), c.hz, c.hz * 0.002);
}

INSTANTIATE_TEST_SUITE_P(Tones, DominantFrequencyTest,
                         ::testing::Values(ToneCase{200, 0.25, 0}, ToneCase{200, 1, 0.05}, ToneCase{440, 0.5, 0},
                                           ToneCase{997.3, 1, 0.1}, ToneCase{1000, 0.3, 0.02},
                                           ToneCase{4999.5, 0.25, 0.05}),
                         [](const auto& info) {
                           const ToneCase& c = info.param;
                           // Test names allow no dot, so 997.3 Hz becomes 997p3Hz. Rounding keeps
                           // a product just under 9973 from losing its last tenth.
                           const int tenths = static_cast<int>(std::lround(c.hz * 10));
                           return std::to_string(tenths / 10) + "p" + std::to_string(tenths % 10) + "Hz_ms" +
                                  std::to_string(static_cast<int>(c.seconds * 1000)) +
                                  (c.noise > 0 ? "_noisy" : "_clean");
                         });

TEST(PcmAnalysisTest, ReadsDiskDriverFileAndMeasuresLevelsAfterSilence) {
  TempDir dir;
  PcmStereo written;
  // A tenth of a second of silence ahead of the tone. The sine itself starts at zero, so the first
  // sample over the threshold comes just after index 4410.
  written.left.assign(4410, 0.0f);
  auto tone = SineWave(1000, 0.5, 44100);
  written.left.insert(written.left.end(), tone.begin(), tone.end());
  written.right = written.left;
  for (float& s : written.right) s *= 0.25f;
  auto bytes = ToS16Interleaved(written);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir.File("out.raw"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  PcmStereo read = ReadDiskAudioFile(dir.File("out.raw"));
  ASSERT_EQ(read.Frames(), written.Frames());
  const size_t start = FirstSound(read.left);
  EXPECT_NEAR(static_cast<double>(start), 4410, 2);
  EXPECT_NEAR(LevelDb(Window(read.left, start, 44100)), DbFromRatio(0.5 / std::sqrt(2.0)), 0.05);
  // The right channel has a quarter of the left's amplitude, a difference of about 12.04 dB.
  EXPECT_NEAR(LevelDb(Window(read.left, start, 44100)) - LevelDb(Window(read.right, start, 44100)), DbFromRatio(4),
              0.05);
  // With no sound in the window the result is its length, not an index into it.
  EXPECT_EQ(FirstSound(Window(read.left, 0, 4410)), 4410u);
  EXPECT_EQ(LevelDb(Window(read.left, 0, 4410)), -200);
}

}  // namespace
