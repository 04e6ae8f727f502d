// HLS stations: a live stream written by ffmpeg's HLS muxer (MPEG-TS and fMP4) with
// titled "#EXTINF:" lines, served over HTTP; and playlists that must not play.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"

using namespace audio_test;
using namespace formats_test;
using namespace test_support;

namespace {

std::string TitleOf(long sequence) {
  return "Band - Song, part " + std::to_string(sequence);
}

// The sequence number at the end of a title made by TitleOf; -1 when there is none.
long SequenceOf(const std::string& extinf) {
  const size_t digits = extinf.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == extinf.size()) return -1;
  return std::stol(extinf.substr(digits + 1));
}

// The recording with the silences of reported stalls (STALL 0 to STALL 1) cut out, and
// a recording position mapped into it: on a busy machine a live source can run dry, and
// the audio of a segment then continues after the gap.
class HeardSound {
 public:
  HeardSound(const std::vector<float>& recorded, const std::vector<TagSync>& stalls) {
    size_t from = 0;
    for (size_t i = 0; i < stalls.size(); ++i) {
      if (stalls[i].data != 0) continue;
      const size_t stall = std::min(stalls[i].framesHeard, recorded.size());
      size_t resume = recorded.size();
      for (size_t j = i + 1; j < stalls.size(); ++j)
        if (stalls[j].data == 1) {
          resume = std::min(std::max(stalls[j].framesHeard, stall), recorded.size());
          break;
        }
      if (stall < from) continue;
      mono_.insert(mono_.end(), recorded.begin() + static_cast<long>(from),
                   recorded.begin() + static_cast<long>(stall));
      cuts_.push_back({stall, resume});
      from = resume;
    }
    if (from < recorded.size()) mono_.insert(mono_.end(), recorded.begin() + static_cast<long>(from), recorded.end());
  }
  const std::vector<float>& Mono() const { return mono_; }
  size_t Map(size_t recorded) const {
    size_t removed = 0;
    for (const auto& [stall, resume] : cuts_) {
      if (recorded <= stall) break;
      removed += std::min(recorded, resume) - stall;
    }
    return recorded - removed;
  }

 private:
  std::vector<float> mono_;
  std::vector<std::pair<size_t, size_t>> cuts_;
};

struct LiveCase {
  const char* name;
  HlsSegmentType type;
};

class LiveHls : public ::testing::TestWithParam<LiveCase> {};

// Each segment fires HLS_SEGMENT once, when its sound is heard, and its EXTINF text
// is the tag at that moment; the tone heard is the segment's own. Every segment that
// was heard to its end (a later one followed) is checked.
TEST_P(LiveHls, EverySegmentHeardWithItsExtinf) {
  TempDir folder("quillon-hls-");
  HlsToneOptions options;
  options.frequencyHz = 440;
  options.frequencyStepHz = 55;
  options.segmentType = GetParam().type;
  options.title = TitleOf;
  HlsToneWriter writer(folder.Path(), options);
  HttpFolderServer web(folder.Path());
  ASSERT_TRUE(writer.WaitForSequence(3, 20s));
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(web.Url(writer.PlaylistPath()));
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, BASS_SYNC_HLS_SEGMENT);
  syncs.Set(stream, BASS_SYNC_STALL);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(syncs.WaitCount(BASS_SYNC_HLS_SEGMENT, 6, 40s));
  ASSERT_TRUE(PlayFor(output, 0.2));  // the file written catches up with the device
  BASS_StreamFree(stream);

  const HeardSound heard(Recorded(output), syncs.Of(BASS_SYNC_STALL));
  std::vector<TagSync> segments = syncs.Of(BASS_SYNC_HLS_SEGMENT);
  segments.pop_back();  // only partly heard
  ASSERT_GE(segments.size(), 5u);
  long previous = -1;
  for (const TagSync& segment : segments) {
    SCOPED_TRACE(segment.tag);
    const size_t comma = segment.tag.find(',');
    ASSERT_NE(comma, std::string::npos);
    EXPECT_GT(std::stod(segment.tag.substr(0, comma)), 0.5);  // the duration comes first
    const long sequence = SequenceOf(segment.tag);
    EXPECT_EQ(segment.tag.substr(comma + 1), TitleOf(sequence));
    if (previous >= 0) {
      EXPECT_EQ(sequence, previous + 1) << "one sync per segment, in order";
    }
    previous = sequence;
    const double tone = writer.FrequencyOf(sequence);
    EXPECT_NEAR(ToneAt(heard.Mono(), heard.Map(segment.framesHeard), 0.15, 0.5), tone, tone * 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Segments, LiveHls,
                         ::testing::Values(LiveCase{"MpegTs", HlsSegmentType::MpegTs},
                                           LiveCase{"Fmp4", HlsSegmentType::Fmp4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A live playlist that stops growing: the sound stalls, and after the reloads bring
// nothing new the stream ends.
TEST(LiveHlsEnd, PlaylistThatStopsGrowingStallsThenEnds) {
  TempDir folder("quillon-hls-end-");
  HlsToneWriter writer(folder.Path());
  HttpFolderServer web(folder.Path());
  ASSERT_TRUE(writer.WaitForSequence(2, 20s));
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(web.Url(writer.PlaylistPath()));
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  writer.Pause();
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 20s, 0));
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 30s));
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  writer.Resume();
}

struct BadCase {
  const char* name;
  std::string playlist;  // "{}" stands for the playlist's own address
  int error;
};

class BadHls : public ::testing::TestWithParam<BadCase> {};

std::string HugePlaylist() {
  std::string text = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
  while (text.size() < (5u << 20)) text += "#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00.000Z\n";
  return text;
}

// A clear error code, soon; never a hang.
TEST_P(BadHls, FailsWithClearErrorNeverHangs) {
  TempDir folder("quillon-hls-bad-");
  HttpFolderServer web(folder.Path());
  std::string text = GetParam().playlist;
  const std::string self = web.Url("/bad.m3u8");
  for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, self);
  std::ofstream(folder.Path() / "bad.m3u8", std::ios::binary) << text;
  RecordedOutput output;

  const auto start = std::chrono::steady_clock::now();
  const HSTREAM stream = OpenLikePlayer(self);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error);
  EXPECT_LT(took, 20s);
  BASS_StreamFree(stream);
}

const std::string kMedia = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n";

INSTANTIATE_TEST_SUITE_P(
    Playlists, BadHls,
    ::testing::Values(
        BadCase{"FileSegments", kMedia + "#EXTINF:1.0,A\nfile:///etc/passwd\n#EXTINF:1.0,B\nfile:///etc/hostname\n",
                BASS_ERROR_FILEOPEN},
        BadCase{"MasterIncludesItself", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\n{}\n", BASS_ERROR_FILEFORM},
        BadCase{"MediaListsItself", kMedia + "#EXTINF:1.0,A\n{}\n#EXTINF:1.0,B\n{}\n#EXT-X-ENDLIST\n",
                BASS_ERROR_FILEFORM},
        BadCase{"MissingSegments", kMedia + "#EXTINF:1.0,A\nnone0.ts\n#EXTINF:1.0,B\nnone1.ts\n", BASS_ERROR_FILEOPEN},
        BadCase{"OnlyUndecodableVariant", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"ec-3\"\nx.m3u8\n",
                BASS_ERROR_FILEFORM},
        BadCase{"HugePlaylist", HugePlaylist(), BASS_ERROR_FILEFORM}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!LoadPlugins()) return 1;
  return RUN_ALL_TESTS();
}
