#include "platform/audio/net/hls_heard.h"

#include <gtest/gtest.h>

#include <string>

namespace quillaudio {
namespace {

// A live playlist of count segments numbered from first, named prefix<number>.ts.
HlsPlaylist Listed(long long first, int count, const std::string& prefix = "a", double duration = 1.0,
                   long long discontinuitySequence = 0) {
  HlsPlaylist p;
  p.kind = HlsKind::Media;
  p.media_sequence = first;
  p.discontinuity_sequence = discontinuitySequence;
  for (int i = 0; i < count; ++i) {
    HlsSegment s;
    s.sequence = first + i;
    s.uri = "http://h/" + prefix + std::to_string(s.sequence) + ".ts";
    s.duration = duration;
    p.segments.push_back(s);
  }
  return p;
}

// Plays what first_new offers; the sequence number it starts at, -1 when none is new.
long long PlayNew(HlsHeard& heard, const HlsPlaylist& p) {
  const size_t from = heard.first_new(p);
  for (size_t i = from; i < p.segments.size(); ++i) heard.heard(p.segments[i]);
  return from < p.segments.size() ? p.segments[from].sequence : -1;
}

TEST(HlsHeardTest, StartsAtTheLiveEdgeAndGoesOnByNumber) {
  HlsHeard heard;
  EXPECT_EQ(PlayNew(heard, Listed(10, 6)), 13);
  EXPECT_EQ(PlayNew(heard, Listed(12, 6)), 16);
  EXPECT_EQ(PlayNew(heard, Listed(13, 5)), -1) << "nothing new";
  EXPECT_EQ(PlayNew(heard, HlsPlaylist{}), -1) << "a failed reload lists nothing";
  EXPECT_EQ(PlayNew(heard, Listed(30, 6)), 30) << "after an outage, everything still listed not yet heard";
  EXPECT_EQ(heard.restarts(), 0);

  HlsHeard finished;
  HlsPlaylist vod = Listed(0, 6);
  vod.ended = true;
  EXPECT_EQ(PlayNew(finished, vod), 0) << "a finished playlist plays from its start";
}

struct Reload {
  const char* name;
  HlsPlaylist next;
  long long firstPlayed;  // -1: nothing new
  bool restart;
};

void PrintTo(const Reload& r, std::ostream* os) {
  *os << r.name;
}

class HlsHeardReload : public ::testing::TestWithParam<Reload> {};

// Heard: segments 47..52 (a47.ts.. a52.ts, 1 s each, discontinuity sequence 4); then
// the playlist of the row is loaded. After a restart the whole new playlist is new.
TEST_P(HlsHeardReload, TellsARestartFromALaggingCopy) {
  HlsHeard heard;
  ASSERT_EQ(PlayNew(heard, Listed(44, 6, "a", 1.0, 4)), 47);
  ASSERT_EQ(PlayNew(heard, Listed(47, 6, "a", 1.0, 4)), 50);
  const Reload& row = GetParam();
  EXPECT_EQ(PlayNew(heard, row.next), row.firstPlayed);
  EXPECT_EQ(heard.restarts(), row.restart ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HlsHeardReload,
    ::testing::Values(Reload{"LaggingCopyOfWhatWasHeard", Listed(45, 6, "a", 1.0, 4), -1, false},
                      Reload{"LaggingCopyOlderThanTheFirstHeard", Listed(41, 5, "a", 1.0, 4), -1, false},
                      Reload{"RestartedFromZeroWhileLive", Listed(0, 2, "b", 1.0, 4), 0, true},
                      Reload{"RestartedFromZeroLongAgo", Listed(0, 6, "b", 1.0, 4), 0, true},
                      Reload{"RestartedFromZeroSameNames", Listed(0, 2, "a", 1.0, 4), 0, true},
                      Reload{"RestartedBelowTheLastHeardNewNames", Listed(46, 6, "b", 1.0, 4), 46, true},
                      Reload{"RestartedBelowTheLastHeardOtherDurations", Listed(44, 6, "a", 2.0, 4), 44, true},
                      Reload{"RestartedAtTheLastHeardNewNames", Listed(50, 3, "b", 1.0, 4), 50, true},
                      Reload{"DiscontinuitySequenceWentBack", Listed(50, 6, "a", 1.0, 0), 50, true},
                      Reload{"DiscontinuitySequenceGrew", Listed(50, 6, "a", 1.0, 5), 53, false},
                      Reload{"NewNamesAboveTheLastHeard", Listed(53, 3, "b", 1.0, 4), 53, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After a restart the new numbering is followed, and the old numbers are forgotten:
// the new ones passing them is no second restart.
TEST(HlsHeardTest, FollowsTheNewNumberingAfterARestart) {
  HlsHeard heard;
  PlayNew(heard, Listed(20, 6));
  EXPECT_EQ(PlayNew(heard, Listed(0, 1, "b")), 0);
  EXPECT_EQ(PlayNew(heard, Listed(0, 2, "b")), 1);
  EXPECT_EQ(PlayNew(heard, Listed(0, 2, "b")), -1);
  for (long long first = 1; first < 40; ++first) EXPECT_EQ(PlayNew(heard, Listed(first, 2, "b")), first + 1);
  EXPECT_EQ(heard.restarts(), 1);
}

}  // namespace
}  // namespace quillaudio
