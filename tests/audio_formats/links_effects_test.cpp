// Station links that are PLS or M3U playlists, and the equaliser and reverb effects
// applied to a playing station.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"

using namespace audio_test;
using namespace formats_test;
using namespace test_support;

namespace {

IcecastServer* g_server = nullptr;
ToneSource* g_tone1000 = nullptr;
ToneSource* g_tone100 = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<IcecastServer>();
    g_server = server_.get();
    ToneOptions options;
    options.amplitude = 0.25;  // room for a +6 dB boost
    options.frequencyHz = 1000;
    tone1000_ = std::make_unique<ToneSource>(*server_, "/eq1000.mp3", ToneFormat::Mp3, options);
    options.frequencyHz = 100;
    tone100_ = std::make_unique<ToneSource>(*server_, "/eq100.mp3", ToneFormat::Mp3, options);
    g_tone1000 = tone1000_.get();
    g_tone100 = tone100_.get();
  }
  void TearDown() override {
    tone100_.reset();
    tone1000_.reset();
    server_.reset();
  }

 private:
  std::unique_ptr<IcecastServer> server_;
  std::unique_ptr<ToneSource> tone1000_, tone100_;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Open links, with the playlist option on: the first entry that plays is played.
TEST(StationLinks, PlsAndM3uOpenTheirFirstEntryThatPlays) {
  TempDir folder("quillon-links-");
  HttpFolderServer web(folder.Path());
  const std::string dead = "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/gone";
  const std::string mount = g_tone1000->Url();
  WriteFile(folder.Path() / "station.pls",
            "[playlist]\r\nNumberOfEntries=2\r\nFile1=" + dead + "\r\nTitle1=Dead\r\nFile2=" + mount + "\r\n");
  WriteFile(folder.Path() / "station.m3u", "#EXTM3U\n#EXTINF:-1,Tone\n" + mount + "\n");
  // A stale entry that answers with a web page is passed over.
  WriteFile(folder.Path() / "page.html", "<!DOCTYPE html>\n<html><body>Moved</body></html>\n");
  WriteFile(folder.Path() / "stale.pls", "[playlist]\nFile1=" + web.Url("/page.html") + "\nFile2=" + mount + "\n");
  // No extension and a neutral type: the body tells.
  WriteFile(folder.Path() / "listen", "[playlist]\nFile1=" + mount + "\n");
  ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1));

  for (const char* link : {"/station.pls", "/station.m3u", "/listen", "/stale.pls"}) {
    SCOPED_TRACE(link);
    RecordedOutput output;
    const HSTREAM stream = OpenLikePlayer(web.Url(link));
    ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
    // The station's own answer, not the playlist's.
    const char* http = BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
    ASSERT_NE(http, nullptr);
    bool named = false;
    for (const char* p = http; *p; p += std::strlen(p) + 1) named |= std::string(p) == "icy-name:Quillon Test Tone";
    EXPECT_TRUE(named);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    ASSERT_TRUE(WaitPlaying(stream));
    ASSERT_TRUE(PlayFor(output, 1.2));
    BASS_StreamFree(stream);
    const std::vector<float> mono = Recorded(output);
    const size_t start = FirstSound(mono);
    ASSERT_LT(start, mono.size());
    EXPECT_NEAR(ToneAt(mono, start, 0.2, 0.8), 1000.0, 10.0);
  }
}

struct BadLink {
  const char* name;
  const char* file;
  std::string text;  // "{}" stands for the link's own address, "{dead}" for an address nobody answers
  int error;
};

class BadLinks : public ::testing::TestWithParam<BadLink> {};

// Bad links fail with a clear code, soon.
TEST_P(BadLinks, FailWithClearErrorNeverHang) {
  TempDir folder("quillon-badlinks-");
  HttpFolderServer web(folder.Path());
  const std::string self = web.Url(std::string("/") + GetParam().file);
  const std::string dead = "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/gone";
  std::string text = GetParam().text;
  for (size_t at; (at = text.find("{dead}")) != std::string::npos;) text.replace(at, 6, dead);
  for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, self);
  WriteFile(folder.Path() / GetParam().file, text);
  ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1));
  RecordedOutput output;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenLikePlayer(self), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}

INSTANTIATE_TEST_SUITE_P(
    Links, BadLinks,
    ::testing::Values(BadLink{"IncludesItself", "loop.pls", "[playlist]\nFile1={}\n", BASS_ERROR_FILEFORM},
                      BadLink{"EveryEntryDead", "dead.m3u", "{dead}\n{dead}\n", BASS_ERROR_FILEOPEN},
                      BadLink{"OnlyLocalFiles", "local.m3u", "file:///etc/passwd\nfile:///etc/hostname\n",
                              BASS_ERROR_FILEFORM},
                      BadLink{"EmptyPls", "empty.pls", "[playlist]\nNumberOfEntries=0\n", BASS_ERROR_FILEFORM}),
    [](const auto& info) { return std::string(info.param.name); });

// With the option off, a playlist is no audio.
TEST(StationLinks, OptionOffGivesFileform) {
  TempDir folder("quillon-links-off-");
  HttpFolderServer web(folder.Path());
  WriteFile(folder.Path() / "station.pls", "[playlist]\nFile1=" + g_tone1000->Url() + "\n");
  ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0));
  RecordedOutput output;
  EXPECT_EQ(OpenLikePlayer(web.Url("/station.pls")), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
  ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1));
}

// Level of the sound heard in the second before each of two moments, and the change.
struct LevelChange {
  double before = 0, after = 0, beforeHz = 0, afterHz = 0;
};

// Plays a tone, changes an effect through `change`, and measures the level heard
// before and (once the change has reached the output) after.
template <class Change>
LevelChange MeasureChange(const std::string& url, HSTREAM* streamOut, Change change) {
  RecordedOutput output;
  LevelChange result;
  const HSTREAM stream = OpenLikePlayer(url);
  *streamOut = stream;
  if (!stream) return result;
  change(stream, false);
  BASS_ChannelPlay(stream, FALSE);
  WaitPlaying(stream);
  PlayFor(output, 1.5);
  const size_t before = output.FramesWritten();
  change(stream, true);
  // Effects work before the output buffer: the change is heard within it.
  PlayFor(output, 2.0);
  const size_t after = output.FramesWritten();
  BASS_StreamFree(stream);
  const std::vector<float> mono = Recorded(output);
  result.before = LevelDbAt(mono, before, -1.0, 0.9);
  result.after = LevelDbAt(mono, after, -1.0, 0.9);
  result.beforeHz = ToneAt(mono, before, -1.0, 0.9);
  result.afterHz = ToneAt(mono, after, -1.0, 0.9);
  return result;
}

// The player's equaliser band (18 semitones wide), raised from 0 to +6 dB at 1000 Hz.
auto boost_at1000 = [](HFX* fx) {
  return [fx](HSTREAM stream, bool boost) {
    if (!boost) {
      *fx = BASS_ChannelSetFX(stream, BASS_FX_DX8_PARAMEQ, 1);
      const BASS_DX8_PARAMEQ flat{1000.0f, 18.0f, 0.0f};
      EXPECT_TRUE(BASS_FXSetParameters(*fx, &flat));
      return;
    }
    BASS_DX8_PARAMEQ band{};
    EXPECT_TRUE(BASS_FXGetParameters(*fx, &band));
    band.fGain = 6.0f;
    EXPECT_TRUE(BASS_FXSetParameters(*fx, &band));
  };
};

TEST(Effects, EqualiserBandRaisesItsCentreBy6dbAndLeaves100HzAlone) {
  HFX fx = 0;
  HSTREAM stream = 0;
  const LevelChange at1000 = MeasureChange(g_tone1000->Url(), &stream, boost_at1000(&fx));
  ASSERT_NE(stream, 0u);
  EXPECT_NEAR(at1000.after - at1000.before, 6.0, 0.5) << at1000.before << " dB -> " << at1000.after << " dB";
  EXPECT_NEAR(at1000.afterHz, 1000.0, 10.0);
  // The effect died with its stream.
  BASS_DX8_PARAMEQ band{};
  EXPECT_FALSE(BASS_FXGetParameters(fx, &band));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);

  const LevelChange at100 = MeasureChange(g_tone100->Url(), &stream, boost_at1000(&fx));
  ASSERT_NE(stream, 0u);
  EXPECT_NEAR(at100.after - at100.before, 0.0, 0.5) << at100.before << " dB -> " << at100.after << " dB";
}

// The player's reverb settings (mix -96 dB) leave the sound as it was.
TEST(Effects, ReverbMixedAtMinus96dbLeavesSignalUnchanged) {
  HSTREAM stream = 0;
  const LevelChange change = MeasureChange(g_tone1000->Url(), &stream, [](HSTREAM s, bool add) {
    if (!add) return;
    const HFX reverb = BASS_ChannelSetFX(s, BASS_FX_DX8_REVERB, 1);
    BASS_DX8_REVERB params{};
    EXPECT_TRUE(BASS_FXGetParameters(reverb, &params));
    params.fReverbMix = -96.0f;
    params.fReverbTime = 1500.0f;
    params.fHighFreqRTRatio = 0.1f;
    EXPECT_TRUE(BASS_FXSetParameters(reverb, &params));
  });
  ASSERT_NE(stream, 0u);
  EXPECT_NEAR(change.after - change.before, 0.0, 0.1);
  EXPECT_NEAR(change.afterHz, 1000.0, 10.0);
}

TEST(Effects, HandleZeroFailsWithHandle) {
  EXPECT_EQ(BASS_ChannelSetFX(0, BASS_FX_DX8_PARAMEQ, 1), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  BASS_DX8_REVERB params{};
  EXPECT_FALSE(BASS_FXGetParameters(0, &params));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_FALSE(BASS_FXSetParameters(0, &params));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new Environment);
  return RUN_ALL_TESTS();
}
