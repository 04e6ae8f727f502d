// Recording real stations through the library's calls: icecast2 with ICY titles and a
// chained Ogg stream, while their sound plays through SDL's disk driver. The files are
// read back by ffprobe; a full disk ends the recording and the sound plays on; freeing
// the stream closes its file whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/audio_record/record_fixture.h"
#include "tests/audio_record/record_media.h"
#include "tests/audio_record/station_checks.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace formats_test;
using namespace record_test;
using namespace test_support;

namespace {

namespace fs = std::filesystem;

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

// A full disk ends the recording with WRITE, keeps what it wrote, and the sound goes on.
TEST(RecordStations, AFullDiskEndsTheRecordingAndTheSoundPlaysOn) {
  SmallDisk disk("size=48k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  ToneSource source(IcecastEnvironment::Server(), "/record-full.mp3", ToneFormat::Mp3);
  RecordedOutput output;
  const HSTREAM stream = Play(source.Url());
  ASSERT_NE(stream, 0u);
  RecordSyncs syncs;
  syncs.Set(stream);
  const HRECORD record = BASS_ChannelRecord(stream, disk.Path().c_str(), kStation, 0, 0);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(syncs.WaitEnd());
  EXPECT_EQ(InfoOf(record).error, BASS_ERROR_WRITE);
  ASSERT_TRUE(PlayFor(output, 1.0));
  EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD{BASS_ACTIVE_PLAYING});
  BASS_StreamFree(stream);
  const auto files = FilesIn(disk.Path());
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

// A stream opened and never played is not heard, yet its download goes on into its
// time shift (the decoder waiting for room holds up no byte) and it records as it
// comes in: what a recording of one station while another is heard needs.
TEST(RecordStations, AStreamNeverPlayedRecordsWhileAnotherIsHeard) {
  ToneSource heard(IcecastEnvironment::Server(), "/record-heard.mp3", ToneFormat::Mp3);
  ToneOptions high;
  high.frequencyHz = 880;
  ToneSource unheard(IcecastEnvironment::Server(), "/record-unheard.mp3", ToneFormat::Mp3, high);
  RecordedOutput output;
  const HSTREAM playing = Play(heard.Url());
  ASSERT_NE(playing, 0u);
  const HSTREAM stream = OpenLikePlayer(unheard.Url());
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TempDir folder;
  const HRECORD record = BASS_ChannelRecord(stream, folder.Path().c_str(), kStation, 0, 0);
  ASSERT_NE(record, 0u) << "error " << BASS_ErrorGetCode();
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(PlayFor(output, 6.0));
  // Its shift figures count from a live point that only playing sets: 0 kept, though
  // the bytes are there for the recording.
  EXPECT_GT(InfoOf(record).ms, 5000u);
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  ASSERT_TRUE(BASS_RecordStop(record));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_TRUE(WaitUntil([&] { return !InfoOf(record).active; }, std::chrono::seconds(10)));
  BASS_StreamFree(stream);
  BASS_StreamFree(playing);

  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  const Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_NEAR(probed.seconds, seconds, 0.6);
  // Only the station played was heard.
  const std::vector<float> mono = Recorded(output);
  const size_t first = FirstSound(mono);
  ASSERT_LT(first + 44100 * 5, mono.size());
  EXPECT_NEAR(DominantFrequency(Window(mono, first + 44100, 44100 * 4)), 440, 5);
}

}  // namespace

int main(int argc, char** argv) {
  return RunWithIcecast(argc, argv);
}
