// The test servers themselves: icecast2 fed by ffmpeg answers like a real station.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace test_support;
using namespace std::chrono_literals;

namespace {

// ICY metadata blocks of a body fetched with "Icy-MetaData: 1".
std::vector<std::string> MetadataBlocks(const std::string& body, size_t metaint) {
  // A length byte follows every metaint audio bytes and counts units of 16. With metaint 16000 and
  // a length byte of 2, the block holds 32 bytes and the next length byte is at 32033. Zero means
  // no block here, and a block cut off at the end of the body is left out. metaint must be above
  // zero, or audio would be read as lengths.
  std::vector<std::string> blocks;
  size_t at = metaint;
  while (at < body.size()) {
    const size_t len = static_cast<unsigned char>(body[at]) * 16u;
    if (len > 0 && at + 1 + len <= body.size()) blocks.push_back(body.substr(at + 1, len));
    at += 1 + len + metaint;
  }
  return blocks;
}

// Decodes an audio body with ffmpeg into the disk driver's format and reads it back.
PcmStereo Decode(const TempDir& dir, const std::string& body, const std::string& name) {
  // The name must be unique within dir, as the input, the raw output and the log are all named
  // after it.
  const std::string in = dir.File(name), out = dir.File(name + ".raw");
  std::ofstream(in, std::ios::binary).write(body.data(), static_cast<std::streamsize>(body.size()));
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. If
  // ffmpeg leaves no output file, the read below throws.
  EXPECT_TRUE(RunToCompletion(
      {"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", in, "-f", "s16le", "-ac", "2", "-ar", "44100", out},
      dir.File(name + ".log")));
  return ReadDiskAudioFile(out);
}

// One icecast serves a whole suite, while each test gets its own folder. The server outlives the
// single tests, so each test feeds a mount name of its own.
class ServersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<IcecastServer>(); }
  static void TearDownTestSuite() { server_.reset(); }
  static std::unique_ptr<IcecastServer> server_;
  TempDir dir_;
};
// ToneFormatsTest inherits this pointer as well. GoogleTest runs the set-up and tear-down once for
// each suite, so that suite gets a fresh server.
std::unique_ptr<IcecastServer> ServersTest::server_;

TEST_F(ServersTest, Mp3MountSendsIcyHeadersAndUtf8TitleUpdates) {
  ToneOptions options;
  options.iceName = "Tone Ä";
  ToneSource source(*server_, "/tone.mp3", ToneFormat::Mp3, options);
  const std::string title = "Grüße – 東京";
  // The title is set before the listener connects, and the test stops here if the server does not
  // take it.
  ASSERT_TRUE(server_->UpdateTitle("/tone.mp3", title));

  HttpReply r = HttpGet(server_->Port(), "/tone.mp3", {"Icy-MetaData: 1"}, 100000, 5s);
  ASSERT_EQ(r.StatusCode(), 200) << r.statusLine;
  EXPECT_EQ(r.Header("Content-Type"), "audio/mpeg");
  EXPECT_EQ(r.Header("icy-name"), "Tone Ä");
  EXPECT_EQ(r.Header("icy-br"), "128");
  // atoi gives 0 for text that is not a number, so the assertion below also stops the test before
  // a useless interval reaches MetadataBlocks.
  const int metaint = std::atoi(r.Header("icy-metaint").c_str());
  ASSERT_GT(metaint, 0);
  bool seen = false;
  // One matching block is enough. The search includes the quotes and semicolon, so a shortened
  // title does not pass, and it ignores whatever padding fills the block.
  for (const auto& block : MetadataBlocks(r.body, static_cast<size_t>(metaint)))
    seen = seen || block.find("StreamTitle='" + title + "';") != std::string::npos;
  EXPECT_TRUE(seen) << "title not in the stream";
}

TEST_F(ServersTest, PausedSourceSendsNothingUntilResumed) {
  ToneSource source(*server_, "/pause.mp3", ToneFormat::Mp3);
  source.Pause();
  // Gives data already on its way time to reach the server before the paused mount is measured.
  std::this_thread::sleep_for(300ms);
  HttpReply paused = HttpGet(server_->Port(), "/pause.mp3", {}, 1 << 20, 1500ms);
  source.Resume();
  HttpReply resumed = HttpGet(server_->Port(), "/pause.mp3", {}, 1 << 20, 1500ms);
  // The burst a new listener gets is all a paused source yields; a live one adds
  // about 16 KB per second at 128 kbit/s.
  EXPECT_GT(resumed.body.size(), paused.body.size() + 10000);
  source.Stop();
  // The server drops the mount some time after the source has gone, so this is polled rather than
  // checked once.
  EXPECT_TRUE(WaitUntil([&] { return !server_->MountLive("/pause.mp3"); }, 5s));
}

// Each format has a frequency of its own, so sound from another mount would not pass for it. The
// mount without its slash also serves as file name and test name.
struct FormatCase {
  ToneFormat format;
  const char* mount;
  const char* contentType;
  double hz;
};

class ToneFormatsTest : public ServersTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ToneFormatsTest, MountCarriesTheToneSent) {
  const FormatCase c = GetParam();
  ToneOptions options;
  options.frequencyHz = c.hz;
  ToneSource source(*server_, c.mount, c.format, options);
  HttpReply r = HttpGet(server_->Port(), c.mount, {}, 1 << 22, 2500ms);
  ASSERT_EQ(r.StatusCode(), 200) << r.statusLine;
  EXPECT_EQ(r.Header("Content-Type"), c.contentType);
  EXPECT_EQ(r.Header("icy-br"), "128");
  PcmStereo pcm = Decode(dir_, r.body, c.mount + 1);
  // Half a second of sound at least, or the measurements below would have too little to work on;
  // Window shortens itself rather than reading past the end.
  ASSERT_GT(pcm.Frames(), 44100u / 2) << source.Log();
  const auto mono = pcm.Mono();
  // Skips a tenth of a second after the onset, where a decoder joining mid-stream may not have
  // settled.
  const size_t start = FirstSound(mono) + 4410;
  EXPECT_NEAR(DominantFrequency(Window(mono, start, 22050)), c.hz, c.hz * 0.002);
  // The options leave the amplitude alone, so this also relies on a default of 0.5, about -9 dB.
  // The tolerance of 1 dB leaves room for lossy codecs.
  EXPECT_NEAR(LevelDb(Window(mono, start, 22050)), DbFromRatio(0.5 / std::sqrt(2.0)), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ToneFormatsTest,
                         ::testing::Values(FormatCase{ToneFormat::Mp3, "/f.mp3", "audio/mpeg", 440},
                                           FormatCase{ToneFormat::OggVorbis, "/f.ogg", "application/ogg", 660},
                                           FormatCase{ToneFormat::Aac, "/f.aac", "audio/aac", 880},
                                           FormatCase{ToneFormat::OggOpus, "/f.opus", "audio/ogg", 1000},
                                           FormatCase{ToneFormat::OggFlac, "/f.flac.ogg", "audio/ogg", 1500}),
                         [](const auto& info) {
                           std::string name;
                           // Test names take only letters, digits and underscores: /f.flac.ogg
                           // becomes f_flac_ogg. The cast is there because isalnum is undefined
                           // for negative values other than EOF.
                           for (const char* c = info.param.mount + 1; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST_F(ServersTest, ChainedOggSourceSendsEachLinkWithItsComments) {
  // The keys differ in case between the links, and the searches below expect each spelling to come
  // through unchanged.
  OggToneSpec first{
      .frequencyHz = 500, .seconds = 1.5, .amplitude = 0.5, .comments = {{"TITLE", "First"}, {"Artist", "Ä"}}};
  OggToneSpec second{.frequencyHz = 700, .seconds = 1.5, .amplitude = 0.5, .comments = {{"title", "Second"}}};
  std::vector<std::string> links = {MakeOggTone(dir_.Path().string(), OggCodec::Vorbis, first),
                                    MakeOggTone(dir_.Path().string(), OggCodec::Vorbis, second)};
  ChainedOggSource source(*server_, "/chain.ogg", OggCodec::Vorbis, links);
  // Two links of 1.5 s last 3 s, so 3.5 s of listening covers the change from one to the other.
  HttpReply r = HttpGet(server_->Port(), "/chain.ogg", {}, 1 << 22, 3500ms);
  ASSERT_EQ(r.StatusCode(), 200) << r.statusLine;
  EXPECT_NE(r.body.find("TITLE=First"), std::string::npos);
  EXPECT_NE(r.body.find("Artist=Ä"), std::string::npos);
  EXPECT_NE(r.body.find("title=Second"), std::string::npos);
  size_t bos = 0;
  // Flag 2 marks the first page of a logical bitstream, and each Vorbis link has one. The count
  // may go above two because the chain loops.
  for (const OggPage& page : SplitOggPages(r.body)) bos += (page.headerType & 2) ? 1 : 0;
  EXPECT_GE(bos, 2u);
}

class HlsWriterTest : public ::testing::TestWithParam<HlsSegmentType> {};

TEST_P(HlsWriterTest, ServesLivePlaylistWithTitledSegmentsOfStepTones) {
  TempDir dir;
  HlsToneOptions options;
  // Neighbouring segments are to be 100 Hz apart, so the 2 Hz tolerance at the end tells segment 1
  // from the ones beside it.
  options.frequencyHz = 400;
  options.frequencyStepHz = 100;
  options.segmentType = GetParam();
  HlsToneWriter writer(dir.Path() / "hls", options);
  HttpFolderServer http(dir.Path() / "hls");
  ASSERT_TRUE(writer.WaitForSequence(2, 10s)) << writer.Log();

  HttpReply list = HttpGet(http.Port(), writer.PlaylistPath());
  ASSERT_EQ(list.StatusCode(), 200);
  EXPECT_NE(list.body.find("#EXT-X-TARGETDURATION:"), std::string::npos) << list.body;
  EXPECT_NE(list.body.find(",Segment 1\n"), std::string::npos) << list.body;
  const bool fmp4 = GetParam() == HlsSegmentType::Fmp4;
  // Compares two booleans, so it fails both when an fMP4 playlist lacks the map and when a TS
  // playlist has one.
  EXPECT_EQ(list.body.find("#EXT-X-MAP:URI=\"init.mp4\"") != std::string::npos, fmp4) << list.body;

  // Segment 1 plays the tone of segment 1.
  std::string bytes;
  // An fMP4 segment cannot be decoded alone: the track set-up is in init.mp4, which must come
  // first in the joined bytes.
  if (fmp4) bytes = HttpGet(http.Port(), "/init.mp4").body;
  bytes += HttpGet(http.Port(), fmp4 ? "/seg00001.m4s" : "/seg00001.ts").body;
  PcmStereo pcm = Decode(dir, bytes, fmp4 ? "seg.mp4" : "seg.ts");
  ASSERT_GT(pcm.Frames(), 30000u);
  // Leaves out the first 4000 frames, about 0.09 s, so that the start of the segment does not blur
  // the measurement.
  EXPECT_NEAR(DominantFrequency(Window(pcm.left, 4000, 30000)), writer.FrequencyOf(1), 2);
}

INSTANTIATE_TEST_SUITE_P(SegmentTypes, HlsWriterTest, ::testing::Values(HlsSegmentType::MpegTs, HlsSegmentType::Fmp4),
                         [](const auto& info) { return info.param == HlsSegmentType::Fmp4 ? "fmp4" : "ts"; });

}  // namespace
