// A move back in the time shift, for the containers whose resync needs more than a
// frame: chained Ogg (the header pages of the link in force go to the decoder again
// before pages from its middle) and HLS (segments, fMP4 with its initialisation
// section). Each link or segment carries its own pitch and title: after the move the
// title sync names an earlier one, and the sound is that one's pitch.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/ogg_tone.h"

using namespace formats_test;
using namespace std::chrono_literals;
using audio_test::RecordedOutput;

namespace {

enum class Station { OggVorbis, OggOpus, HlsMpegTs, HlsFmp4 };

struct MoveCase {
  const char* name;
  Station station;
};

constexpr int kLinks = 8;
constexpr double kLinkSeconds = 2;
double LinkPitch(long link) {
  return 400 + 90.0 * static_cast<double>(link % kLinks);
}

// The link a tag names: "TITLE=Link N" among Ogg comments, "...,Segment N" for HLS.
long Numbered(const std::string& tag, const std::string& word) {
  const size_t at = tag.find(word + " ");
  return at == std::string::npos ? -1 : std::stol(tag.substr(at + word.size() + 1));
}

class ShiftMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ShiftMove, GoesBackToAnEarlierLinkWithItsTitleAndSound) {
  const Station station = GetParam().station;
  const bool ogg = station == Station::OggVorbis || station == Station::OggOpus;
  test_support::TempDir folder("quillon-shift-move-");
  std::unique_ptr<test_support::ChainedOggSource> chain;
  std::unique_ptr<test_support::HlsToneWriter> hls;
  std::unique_ptr<test_support::HttpFolderServer> web;
  std::string url;
  if (ogg) {
    const auto codec = station == Station::OggVorbis ? test_support::OggCodec::Vorbis : test_support::OggCodec::Opus;
    std::vector<std::string> links;
    for (long k = 0; k < kLinks; ++k)
      links.push_back(test_support::MakeOggTone(
          folder.Path().string(), codec, {LinkPitch(k), kLinkSeconds, 0.5, {{"TITLE", "Link " + std::to_string(k)}}}));
    chain = std::make_unique<test_support::ChainedOggSource>(
        IcecastEnvironment::Server(), std::string("/move-") + GetParam().name + ".ogg", codec, std::move(links));
    url = chain->Url();
  } else {
    test_support::HlsToneOptions options;
    options.frequencyHz = 400;
    options.frequencyStepHz = 90;
    options.segmentType =
        station == Station::HlsFmp4 ? test_support::HlsSegmentType::Fmp4 : test_support::HlsSegmentType::MpegTs;
    options.title = [](long sequence) { return "Segment " + std::to_string(sequence); };
    hls = std::make_unique<test_support::HlsToneWriter>(folder.Path() / "hls", options);
    web = std::make_unique<test_support::HttpFolderServer>(folder.Path() / "hls");
    ASSERT_TRUE(hls->WaitForSequence(2, 20s));
    url = web->Url(hls->PlaylistPath());
  }
  const DWORD titleSync = ogg ? BASS_SYNC_OGG_CHANGE : BASS_SYNC_HLS_SEGMENT;
  const std::string word = ogg ? "Link" : "Segment";
  auto pitchOf = [&](long n) { return ogg ? LinkPitch(n) : hls->FrequencyOf(n); };

  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(url);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, titleSync);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(PlayFor(output, 6.5));

  BASS_SHIFTINFO info{};
  ASSERT_TRUE(BASS_ChannelGetShift(stream, &info));
  const size_t movedAt = output.FramesWritten();
  ASSERT_TRUE(BASS_ChannelSetShift(stream, info.behind_ms + 3000));
  ASSERT_TRUE(PlayFor(output, 1.5));
  // Split by where each title was heard, not by when it was read: a segment may begin
  // between the last look before the move and the move itself. A title of the link
  // after the one heard, due just before the move, may still come just after it: 3 s
  // back never reaches that link, so it is not the title of what is heard there.
  const std::vector<TagSync> syncsHeard = syncs.Of(titleSync);
  const auto moved = std::find_if(syncsHeard.begin(), syncsHeard.end(),
                                  [&](const TagSync& sync) { return sync.framesHeard >= movedAt; });
  ASSERT_GE(moved - syncsHeard.begin(), 2) << "fewer than two titles before the move";
  const long heard = Numbered((moved - 1)->tag, word);
  ASSERT_GE(heard, 0) << (moved - 1)->tag;
  const auto backThere =
      std::find_if(moved, syncsHeard.end(), [&](const TagSync& sync) { return Numbered(sync.tag, word) <= heard; });
  ASSERT_NE(backThere, syncsHeard.end()) << "no title sync for what is heard after the move";
  const TagSync& again = *backThere;
  const long back = Numbered(again.tag, word);
  SCOPED_TRACE(again.tag);
  // 3 s back from somewhere in link `heard`: one or two links of 2 s, two to four segments of 1 s.
  EXPECT_LT(back, heard);
  EXPECT_GE(back, heard - (ogg ? 2 : 4));
  EXPECT_LT(again.framesHeard - movedAt, 44100u / 2) << "the title comes with the sound";
  const std::vector<float> mono = Recorded(output);
  EXPECT_NEAR(ToneAt(mono, movedAt, 0.3, 0.25), pitchOf(back), pitchOf(back) * 0.01);
  BASS_StreamFree(stream);
}

INSTANTIATE_TEST_SUITE_P(Stations, ShiftMove,
                         ::testing::Values(MoveCase{"OggVorbis", Station::OggVorbis},
                                           MoveCase{"OggOpus", Station::OggOpus},
                                           MoveCase{"HlsMpegTs", Station::HlsMpegTs},
                                           MoveCase{"HlsFmp4", Station::HlsFmp4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  return RunWithIcecast(argc, argv);
}
