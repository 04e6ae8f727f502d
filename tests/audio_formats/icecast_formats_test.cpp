// AAC, Ogg Opus and Ogg FLAC stations on icecast2, and chained Ogg streams whose
// titles change with each new bitstream.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"

using namespace audio_test;
using namespace formats_test;
using namespace test_support;

namespace {

struct FormatCase {
  const char* name;
  ToneFormat format;
  const char* mount;
};

class FormatTone : public ::testing::TestWithParam<FormatCase> {};

// The tone sent is the tone heard.
TEST_P(FormatTone, ToneHeardIsToneSent) {
  const double kHz = 659.25;
  ToneOptions options;
  options.frequencyHz = kHz;
  ToneSource source(IcecastEnvironment::Server(), GetParam().mount, GetParam().format, options);
  // Ogg pages come about once a second: let icecast gather a burst for a new listener.
  std::this_thread::sleep_for(2s);
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(source.Url());
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  ASSERT_TRUE(PlayFor(output, 2.0));
  BASS_StreamFree(stream);

  const std::vector<float> mono = Recorded(output);
  const size_t start = FirstSound(mono);
  ASSERT_LT(start, mono.size());
  EXPECT_NEAR(ToneAt(mono, start, 0.2, 1.5), kHz, kHz * 0.01);
  EXPECT_GT(LevelDbAt(mono, start, 0.2, 1.5), -12.0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, FormatTone,
                         ::testing::Values(FormatCase{"AacAdts", ToneFormat::Aac, "/tone.aac"},
                                           FormatCase{"OggOpus", ToneFormat::OggOpus, "/tone.opus"},
                                           FormatCase{"OggFlac", ToneFormat::OggFlac, "/tone.flac.ogg"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChainCase {
  const char* name;
  OggCodec codec;
};

class ChainedOgg : public ::testing::TestWithParam<ChainCase> {};

// Each new bitstream fires OGG_CHANGE when its sound is heard, its comments (and
// only its own) are the OGG tag, as sent, and the sound goes on without a gap.
TEST_P(ChainedOgg, TitleChangesWhenNewBitstreamIsHeard) {
  TempDir folder("quillon-chain-");
  OggToneSpec first{440, 3, 0.5, {{"TITLE", "First"}, {"artist", "Band"}}};
  OggToneSpec second{660, 3, 0.5, {{"title", "Second Song"}, {"Artist", "Mixed Case"}}};
  std::vector<std::string> links = {MakeOggTone(folder.Path().string(), GetParam().codec, first),
                                    MakeOggTone(folder.Path().string(), GetParam().codec, second)};
  ChainedOggSource source(IcecastEnvironment::Server(), std::string("/chain-") + GetParam().name + ".ogg",
                          GetParam().codec, std::move(links));
  std::this_thread::sleep_for(1s);
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(source.Url());
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, BASS_SYNC_OGG_CHANGE);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  // The bitstream joined, then two changes.
  ASSERT_TRUE(syncs.WaitCount(BASS_SYNC_OGG_CHANGE, 3, 25s));
  ASSERT_TRUE(PlayFor(output, 0.8));
  BASS_StreamFree(stream);

  const std::vector<float> mono = Recorded(output);
  const std::vector<TagSync> changes = syncs.Of(BASS_SYNC_OGG_CHANGE);
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE("change " + std::to_string(i));
    const std::vector<std::string> lines = TagLines(changes[i].tag);
    std::string joined;
    for (const std::string& line : lines) joined += line + " | ";
    SCOPED_TRACE("OGG tag: " + joined);
    auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const bool isFirst = has("TITLE=First");
    if (isFirst) {
      EXPECT_TRUE(has("artist=Band"));
    } else {
      EXPECT_TRUE(has("title=Second Song"));
      EXPECT_TRUE(has("Artist=Mixed Case"));
    }
    // Only this bitstream's comments, never those of earlier links.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("TITLE=") || l.starts_with("title="); }),
              1);
    if (i == 0) continue;
    const double now = isFirst ? 440 : 660, before = isFirst ? 660 : 440;
    EXPECT_NEAR(ToneAt(mono, changes[i].framesHeard, 0.2, 0.4), now, now * 0.01);
    EXPECT_NEAR(ToneAt(mono, changes[i].framesHeard, -0.8, 0.4), before, before * 0.01);
    // No gap where one bitstream follows the other.
    for (double at = -0.5; at < 0.5; at += 0.02)
      ASSERT_GT(LevelDbAt(mono, changes[i].framesHeard, at, 0.02), -20.0) << "silence at " << at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Codecs, ChainedOgg,
                         ::testing::Values(ChainCase{"Vorbis", OggCodec::Vorbis}, ChainCase{"Opus", OggCodec::Opus},
                                           ChainCase{"Flac", OggCodec::Flac}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  return RunWithIcecast(argc, argv);
}
