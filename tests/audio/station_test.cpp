// Real stations: icecast2 on 127.0.0.1 fed by ffmpeg, played through SDL's disk
// driver, the sound read back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/icecast_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace test_support;

namespace {

IcecastServer* g_server = nullptr;

class StationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<IcecastServer>();
    g_server = server_.get();
  }
  void TearDown() override {
    g_server = nullptr;
    server_.reset();
  }

 private:
  std::unique_ptr<IcecastServer> server_;
};

struct HeaderLog {
  std::mutex mutex;
  std::vector<std::string> lines;
  int calls = 0;
  static void Proc(const void* buffer, DWORD length, void* user) {
    if (!buffer || length != 0) return;
    auto* log = static_cast<HeaderLog*>(user);
    std::lock_guard lock(log->mutex);
    ++log->calls;
    for (const char* p = static_cast<const char*>(buffer); *p; p += std::strlen(p) + 1) log->lines.emplace_back(p);
  }
};

std::vector<std::string> Lines(const char* block) {
  std::vector<std::string> out;
  for (const char* p = block; p && *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

constexpr DWORD kPlayerFlags = BASS_UNICODE | BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE;

std::u16string Utf16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Frames of the recording around a moment given as frames written at that moment.
std::span<const float> Around(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds) {
  const long begin = static_cast<long>(at) + static_cast<long>(fromSeconds * 44100);
  return Window(mono, static_cast<size_t>(std::max(0L, begin)), static_cast<size_t>(seconds * 44100));
}

}  // namespace

// The tone sent is the tone heard, in both always-on formats; volume 0.5 halves it
// at once; GetData gives the tone being heard.
class ToneTest : public ::testing::TestWithParam<std::pair<ToneFormat, const char*>> {};

TEST_P(ToneTest, ToneHeardVolumeHalvesGetDataReturnsTone) {
  const double kHz = 523.25;
  ToneOptions options;
  options.frequencyHz = kHz;
  ToneSource source(*g_server, GetParam().second, GetParam().first, options);
  // Ogg pages come about once a second: let icecast gather a burst for a new listener.
  std::this_thread::sleep_for(3s);
  RecordedOutput output;

  const std::u16string url = Utf16(source.Url());
  const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, kPlayerFlags, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  const size_t playing = output.FramesWritten();

  ASSERT_TRUE(WaitUntil([&] { return output.FramesWritten() > playing + 44100 * 2; }, 15s));
  std::vector<int16_t> data(1024, 0);
  ASSERT_EQ(BASS_ChannelGetData(stream, data.data(), 2048), 2048u);
  const std::vector<float> heardNow = MonoOf(data);
  EXPECT_NEAR(DominantFrequency(heardNow), kHz, kHz * 0.02);
  EXPECT_GT(Rms(heardNow), 0.1);

  const size_t change = output.FramesWritten();
  ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.5f));
  ASSERT_TRUE(WaitUntil([&] { return output.FramesWritten() > change + 44100 * 2; }, 15s));
  ASSERT_TRUE(BASS_StreamFree(stream));

  const std::vector<float> mono = ReadDiskAudioFile(output.Path()).Mono();
  const size_t start = FirstSound(mono);
  ASSERT_LT(start, mono.size());
  EXPECT_NEAR(DominantFrequency(Window(mono, start + 4410, 44100)), kHz, kHz * 0.01);
  // SDL's buffer lies between the file's size and what the mixer renders: leave it out.
  const double before = Rms(Around(mono, change, -1.2, 1.0));
  const double after = Rms(Around(mono, change, 0.4, 1.0));
  EXPECT_NEAR(after / before, 0.5, 0.03) << "before " << before << " after " << after;
}

INSTANTIATE_TEST_SUITE_P(Formats, ToneTest,
                         ::testing::Values(std::make_pair(ToneFormat::Mp3, "/tone.mp3"),
                                           std::make_pair(ToneFormat::OggVorbis, "/tone.ogg")),
                         [](const auto& info) { return info.param.first == ToneFormat::Mp3 ? "Mp3" : "OggVorbis"; });

// Headers reach the download procedure while connecting and stay as the HTTP tag;
// an admin title change fires META when it is heard, with the new META tag.
TEST(StationTest, HeadersAndTitleChange) {
  ToneOptions options;
  options.iceName = "Quillon Radio";
  options.bitrateKbps = 128;
  ToneSource source(*g_server, "/titles.mp3", ToneFormat::Mp3, options);
  // A few seconds of history: a new listener starts that far behind the source.
  std::this_thread::sleep_for(3s);
  RecordedOutput output;

  HeaderLog headers;
  const HSTREAM stream = BASS_StreamCreateURL(source.Url().c_str(), 0, BASS_STREAM_STATUS | BASS_STREAM_AUTOFREE,
                                              &HeaderLog::Proc, &headers);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  {
    std::lock_guard lock(headers.mutex);
    EXPECT_EQ(headers.calls, 1);
    ASSERT_FALSE(headers.lines.empty());
    EXPECT_EQ(headers.lines.front().rfind("HTTP/1.0 200", 0), 0u) << headers.lines.front();
  }
  const char* http = BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
  ASSERT_NE(http, nullptr);
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_ICY), nullptr);
  const std::vector<std::string> lines = Lines(http);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "icy-name:Quillon Radio"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "icy-br:128"), lines.end());

  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  const std::string title = "Zoë Keating - Sun Will Set";
  ASSERT_TRUE(g_server->UpdateTitle("/titles.mp3", title));
  const auto changed = std::chrono::steady_clock::now();
  const std::optional<SyncRecord> meta = syncs.WaitForMeta("StreamTitle='" + title + "';", 20s);
  ASSERT_TRUE(meta) << "no META with the new title";
  EXPECT_EQ(meta->channel, stream);
  const char* tag = BASS_ChannelGetTags(stream, BASS_TAG_META);
  ASSERT_NE(tag, nullptr);
  EXPECT_NE(std::string(tag).find(title), std::string::npos);
  // The title waits for its audio: it comes after the buffered burst, not with the network.
  EXPECT_GT(meta->when - changed, 1500ms);
  BASS_StreamFree(stream);
}

// AAC is a plug-in format: FILEFORM until its plug-in is loaded.
TEST(StationTest, AacNeedsItsPlugin) {
  ToneSource source(*g_server, "/tone.aac", ToneFormat::Aac);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  EXPECT_EQ(BASS_StreamCreateURL(source.Url().c_str(), 0, 0, nullptr, nullptr), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
  ASSERT_NE(BASS_PluginLoad("bass_aac.dll", 0), 0u);
  const HSTREAM stream = BASS_StreamCreateURL(source.Url().c_str(), 0, 0, nullptr, nullptr);
  EXPECT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  BASS_StreamFree(stream);
  BASS_Free();
}

// A playing stream moves to the no-sound device and carries on there.
TEST(StationTest, MovesToAnotherDevice) {
  ToneSource source(*g_server, "/move.mp3", ToneFormat::Mp3);
  RecordedOutput output;
  const HSTREAM stream = BASS_StreamCreateURL(source.Url().c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  ASSERT_TRUE(BASS_ChannelSetDevice(stream, 0));
  EXPECT_EQ(BASS_ChannelGetDevice(stream), 0u);
  std::this_thread::sleep_for(300ms);
  std::vector<int16_t> a(1024), b(1024);
  BASS_ChannelGetData(stream, a.data(), 2048);
  ASSERT_TRUE(WaitUntil(
      [&] {
        BASS_ChannelGetData(stream, b.data(), 2048);
        return a != b;
      },
      5s))
      << "the stream does not advance on device 0";
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  // Freeing device 1 leaves the moved stream alone; freeing device 0 frees it.
  ASSERT_TRUE(BASS_SetDevice(1));
  ASSERT_TRUE(BASS_Free());
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  ASSERT_TRUE(BASS_SetDevice(0));
  ASSERT_TRUE(BASS_Free());
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  ASSERT_TRUE(BASS_Init(1, 44100, 0, 0, nullptr));  // for RecordedOutput's own Free
}

// Sources that pause or go away, on a server with a small burst so that the
// buffer runs dry soon, and a long source time-out so that a paused source stays.
class LiveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    IcecastOptions options;
    options.burstSize = 8192;
    options.sourceTimeoutSeconds = 60;
    server_ = std::make_unique<IcecastServer>(options);
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override { BASS_Init(0, 44100, 0, 0, nullptr); }
  void TearDown() override {
    BASS_SetDevice(0);
    BASS_Free();
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 5000);
  }

  static std::unique_ptr<IcecastServer> server_;
};
std::unique_ptr<IcecastServer> LiveTest::server_;

TEST_F(LiveTest, PausedSourceStallsAndResumes) {
  // Longer than the pause: the connection is kept rather than renewed.
  BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 30000);
  ToneSource source(*server_, "/pause.mp3", ToneFormat::Mp3);
  const HSTREAM stream = BASS_StreamCreateURL(source.Url().c_str(), 0, kPlayerFlags & ~BASS_UNICODE, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  EXPECT_EQ(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING), 0u);

  source.Pause();
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 20s, 0));
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STALLED));
  const auto missing = static_cast<int64_t>(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING));
  EXPECT_GT(missing, 0);
  EXPECT_LE(missing, 100);
  source.Resume();
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 20s, 1));
  EXPECT_TRUE(WaitPlaying(stream));

  std::vector<DWORD> stalls;
  for (const SyncRecord& r : syncs.Records())
    if (r.type == BASS_SYNC_STALL) stalls.push_back(r.data);
  ASSERT_GE(stalls.size(), 2u);
  EXPECT_EQ(stalls[0], 0u);
  EXPECT_EQ(stalls[1], 1u);
  EXPECT_FALSE(syncs.WaitFor(BASS_SYNC_END, 0ms));
  BASS_StreamFree(stream);
}

TEST_F(LiveTest, SourceGoneForGoodEndsAfterReconnecting) {
  ToneSource source(*server_, "/gone.mp3", ToneFormat::Mp3);
  const HSTREAM stream = BASS_StreamCreateURL(source.Url().c_str(), 0, BASS_STREAM_AUTOFREE, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));

  const auto stopped = std::chrono::steady_clock::now();
  source.Stop();
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_END, 40s));
  const auto records = syncs.Records();
  const auto end = std::find_if(records.begin(), records.end(), [](auto& r) { return r.type == BASS_SYNC_END; });
  // The engine kept trying for several seconds before it gave up.
  EXPECT_GT(end->when - stopped, 8s);
  EXPECT_EQ(end->channel, stream);
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 0ms, 0)) << "the buffer ran dry while reconnecting";
  // Auto-free: the handle is dead.
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_FALSE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(LiveTest, ReconnectsWhenTheSourceComesBack) {
  ToneOptions first;
  first.frequencyHz = 440;
  auto source = std::make_unique<ToneSource>(*server_, "/back.mp3", ToneFormat::Mp3, first);
  const HSTREAM stream = BASS_StreamCreateURL(source->Url().c_str(), 0, BASS_STREAM_AUTOFREE, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));

  source->Stop();
  ToneOptions second;
  second.frequencyHz = 880;
  source = std::make_unique<ToneSource>(*server_, "/back.mp3", ToneFormat::Mp3, second);
  std::vector<int16_t> data(1024);
  const bool heard = WaitUntil(
      [&] {
        if (BASS_ChannelGetData(stream, data.data(), 2048) != 2048) return false;
        const std::vector<float> mono = MonoOf(data);
        return Rms(mono) > 0.1 && std::abs(DominantFrequency(mono) - 880) < 20;
      },
      30s);
  EXPECT_TRUE(heard) << "the new source was not heard";
  EXPECT_FALSE(syncs.WaitFor(BASS_SYNC_END, 0ms));
  BASS_StreamFree(stream);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new StationEnvironment);
  return RUN_ALL_TESTS();
}
