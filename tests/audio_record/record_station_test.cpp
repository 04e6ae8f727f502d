// Recording real stations through the library's calls: icecast2 with ICY titles and a
// chained Ogg stream, and a live HLS stream, while their sound plays through SDL's disk
// driver. The files are read back by ffprobe; a full disk ends the recording and the
// sound plays on; freeing the stream closes its file whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/audio_record/record_fixture.h"
#include "tests/audio_record/record_media.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace formats_test;
using namespace record_test;
using namespace test_support;

namespace {

namespace fs = std::filesystem;

// The recording's syncs as the player gets them: counted by the library's dispatcher
// thread, read by the test. Atomics, no lock.
struct RecordSyncs {
  std::atomic<int> files{0};
  std::atomic<int> ends{0};
  static void File(HSYNC, DWORD, DWORD, void* user) { ++static_cast<RecordSyncs*>(user)->files; }
  static void End(HSYNC, DWORD, DWORD, void* user) { ++static_cast<RecordSyncs*>(user)->ends; }
  void Set(HSTREAM stream) {
    BASS_ChannelSetSync(stream, BASS_SYNC_RECORD_FILE, 0, &RecordSyncs::File, this);
    BASS_ChannelSetSync(stream, BASS_SYNC_RECORD_END, 0, &RecordSyncs::End, this);
  }
  bool WaitEnd() {
    return WaitUntil([&] { return ends.load() > 0; }, std::chrono::seconds(20));
  }
};

// Opens and plays url; false (with the test failed) when it does not play.
HSTREAM Play(const std::string& url) {
  const HSTREAM stream = OpenLikePlayer(url);
  EXPECT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  if (!stream) return 0;
  EXPECT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(WaitPlaying(stream));
  return stream;
}

BASS_RECORDINFO InfoOf(HRECORD record) {
  BASS_RECORDINFO info{};
  EXPECT_TRUE(BASS_RecordGetInfo(record, &info));
  return info;
}

// Split by ICY title: a file for the title playing and one for the next, each tagged.
TEST(RecordStations, IcyTitlesSplitTheRecording) {
  ToneSource source(IcecastEnvironment::Server(), "/record.mp3", ToneFormat::Mp3);
  ASSERT_TRUE(IcecastEnvironment::Server().UpdateTitle("/record.mp3", "First Artist - First Song"));
  RecordedOutput output;
  const HSTREAM stream = Play(source.Url());
  ASSERT_NE(stream, 0u);
  // The player records what it shows: a station's first title comes only after its
  // first metadata interval (a file of no title would come before it).
  ASSERT_TRUE(WaitUntil(
      [&] {
        const char* meta = BASS_ChannelGetTags(stream, BASS_TAG_META);
        return meta && std::string(meta).find("First Song") != std::string::npos;
      },
      std::chrono::seconds(10)));
  RecordSyncs syncs;
  syncs.Set(stream);
  TempDir folder;
  const HRECORD record = BASS_ChannelRecord(stream, folder.Path().c_str(), kStation, 0, BASS_RECORD_SPLIT);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(PlayFor(output, 2.0));
  ASSERT_TRUE(IcecastEnvironment::Server().UpdateTitle("/record.mp3", "Second Artist - Second Song"));
  ASSERT_TRUE(WaitUntil([&] { return InfoOf(record).files >= 2; }, std::chrono::seconds(10)));
  ASSERT_TRUE(PlayFor(output, 1.5));
  ASSERT_TRUE(BASS_RecordStop(record));
  ASSERT_TRUE(syncs.WaitEnd());
  EXPECT_EQ(syncs.files.load(), 2);
  const BASS_RECORDINFO info = InfoOf(record);
  EXPECT_FALSE(info.active);
  EXPECT_EQ(info.error, BASS_OK);
  BASS_StreamFree(stream);

  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 2u);
  std::map<std::string, Probed> byTitle;
  for (const auto& file : files) {
    Probed probed = Probe(file.string());
    EXPECT_EQ(probed.errors, "") << file;
    EXPECT_EQ(probed.format, "mp3");
    EXPECT_EQ(probed.tags["trsn"], kStation);
    EXPECT_NE(file.filename().string().find(probed.tags["artist"] + " - " + probed.tags["title"]), std::string::npos);
    byTitle[probed.tags["title"]] = probed;
  }
  EXPECT_GT(byTitle["First Song"].seconds, 1.0);
  EXPECT_GT(byTitle["Second Song"].seconds, 1.0);
}

// Split by chain link: each new Ogg bitstream begins a file that keeps its comments.
TEST(RecordStations, ChainedOggSplitsAtEachLink) {
  TempDir work;
  std::vector<std::string> links;
  for (const char* title : {"Link One", "Link Two", "Link Three"})
    links.push_back(MakeOggTone(work.Path().string(), OggCodec::Vorbis,
                                OggToneSpec{440, 1.5, 0.5, {{"ARTIST", "Chain"}, {"TITLE", title}}}));
  ChainedOggSource source(IcecastEnvironment::Server(), "/record-chain.ogg", OggCodec::Vorbis, std::move(links));
  RecordedOutput output;
  const HSTREAM stream = Play(source.Url());
  ASSERT_NE(stream, 0u);
  TempDir folder;
  const HRECORD record = BASS_ChannelRecord(stream, folder.Path().c_str(), kStation, 0, BASS_RECORD_SPLIT);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(WaitUntil([&] { return InfoOf(record).files >= 3; }, std::chrono::seconds(15)));
  ASSERT_TRUE(BASS_RecordStop(record));
  ASSERT_TRUE(WaitUntil([&] { return !InfoOf(record).active; }, std::chrono::seconds(10)));
  BASS_StreamFree(stream);

  const auto files = FilesIn(folder.Path());
  ASSERT_GE(files.size(), 3u);
  // The files between the first and the last hold a whole link.
  for (size_t i = 1; i + 1 < files.size(); ++i) {
    Probed probed = Probe(files[i].string());
    EXPECT_EQ(probed.errors, "") << files[i];
    EXPECT_EQ(probed.tags["artist"], "Chain");
    EXPECT_NEAR(probed.seconds, 1.5, 0.1) << files[i];
    EXPECT_NE(files[i].filename().string().find("Chain - " + probed.tags["title"] + ".ogg"), std::string::npos);
  }
}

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
                         [](const auto& info) { return std::string(info.param == HlsSegmentType::Fmp4 ? "Fmp4" : "MpegTs"); });

// A full disk ends the recording with WRITE, keeps what it wrote, and the sound goes on.
TEST(RecordStations, AFullDiskEndsTheRecordingAndTheSoundPlaysOn) {
  SmallDisk disk("size=48k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  ToneSource source(IcecastEnvironment::Server(), "/record-full.mp3", ToneFormat::Mp3);
  RecordedOutput output;
  const HSTREAM stream = Play(source.Url());
  ASSERT_NE(stream, 0u);
  RecordSyncs syncs;
  syncs.Set(stream);
  const HRECORD record = BASS_ChannelRecord(stream, disk.path().c_str(), kStation, 0, 0);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(syncs.WaitEnd());
  EXPECT_EQ(InfoOf(record).error, BASS_ERROR_WRITE);
  ASSERT_TRUE(PlayFor(output, 1.0));
  EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD{BASS_ACTIVE_PLAYING});
  BASS_StreamFree(stream);
  const auto files = FilesIn(disk.path());
  ASSERT_EQ(files.size(), 1u);
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_GT(probed.seconds, 2.0);
}

// A station switch frees the stream: its recording writes what came and closes the
// file whole, without a sync (the stream's syncs went with it).
TEST(RecordStations, FreeingTheStreamClosesTheFileWhole) {
  ToneSource source(IcecastEnvironment::Server(), "/record-free.aac", ToneFormat::Aac);
  RecordedOutput output;
  const HSTREAM stream = Play(source.Url());
  ASSERT_NE(stream, 0u);
  TempDir folder;
  const HRECORD record = BASS_ChannelRecord(stream, folder.Path().c_str(), kStation, 0, 0);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(PlayFor(output, 2.0));
  ASSERT_TRUE(BASS_StreamFree(stream));
  BASS_RECORDINFO info{};
  EXPECT_FALSE(BASS_RecordGetInfo(record, &info));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  // The file stops growing once the recording has written what was kept.
  uintmax_t size = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto files = FilesIn(folder.Path());
        if (files.size() != 1) return false;
        const uintmax_t now = fs::file_size(files[0]);
        const bool still = now == size && now > 0;
        size = now;
        return still;
      },
      std::chrono::seconds(10), std::chrono::milliseconds(300)));
  Probed probed = Probe(FilesIn(folder.Path())[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_EQ(probed.format, "aac");
  EXPECT_GT(probed.seconds, 1.5);
}

}  // namespace

int main(int argc, char** argv) { return RunWithIcecast(argc, argv); }
