// When sound may start: the lead a station's arrivals show, and the cushion held back
// after each time the sound ran dry.

#include <gtest/gtest.h>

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

// A station that writes 8 KB at a time: its headers and a second of sound, then three
// seconds a write, and a write ends inside a page. Sound waits a page (the shortest
// piece seen) past the arrival that showed the pace; one that sends whole pages does not.
TEST(ArrivalPace, PiecesEndingInsidePagesWaitAPageMore) {
  for (const bool inside : {false, true}) {
    ArrivalPace pace;
    pace.arrived(kT0, 0);
    if (inside) pace.ended_inside_page();
    pace.arrived(kT0 + 3s, kSecond);
    EXPECT_EQ(pace.awaits_page(kT0 + 3s), inside);
    EXPECT_EQ(pace.awaits_page(kT0 + 3900ms), inside);
    EXPECT_FALSE(pace.awaits_page(kT0 + 4s));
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
