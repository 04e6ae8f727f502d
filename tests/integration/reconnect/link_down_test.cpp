// A station on the other side of a link, as a laptop reaches one over its Wi-Fi: the
// station served inside a network namespace joined to the player's by a veth pair,
// this side's end of the link taken down for a while and brought up again. The stream
// never gives up, nothing is heard twice, and its sound is back within a second of the
// link coming up.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/integration/reconnect/live_timeline.h"
#include "tests/support/net_namespace.h"

using namespace audio_test;
using namespace reconnect_test;
using namespace std::chrono_literals;

namespace {

struct LinkLoss {
  const char* name;
  std::chrono::seconds length;
};

void PrintTo(const LinkLoss& loss, std::ostream* os) {
  *os << loss.name;
}

class LinkDown : public ::testing::TestWithParam<LinkLoss> {
 protected:
  void SetUp() override {
    link_ = std::make_unique<test_support::NetNamespace>(std::string("ld") + std::to_string(GetParam().length.count()));
    if (!link_->Ok()) GTEST_SKIP() << "no network namespace to put the station in: " << link_->Error();
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 5000);
    output_ = std::make_unique<RecordedOutput>();
    station_ = std::make_unique<LiveStation>(link_.get());
  }
  void TearDown() override {
    if (stream_) BASS_StreamFree(stream_);
    output_.reset();
    station_.reset();
    link_.reset();
  }

  std::unique_ptr<test_support::NetNamespace> link_;
  std::unique_ptr<RecordedOutput> output_;
  std::unique_ptr<LiveStation> station_;
  HSTREAM stream_ = 0;
  SyncLog syncs_;
};

TEST_P(LinkDown, SoundBackWithinASecondOfTheLink) {
  stream_ = BASS_StreamCreateURL(station_->url("burst=" + std::to_string(kBurstBytes)).c_str(), 0, BASS_STREAM_STATUS,
                                 nullptr, nullptr);
  ASSERT_NE(stream_, 0u) << BASS_ErrorGetCode();
  syncs_.SetAll(stream_);
  BASS_ChannelPlay(stream_, FALSE);
  ASSERT_TRUE(WaitPlaying(stream_));
  std::this_thread::sleep_for(3s);

  ASSERT_TRUE(link_->SetLinkUp(false)) << link_->Error();
  const Clock::time_point down = Clock::now();
  std::this_thread::sleep_for(GetParam().length);
  ASSERT_TRUE(link_->SetLinkUp(true)) << link_->Error();
  const Clock::time_point up = Clock::now();

  // Back: on the air again and playing.
  const bool back = test_support::WaitUntil(
      [&] {
        const auto reconnects = OfType(syncs_, BASS_SYNC_RECONNECT);
        const bool onAir = reconnects.empty() || reconnects.back().data == 1;
        const auto stalls = OfType(syncs_, BASS_SYNC_STALL);
        const bool sounding = stalls.empty() || stalls.back().data == 1;
        return onAir && sounding && BASS_ChannelIsActive(stream_) == BASS_ACTIVE_PLAYING;
      },
      45s);
  ASSERT_TRUE(back) << "not back 45 s after the link came up";
  std::this_thread::sleep_for(4s);
  EXPECT_EQ(BASS_ChannelIsActive(stream_), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  BASS_StreamFree(stream_);
  stream_ = 0;
  EXPECT_TRUE(OfType(syncs_, BASS_SYNC_END).empty()) << "gave up";

  // Silent from the first stall after the link went down to the sound coming back;
  // never silent when what was buffered lasted the outage.
  std::optional<Clock::time_point> silent, sounding;
  for (const SyncRecord& r : OfType(syncs_, BASS_SYNC_STALL)) {
    if (r.data == 0 && r.when >= down && !silent) silent = r.when;
    if (r.data == 1 && silent && r.when >= *silent && !sounding) sounding = r.when;
  }
  const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(
      silent && sounding ? *sounding - std::max(up, *silent) : Clock::duration{});
  std::printf("link down %llds: silent %s, sound back %lld ms after the link came up\n",
              static_cast<long long>(GetParam().length.count()), silent ? "yes" : "no",
              static_cast<long long>(late.count()));
  EXPECT_LE(late, 1000ms);
  if (GetParam().length >= 30s) {
    const auto reconnects = OfType(syncs_, BASS_SYNC_RECONNECT);
    ASSERT_GE(reconnects.size(), 2u) << "off the air, then back";
    EXPECT_EQ(reconnects.front().data, 0u);
  }

  const std::vector<int> seconds = SecondsHeard(output_->Path());
  std::string heardText;
  for (int s : seconds) heardText += std::to_string(s) + " ";
  EXPECT_EQ(WindowsHeardAgain(seconds), 0) << "fifths of a second heard twice: " << heardText;
}

INSTANTIATE_TEST_SUITE_P(Links, LinkDown,
                         ::testing::Values(LinkLoss{"FiveSeconds", 5s}, LinkLoss{"ThirtySeconds", 30s}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
