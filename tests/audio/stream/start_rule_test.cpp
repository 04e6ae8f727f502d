// When sound may start: the lead a station's arrivals show, and the cushion held back
// after each time the sound ran dry.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/audio/stream/start_rule.h"

using namespace quillaudio;
using namespace std::chrono_literals;

namespace {

const StartClock::time_point kT0{};
constexpr int64_t kSecond = kOutputRate;

// A station with no head start: its headers at once, then a page of a second's sound
// each time the page's last sample is due. Started right on the first page's arrival,
// the sound would run dry just as the next page comes: the whole second is short.
TEST(ArrivalPace, PagesSentWhenDueMustBeBridgedWhole) {
  ArrivalPace pace;
  pace.arrived(kT0, 0);
  EXPECT_FALSE(pace.known());
  pace.arrived(kT0 + 1s, 0);
  ASSERT_TRUE(pace.known());
  EXPECT_EQ(pace.shortfall(kT0 + 1s, kSecond), kSecond);
  // 100 ms after the page, the wait that is left is 900 ms: 100 ms of the page to spare,
  // however much of it is decoded yet.
  EXPECT_EQ(kSecond - pace.shortfall(kT0 + 1100ms, kSecond), kSecond / 10);
  EXPECT_EQ(pace.start_margin(kT0 + 1100ms), kSecond / 10);
  EXPECT_EQ(pace.lateness(kSecond), 0);
  // Pages that keep coming when due change nothing; one 40 ms late is lateness.
  pace.arrived(kT0 + 2s, kSecond);
  EXPECT_EQ(pace.shortfall(kT0 + 2s, 2 * kSecond), kSecond);
  EXPECT_EQ(pace.lateness(2 * kSecond), 0);
  pace.arrived(kT0 + 3040ms, 2 * kSecond);
  EXPECT_EQ(pace.lateness(3 * kSecond), kSecond * 4 / 100);
  pace.arrived(kT0 + 4s, 3 * kSecond);
  EXPECT_EQ(pace.lateness(4 * kSecond), kSecond * 4 / 100);
}

TEST(ArrivalPace, HeadStartShowsAsLeadAndALateArrivalIsRemembered) {
  ArrivalPace pace;
  EXPECT_EQ(pace.lead(kT0, 0), 0);
  pace.arrived(kT0, 0);
  // A burst of four seconds, decoded within 10 ms of coming.
  EXPECT_EQ(pace.lead(kT0 + 10ms, 4 * kSecond), 4 * kSecond - kSecond / 100);
  // Then a second's sound each second, once 300 ms late.
  pace.arrived(kT0 + 1s, 4 * kSecond);
  pace.arrived(kT0 + 2s, 5 * kSecond);
  EXPECT_EQ(pace.shortfall(kT0 + 2s, 6 * kSecond), kSecond);
  pace.arrived(kT0 + 3300ms, 6 * kSecond);
  pace.arrived(kT0 + 4s, 7 * kSecond);
  EXPECT_EQ(pace.shortfall(kT0 + 4s, 8 * kSecond), kSecond + kSecond * 3 / 10);
}

// How much a station that cuts its pages into pieces owes on top: nothing when it sends
// whole pages; else the longest page, or, before a page was decoded, the shortest
// piece an arrival brought, which no page can be longer than (a page measured longer
// came from page positions the demuxer left unchanged).
TEST(ArrivalPace, PiecesEndingInsidePagesOweAPage) {
  struct Case {
    bool inside;
    uint64_t page;
    int64_t owed;
  };
  for (const Case& c : {Case{false, 0, 0}, Case{true, uint64_t(kSecond / 3), kSecond / 3}, Case{true, 0, kSecond},
                        Case{true, uint64_t(5 * kSecond), kSecond}}) {
    ArrivalPace pace;
    pace.arrived(kT0, 0);
    if (c.inside) pace.ended_inside_page(c.page);
    EXPECT_EQ(pace.page_owed(), 0) << "the pace is not known yet";
    pace.arrived(kT0 + 3s, kSecond);
    EXPECT_EQ(pace.page_owed(), c.owed) << c.inside << " " << c.page;
  }
}

// Stations whose arrivals were measured: each write brings so many whole pages of sound
// (a page cut by a write counts with the write that completes it) and comes when its
// last byte is due. Sound starts within 100 ms of the second arrival, the first that
// shows the pace, and never runs dry in the next 30 s, also when a write brings a page
// more than any before it (Vorbis's fourth).
TEST(ArrivalPace, StartsAtTheSecondArrivalAndBridgesEveryWait) {
  struct Case {
    const char* station;
    StartClock::duration page;
    bool inside;                // writes end inside pages
    std::vector<int> perWrite;  // pages each write completes, repeated
  };
  const Case cases[] = {
      // liquidsoap's harbor, 8 KB writes: headers and a page, then three pages a write,
      // now and then four.
      {"Vorbis, 8 KB writes", 1022ms, true, {1, 3, 3, 4, 3, 3, 3, 3, 3, 3, 4}},
      {"Opus, 8 KB writes", 340ms, true, {1, 2, 1, 2, 2, 1, 2, 2, 1}},
      {"whole pages when due", 1s, false, {1}},
  };
  const int64_t cushion = kSecond * 60 / 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    const int64_t page = frames_in(c.page);
    // Write k comes when the page holding its last byte is due: the page after its last
    // whole one when it ends inside a page.
    std::vector<std::pair<StartClock::time_point, int64_t>> writes;  // (when, pages up to it)
    int64_t pages = 0;
    for (size_t k = 0; writes.empty() || writes.back().first < kT0 + 40s; ++k) {
      // The first write stands alone (it holds the headers too); the others repeat.
      const std::vector<int>& w = c.perWrite;
      pages += w[k < w.size() ? k : w.size() == 1 ? 0 : 1 + (k - 1) % (w.size() - 1)];
      writes.emplace_back(kT0 + c.page * (pages + (c.inside ? 1 : 0)), pages);
    }
    const StartClock::time_point first = writes.front().first;
    ArrivalPace pace;
    size_t came = 0;
    std::optional<StartClock::time_point> start;
    for (StartClock::time_point now = first; !start && now < first + 30s; now += 10ms) {
      for (; came < writes.size() && writes[came].first <= now; ++came) {
        if (came > 0 && c.inside) pace.ended_inside_page(static_cast<uint64_t>(page));
        pace.arrived(writes[came].first, static_cast<uint64_t>(came > 0 ? writes[came - 1].second * page : 0));
      }
      if (pace.covers(now, static_cast<uint64_t>(writes[came - 1].second * page), cushion)) start = now;
    }
    ASSERT_TRUE(start);
    EXPECT_GE(*start, writes[1].first);
    EXPECT_LE(*start, writes[1].first + 100ms);
    // What is in hand as each write comes, at least the device's period (20 ms, taken
    // at once).
    for (size_t k = 1; k < writes.size() && writes[k].first < *start + 30s; ++k)
      EXPECT_GE(writes[k - 1].second * page - frames_in(writes[k].first - *start), frames_in(20ms))
          << "dry before write " << k;
  }
}

TEST(StallCushion, GrowsWithEachStallAndShrinksWhilePlayIsSteady) {
  StallCushion cushion;
  EXPECT_EQ(cushion.frames(kT0), 0u);
  const size_t first = StallCushion::kFirstCushion;
  struct Step {
    StartClock::duration steady;  // played without a stall before this one
    size_t after;                 // the cushion once it stalled
  };
  StartClock::time_point now = kT0;
  for (const Step& step : {Step{0s, first}, Step{5s, 2 * first}, Step{5s, 4 * first}, Step{5s, 4 * first},
                           Step{StallCushion::kSteadySpan, 4 * first}, Step{2 * StallCushion::kSteadySpan, 2 * first},
                           Step{10 * StallCushion::kSteadySpan, first}}) {
    now += step.steady;
    cushion.stalled(now);
    EXPECT_EQ(cushion.frames(now), step.after) << (now - kT0).count();
    cushion.resumed(now);
  }
  EXPECT_LE(4 * first, StallCushion::kLongestCushion);
}

}  // namespace
