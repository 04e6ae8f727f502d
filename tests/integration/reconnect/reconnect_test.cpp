// A live station whose connection is lost, through the audio library on a real output
// (SDL's disk driver): the stream never gives up, its sound comes back as soon as the
// station answers again, and nothing is heard twice. The station
// (tests/support/live_station.py) plays a timeline whose sound tells the time: a tone
// one step higher every second, so that a second heard again shows as a step back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/integration/reconnect/live_timeline.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace reconnect_test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

class Reconnection : public ::testing::Test {
 protected:
  void SetUp() override {
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 5000);
    output_ = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    if (stream_) BASS_StreamFree(stream_);
    output_.reset();
  }
  HSTREAM open(const std::string& url) {
    stream_ = BASS_StreamCreateURL(url.c_str(), 0, BASS_STREAM_STATUS, nullptr, nullptr);
    if (stream_ == 0) return 0;
    syncs_.SetAll(stream_);
    BASS_ChannelPlay(stream_, FALSE);
    return stream_;
  }

  LiveStation station_;
  std::unique_ptr<RecordedOutput> output_;
  HSTREAM stream_ = 0;
  SyncLog syncs_;
};

// Reset every 2 s, each reconnection sent a burst of the last 4 s: played on for 40 s
// (about 20 reconnections) with no second heard twice and each title announced once.
TEST_F(Reconnection, ConnectionResetEveryTwoSecondsRepeatsNothing) {
  ASSERT_NE(open(station_.url("burst=" + std::to_string(kBurstBytes) + "&reset=2&metaint=8000&title=5")), 0u)
      << BASS_ErrorGetCode();
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(40s);
  EXPECT_EQ(BASS_ChannelIsActive(stream_), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  BASS_StreamFree(stream_);
  stream_ = 0;
  EXPECT_GE(station_.accepted().size(), 15u);
  EXPECT_GE(OfType(syncs_, BASS_SYNC_RECONNECT).size(), 20u) << "lost and back, each reconnection";

  const std::vector<int> seconds = SecondsHeard(output_->Path());
  std::string heardText;
  for (int s : seconds) heardText += std::to_string(s) + " ";
  EXPECT_EQ(WindowsHeardAgain(seconds), 0) << "fifths of a second heard twice: " << heardText;
  const auto heard = std::count_if(seconds.begin(), seconds.end(), [](int s) { return s >= 0; });
  EXPECT_GT(heard, 35 * 5) << "the sound went on";

  std::vector<int> titles;
  for (const SyncRecord& r : OfType(syncs_, BASS_SYNC_META)) {
    int k = -1;
    ASSERT_EQ(std::sscanf(r.meta.c_str(), "StreamTitle='Title %d';", &k), 1) << r.meta;
    titles.push_back(k);
  }
  ASSERT_GE(titles.size(), 7u);
  for (size_t i = 1; i < titles.size(); ++i) EXPECT_EQ(titles[i], titles[i - 1] + 1) << "title " << i;
}

// The same for an Ogg Vorbis station, as icecast relays one: each answer begins with
// the link's header pages, then a burst of whole pages. The headers the decoder has
// already and the repeated pages are dropped: no new link is announced, nothing is
// heard twice.
TEST_F(Reconnection, OggConnectionResetEveryTwoSecondsRepeatsNothing) {
  // A few pages into the timeline, so that the first answer's burst opens the stream
  // before its first reset.
  std::this_thread::sleep_for(4s);
  ASSERT_NE(open(station_.url("burst=8000&reset=2", "/live.ogg")), 0u) << BASS_ErrorGetCode();
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(25s);
  EXPECT_EQ(BASS_ChannelIsActive(stream_), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  BASS_StreamFree(stream_);
  stream_ = 0;
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  EXPECT_GE(OfType(syncs_, BASS_SYNC_RECONNECT).size(), 16u) << "lost and back, each reconnection";
  EXPECT_LE(OfType(syncs_, BASS_SYNC_OGG_CHANGE).size(), 1u) << "a reconnection is no new link";
  const std::vector<int> seconds = SecondsHeard(output_->Path());
  std::string heardText;
  for (int s : seconds) heardText += std::to_string(s) + " ";
  EXPECT_EQ(WindowsHeardAgain(seconds), 0) << "fifths of a second heard twice: " << heardText;
  const auto heard = std::count_if(seconds.begin(), seconds.end(), [](int s) { return s >= 0; });
  EXPECT_GT(heard, 20 * 5) << "the sound went on: " << heardText;
}

struct Outage {
  const char* name;
  std::chrono::seconds length;
};

void PrintTo(const Outage& outage, std::ostream* os) {
  *os << outage.name;
}

class Blackholed : public Reconnection, public ::testing::WithParamInterface<Outage> {};

// The station's port unreachable for a while: the stream stays (no END), says it is
// off the air, and its sound is back within a second of the station answering again.
TEST_P(Blackholed, SoundBackWithinASecondOfTheAnswer) {
  if (geteuid() != 0) GTEST_SKIP() << "nftables needs root";
  ASSERT_NE(open(station_.url("burst=" + std::to_string(kBurstBytes))), 0u) << BASS_ErrorGetCode();
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(2s);
  Blackhole blackhole(station_.port());
  if (!blackhole.ok()) GTEST_SKIP() << "nft could not add the rules";
  std::this_thread::sleep_for(GetParam().length);
  blackhole.lift();
  const Clock::time_point lifted = Clock::now();

  // Tries pause up to 30 s, each waiting 5 s for an answer.
  const bool back = test_support::WaitUntil(
      [&] {
        const auto reconnects = OfType(syncs_, BASS_SYNC_RECONNECT);
        return !reconnects.empty() && reconnects.back().data == 1 &&
               BASS_ChannelIsActive(stream_) == BASS_ACTIVE_PLAYING;
      },
      45s);
  ASSERT_TRUE(back) << "not back 45 s after the network came back";
  const Clock::time_point playing = Clock::now();
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  const auto reconnects = OfType(syncs_, BASS_SYNC_RECONNECT);
  ASSERT_GE(reconnects.size(), 2u);
  EXPECT_EQ(reconnects.front().data, 0u);

  std::optional<Clock::time_point> answered;
  for (Clock::time_point accepted : station_.accepted())
    if (accepted >= lifted - 1s && !answered) answered = accepted;
  ASSERT_TRUE(answered) << "the station was never asked again";
  // Sound resumed (the STALL sync's 1) or never stopped.
  const auto stalls = OfType(syncs_, BASS_SYNC_STALL);
  Clock::time_point soundBack = playing;
  for (const SyncRecord& r : stalls)
    if (r.data == 1 && r.when >= *answered) {
      soundBack = r.when;
      break;
    }
  if (stalls.empty()) soundBack = *answered;
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(soundBack - *answered);
  std::printf("outage %llds: answered %lld ms after the network came back, sound %lld ms after that\n",
              static_cast<long long>(GetParam().length.count()),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(*answered - lifted).count()),
              static_cast<long long>(took.count()));
  EXPECT_LE(took, 1000ms);
}

INSTANTIATE_TEST_SUITE_P(Outages, Blackholed,
                         ::testing::Values(Outage{"FiveSeconds", 5s}, Outage{"ThirtySeconds", 30s}),
                         [](const auto& info) { return std::string(info.param.name); });

// The "#EXTINF:" text of each HLS segment as it is heard; guarded by mutex.
struct HeardSegments {
  std::mutex mutex;
  std::vector<std::string> extinf;
  static void proc(HSYNC, DWORD channel, DWORD, void* user) {
    auto* self = static_cast<HeardSegments*>(user);
    const char* text = BASS_ChannelGetTags(channel, BASS_TAG_HLS_EXTINF);
    std::lock_guard lock(self->mutex);
    self->extinf.emplace_back(text ? text : "");
  }
};

// The number of each "Segment N" heard, in the order heard.
std::vector<long> SegmentNumbers(HeardSegments& heard) {
  std::lock_guard lock(heard.mutex);
  std::vector<long> numbers;
  for (const std::string& text : heard.extinf) {
    const size_t at = text.find("Segment ");
    if (at != std::string::npos) numbers.push_back(std::atol(text.c_str() + at + 8));
  }
  return numbers;
}

// A live HLS station out of reach for longer than its playlist lists (6 s): its
// reloads and segments fail without an answer, and the stream waits instead of
// ending; back, it goes on by media sequence, no segment twice.
TEST_F(Reconnection, HlsOutOfReachGoesOnBySequence) {
  if (geteuid() != 0) GTEST_SKIP() << "nftables needs root";
  ASSERT_NE(BASS_PluginLoad("basshls.dll", 0), 0u);
  ASSERT_NE(BASS_PluginLoad("bass_aac.dll", 0), 0u);
  test_support::TempDir folder("quillon-hls-outage-");
  test_support::HlsToneWriter writer(folder.Path());
  test_support::HttpFolderServer server(folder.Path());
  ASSERT_NE(open(server.Url(writer.PlaylistPath())), 0u) << BASS_ErrorGetCode();
  HeardSegments heard;
  ASSERT_NE(BASS_ChannelSetSync(stream_, BASS_SYNC_HLS_SEGMENT, 0, &HeardSegments::proc, &heard), 0u);
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(2s);
  {
    Blackhole blackhole(server.Port());
    if (!blackhole.ok()) GTEST_SKIP() << "nft could not add the rules";
    ASSERT_TRUE(syncs_.WaitFor(BASS_SYNC_RECONNECT, 20s, 0)) << "not off the air";
    std::this_thread::sleep_for(12s);
  }
  ASSERT_TRUE(syncs_.WaitFor(BASS_SYNC_RECONNECT, 45s, 1)) << "not back";
  EXPECT_TRUE(test_support::WaitUntil([&] { return BASS_ChannelIsActive(stream_) == BASS_ACTIVE_PLAYING; }, 10s));
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  const std::vector<long> sequences = SegmentNumbers(heard);
  ASSERT_GE(sequences.size(), 4u);
  for (size_t i = 1; i < sequences.size(); ++i) EXPECT_GT(sequences[i], sequences[i - 1]) << "segment " << i;
}

struct EncoderRestart {
  const char* name;
  bool outOfReach;  // the station out of reach while its encoder restarts
};

void PrintTo(const EncoderRestart& restart, std::ostream* os) {
  *os << restart.name;
}

class HlsEncoderRestart : public Reconnection, public ::testing::WithParamInterface<EncoderRestart> {};

// A live HLS station whose encoder dies and comes back, numbering its segments from 0
// again under names of its own, while the stream listens or while the station is out
// of reach: the stream goes on with the new encoder's first segment, nothing heard
// twice and nothing skipped. Each segment's tone is one step higher than the last, on
// across the restart; the old encoder stops first, so that every segment it listed
// has been fetched.
TEST_P(HlsEncoderRestart, GoesOnWithTheNewNumbering) {
  if (GetParam().outOfReach && geteuid() != 0) GTEST_SKIP() << "nftables needs root";
  ASSERT_NE(BASS_PluginLoad("basshls.dll", 0), 0u);
  ASSERT_NE(BASS_PluginLoad("bass_aac.dll", 0), 0u);
  test_support::TempDir folder("quillon-hls-restart-");
  test_support::HlsToneOptions options;
  options.frequencyHz = kFirstStepHz;
  options.frequencyStepHz = kStepHz;
  options.listSize = 20;  // everything the new encoder makes while out of reach stays listed
  test_support::HlsToneWriter writer(folder.Path(), options);
  test_support::HttpFolderServer server(folder.Path());
  ASSERT_TRUE(writer.WaitForSequence(5, 15s));
  ASSERT_NE(open(server.Url(writer.PlaylistPath())), 0u) << BASS_ErrorGetCode();
  HeardSegments heard;
  ASSERT_NE(BASS_ChannelSetSync(stream_, BASS_SYNC_HLS_SEGMENT, 0, &HeardSegments::proc, &heard), 0u);
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(4s);
  writer.Pause();
  std::this_thread::sleep_for(2s);
  long first = 0;
  if (GetParam().outOfReach) {
    Blackhole blackhole(server.Port());
    if (!blackhole.ok()) GTEST_SKIP() << "nft could not add the rules";
    ASSERT_TRUE(syncs_.WaitFor(BASS_SYNC_RECONNECT, 20s, 0)) << "not off the air";
    first = writer.Restart();
    std::this_thread::sleep_for(6s);
  } else {
    first = writer.Restart();
  }
  const bool reached = test_support::WaitUntil(
      [&] {
        const std::vector<long> numbers = SegmentNumbers(heard);
        return !numbers.empty() && numbers.back() >= first + 8;
      },
      45s);
  const std::vector<long> numbers = SegmentNumbers(heard);
  std::string numbersText;
  for (long n : numbers) numbersText += std::to_string(n) + " ";
  EXPECT_TRUE(reached) << "the new encoder's segments not heard: " << numbersText << writer.Log();
  std::this_thread::sleep_for(2s);
  BASS_StreamFree(stream_);
  stream_ = 0;
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  EXPECT_GE(numbers.size(), 10u) << numbersText;
  EXPECT_LT(numbers.front(), first) << numbersText;
  for (size_t i = 1; i < numbers.size(); ++i)
    EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "segment " << i << " of " << numbersText;

  const std::vector<int> seconds = SecondsHeard(output_->Path());
  std::string heardText;
  int latest = -1, skips = 0;
  for (int s : seconds) {
    heardText += std::to_string(s) + " ";
    if (s < 0) continue;
    if (latest >= 0 && s > latest + 1) ++skips;
    latest = std::max(latest, s);
  }
  EXPECT_EQ(WindowsHeardAgain(seconds), 0) << "fifths of a second heard twice: " << heardText;
  EXPECT_EQ(skips, 0) << "segments skipped: " << heardText;
  EXPECT_GE(latest, first + 6) << heardText;
}

INSTANTIATE_TEST_SUITE_P(Restarts, HlsEncoderRestart,
                         ::testing::Values(EncoderRestart{"WhileListening", false},
                                           EncoderRestart{"WhileOutOfReach", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Off the air, a try at once is made when asked (the network is back, the machine
// woke), instead of after the pause; a hold ends the connection and makes none until
// it is lifted, and the stream stays.
TEST_F(Reconnection, TryAtOnceAndHold) {
  ASSERT_NE(open(station_.url("burst=" + std::to_string(kBurstBytes))), 0u) << BASS_ErrorGetCode();
  ASSERT_TRUE(WaitPlaying(stream_));
  ASSERT_TRUE(BASS_StreamReconnect(stream_, BASS_RECONNECT_HOLD));
  ASSERT_TRUE(syncs_.WaitFor(BASS_SYNC_RECONNECT, 5s, 0));
  const size_t asked = station_.accepted().size();
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(station_.accepted().size(), asked) << "held, yet it connected";
  EXPECT_GE(BASS_StreamGetFilePosition(stream_, BASS_FILEPOS_OFFAIR), 2500u);
  const Clock::time_point askedAt = Clock::now();
  ASSERT_TRUE(BASS_StreamReconnect(stream_, BASS_RECONNECT_NOW));
  ASSERT_TRUE(syncs_.WaitFor(BASS_SYNC_RECONNECT, 5s, 1));
  EXPECT_LT(Clock::now() - askedAt, 1s);
  EXPECT_EQ(BASS_StreamGetFilePosition(stream_, BASS_FILEPOS_OFFAIR), 0u);
  EXPECT_TRUE(WaitPlaying(stream_));
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty());
  EXPECT_FALSE(BASS_StreamReconnect(stream_, 7));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

}  // namespace
