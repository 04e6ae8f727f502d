// Recording a live HLS station (ffmpeg's HLS muxer, served over HTTP) through the
// library's calls while it plays through SDL's disk driver: its segments remuxed into
// ADTS files that ffprobe reads.

#include <gtest/gtest.h>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/audio_record/record_fixture.h"
#include "tests/audio_record/record_media.h"
#include "tests/audio_record/station_checks.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/temp_dir.h"

using namespace audio_test;
using namespace formats_test;
using namespace record_test;
using namespace test_support;

namespace {

// HLS: the segments (MPEG-TS, or fMP4 after their initialisation section) remuxed
// into ADTS, saved from the title's start.
class RecordHls : public ::testing::TestWithParam<HlsSegmentType> {};

TEST_P(RecordHls, RecordsAsAdtsFromTheTitlesStart) {
  TempDir hls;
  HlsToneOptions options;
  options.segmentType = GetParam();
  options.title = [](long sequence) { return "Part - " + std::to_string(sequence / 3); };
  HlsToneWriter writer(hls.Path(), options);
  HttpFolderServer web(hls.Path());
  RecordedOutput output;
  const HSTREAM stream = Play(web.Url(writer.PlaylistPath()));
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(PlayFor(output, 3.0));
  RecordSyncs syncs;
  syncs.Set(stream);
  TempDir folder;
  const HRECORD record = BASS_ChannelRecord(stream, folder.Path().c_str(), kStation, 0,
                                            BASS_RECORD_SAVE | BASS_RECORD_FROM_TITLE | BASS_RECORD_SPLIT);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(syncs.WaitEnd());
  EXPECT_EQ(InfoOf(record).error, BASS_OK);
  BASS_StreamFree(stream);
  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".aac");
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_EQ(probed.format, "aac");
  EXPECT_EQ(probed.tags["artist"], "Part");
  EXPECT_GT(probed.seconds, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Segments, RecordHls, ::testing::Values(HlsSegmentType::MpegTs, HlsSegmentType::Fmp4),
                         [](const auto& info) {
                           return std::string(info.param == HlsSegmentType::Fmp4 ? "Fmp4" : "MpegTs");
                         });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!LoadPlugins()) return 1;
  return RUN_ALL_TESTS();
}
