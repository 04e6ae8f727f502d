// Each station's loudness kept across runs: read back as written, the most recent
// first, a line that does not read left out, and a folder that takes no file said so.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "player/playback/station_loudness.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode keeps the line ends as they are on disk, so the exact bytes are compared.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StationLoudness, IsKeptAcrossRunsMostRecentFirst) {
  const test_support::TempDir dir("loudness-memory-");
  const auto file = dir.Path() / playback::kStationLoudnessFileName;
  // A line that reads is a loudness, a tab and an address. Three of the five do not: one has no
  // tab, one has "-x" for its number, and one is a tab alone.
  std::ofstream(file) << "-9.5\thttp://loud.test/\nnot a line\n-x\thttp://bad.test/\n\t\n-27.25\thttp://quiet.test/\n";
  playback::StationLoudness memory(file);
  EXPECT_EQ(memory.loudnessOf(QStringLiteral("http://loud.test/")), -9.5f);
  EXPECT_EQ(memory.loudnessOf(QStringLiteral("http://quiet.test/")), -27.25f);
  EXPECT_FALSE(memory.loudnessOf(QStringLiteral("http://bad.test/")));
  // The result is the failure's text, so no value means that nothing went wrong.
  EXPECT_FALSE(memory.save()) << "nothing changed, nothing written";
  // Remembering a known station again moves it to the front with its new value, and the next one
  // goes before it: new, quiet, loud. One decimal is written, so -26.04 becomes -26.0.
  memory.remember(QStringLiteral("http://quiet.test/"), -26.04f);
  memory.remember(QStringLiteral("http://new.test/"), -14);
  EXPECT_FALSE(memory.save());
  EXPECT_EQ(ReadAll(file), "-14.0\thttp://new.test/\n-26.0\thttp://quiet.test/\n-9.5\thttp://loud.test/\n");
  EXPECT_EQ(playback::StationLoudness(file).loudnessOf(QStringLiteral("http://new.test/")), -14.0f);
}

TEST(StationLoudness, KeepsTheMostRecentStationsOnly) {
  const test_support::TempDir dir("loudness-memory-");
  playback::StationLoudness memory(dir.Path() / "l.txt");
  // Counting up to and including the limit remembers one station too many, so s0, the oldest, has
  // to go.
  for (std::size_t i = 0; i <= playback::StationLoudness::kMostStations; ++i) {
    memory.remember(QStringLiteral("http://s%1.test/").arg(i), -20);
  }
  EXPECT_FALSE(memory.loudnessOf(QStringLiteral("http://s0.test/")));
  EXPECT_TRUE(memory.loudnessOf(QStringLiteral("http://s1.test/")));
}

TEST(StationLoudness, AFileThatCannotBeWrittenIsSaid) {
  const test_support::TempDir dir("loudness-memory-");
  playback::StationLoudness memory(dir.Path() / "missing folder" / "l.txt");
  // Gives save() something to write; without a change the missing folder would not be noticed.
  memory.remember(QStringLiteral("http://a.test/"), -20);
  const std::optional<QString> failure = memory.save();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->startsWith(QStringLiteral("Unable to write to "))) << failure->toStdString();
}

TEST(StationLoudness, TheGainTowardsTheTargetStaysWithinTheLevellingsRange) {
  // The gain is target minus loudness: -18 - (-8) = -10. The last two cases meet the limits: 32
  // becomes 12, and -28 becomes -20.
  EXPECT_FLOAT_EQ(playback::GainTowards(-18, -8), -10);
  EXPECT_FLOAT_EQ(playback::GainTowards(-18, -28), 10);
  EXPECT_FLOAT_EQ(playback::GainTowards(-18, -50), 12);
  EXPECT_FLOAT_EQ(playback::GainTowards(-18, 10), -20);
}

}  // namespace
