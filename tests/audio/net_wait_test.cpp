// The network thread sleeps until something it waits for happens, with no periodic
// look in between: each thing it waits for must wake it, or it sleeps for good. The
// waker and the ring on their own, then a stream freed while its network thread
// waits (for the next bytes of a station, or between two HLS fetches).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/api/diagnostics.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/curl_transfer.h"
#include "platform/audio/net/net_waker.h"
#include "platform/audio/shift/byte_ring.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace std::chrono_literals;
using quillaudio::ByteRing;
using quillaudio::NetWaker;

namespace {

// Far longer than any wake-up takes: a sleep still going by then was never woken.
constexpr auto kLost = 10s;

std::vector<uint8_t> Bytes(size_t count) {
  return std::vector<uint8_t>(count, 0x55);
}

// Runs sleeper on a thread of its own; true when it has ended within kLost. Otherwise
// ends it by waking the waker until it returns, so that the test can go on.
template <class Sleeper>
bool EndsWhenWoken(NetWaker& waker, Sleeper sleeper, const std::function<void()>& wakeIt) {
  std::future<void> sleeping = std::async(std::launch::async, sleeper);
  wakeIt();
  if (sleeping.wait_for(kLost) == std::future_status::ready) return true;
  while (sleeping.wait_for(10ms) != std::future_status::ready) waker.wake();
  return false;
}

struct SleepCase {
  const char* name;
  bool inCurlPoll;  // a transfer runs: the thread sleeps in curl_multi_poll
};

class WakerSleep : public ::testing::TestWithParam<SleepCase> {};

// Whether the wake comes before or after the thread lies down, the sleep ends.
TEST_P(WakerSleep, EndsWhenTheRingWakesItsWriter) {
  quillaudio::curl_init_once();
  ByteRing ring;
  NetWaker waker(ring);
  quillaudio::CurlMulti multi(curl_multi_init());
  ASSERT_TRUE(multi);
  std::optional<NetWaker::Transfer> transfer;
  if (GetParam().inCurlPoll) transfer.emplace(waker, multi.get());
  for (int round = 0; round < 20; ++round) {
    EXPECT_TRUE(EndsWhenWoken(
        waker, [&] { waker.sleep_until(std::nullopt); }, [&] { ring.wake_writer(); }))
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Sleeps, WakerSleep,
                         ::testing::Values(SleepCase{"OnItsOwn", false}, SleepCase{"InCurlPoll", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetWaker, SleepEndsAtItsDeadlineUnwoken) {
  ByteRing ring;
  NetWaker waker(ring);
  const auto until = NetWaker::Clock::now() + 50ms;
  EXPECT_TRUE(quillaudio::wait_until(waker, until, [] { return false; }));
  EXPECT_GE(NetWaker::Clock::now(), until);
}

// MP3 frames (128 kbit/s, 44.1 kHz, 26 ms each) of silence, for the time shift to time.
std::vector<uint8_t> Mp3Seconds(double seconds) {
  const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x64};
  constexpr size_t kFrameBytes = 417;
  std::vector<uint8_t> bytes;
  for (int frame = 0; frame < static_cast<int>(seconds * 44100 / 1152); ++frame) {
    bytes.insert(bytes.end(), header, header + 4);
    bytes.resize(bytes.size() + kFrameBytes - 4);
  }
  return bytes;
}

// What the reader has not read stays in the time shift with the rest: a writer far
// ahead of a reader that reads nothing never waits for room, and an abort still wakes
// its sleep. Only a writer whose audio runs far ahead of real time waits (a server
// that sends as fast as the socket takes).
TEST(NetWaker, WriterWaitsForTimeNotForAReader) {
  ByteRing ring;
  ASSERT_TRUE(ring.write(Mp3Seconds(40)));  // 650 KB, far beyond the ring's head start
  NetWaker waker(ring);
  EXPECT_TRUE(quillaudio::wait_for_room(waker, ring, ByteRing::kHeadStartBytes, [&] { return ring.aborted(); }));
  ASSERT_TRUE(ring.write(Mp3Seconds(40)));
  EXPECT_FALSE(ring.wake_writer_when_room(1));
  EXPECT_EQ(ring.free_space(), 0u);
  EXPECT_TRUE(EndsWhenWoken(
      waker, [&] { waker.sleep_until(std::nullopt); }, [&] { ring.abort(); }));
  EXPECT_FALSE(ring.write(Bytes(1)));
}

// A waker made while another one is the ring's hands the ring back when it goes, and
// the ring calls none once the last has gone.
TEST(NetWaker, GivesTheRingBackItsPreviousWaker) {
  ByteRing ring;
  {
    NetWaker outer(ring);
    { NetWaker inner(ring); }
    EXPECT_TRUE(EndsWhenWoken(
        outer, [&] { outer.sleep_until(std::nullopt); }, [&] { ring.wake_writer(); }));
  }
  ring.wake_writer();
  ring.abort();
}

struct FreeCase {
  const char* name;
  const char* path;  // a fault station address that sends far more than the ring holds
};

class FreeWhileWaitingForRoom : public ::testing::TestWithParam<FreeCase> {
 protected:
  void SetUp() override {
    static const bool hlsLoaded = BASS_PluginLoad(u"basshls.dll", BASS_UNICODE) != 0;
    ASSERT_TRUE(hlsLoaded);
    ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  }
  void TearDown() override { BASS_Free(); }
};

// A stream that is never played keeps downloading into its time shift, and its
// network thread sleeps between reads (HTTP: in curl's poll; HLS: between two fetches).
// Freeing the stream must end that sleep: nothing else would.
TEST_P(FreeWhileWaitingForRoom, EndsTheNetworkThread) {
  FaultStation station;
  const std::string url = station.Url(GetParam().path);
  const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  // Time for the ring to fill; the free ends the wait whenever it began.
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(BASS_StreamFree(stream));
  EXPECT_TRUE(test_support::WaitUntil([] { return quillaudio::live_stream_count() == 0; }, kLost))
      << "the network thread slept on after the free";
}

INSTANTIATE_TEST_SUITE_P(Stations, FreeWhileWaitingForRoom,
                         ::testing::Values(FreeCase{"IcyLoop", "/icy?metaint=8192&title=Full"},
                                           FreeCase{"HlsSegments", "/hls/full/list.m3u8?segments=40&audio=40"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
