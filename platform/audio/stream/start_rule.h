#pragma once
// When sound may start (or resume) without running dry: from how the station's bytes
// have arrived so far, and from how often it has run dry. Pure bookkeeping on times and
// frame counts; its owner guards it and feeds it the clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/audio/base/output_format.h"

namespace quillaudio {

using StartClock = std::chrono::steady_clock;

// Frames of output at kOutputRate in a duration, and back.
int64_t frames_in(StartClock::duration d);

// How far ahead of real time a station sends its sound. Each arrival (bytes that come
// after the decoder had read all there were) is a moment when the sound decoded so far
// was all there was: its lead is that sound less the time since the first arrival. A
// station with no head start sends each page when its last sample is due, so the lead
// just before a page comes is minus the page's length: sound started then must already
// hold that much to bridge the wait. The lowest lead seen is how far behind the station
// has run; the lead now, less that, is what the next wait may eat.
class ArrivalPace {
 public:
  void arrived(StartClock::time_point now, uint64_t decoded_frames);
  // True once an arrival after the first has shown the station's pace.
  bool known() const { return arrivals_ > 1; }
  // The sound decoded beyond the time since the first arrival; 0 before it.
  int64_t lead(StartClock::time_point now, uint64_t decoded_frames) const;
  // Frames the wait for the next arrival may take out of what is buffered now, as far
  // as the arrivals so far show (0 when none was late).
  int64_t shortfall(StartClock::time_point now, uint64_t decoded_frames) const;
  // Frames that sound started now, before any was played, would still have in hand at
  // the worst wait the arrivals have shown: the time since the first arrival plus the
  // lowest lead. It counts the sound not yet decoded too (a playback buffer smaller
  // than a page); 0 until the pace is known.
  int64_t start_margin(StartClock::time_point now) const;
  // How late the latest arrivals came, in frames: a station that sends each piece when
  // it is due has a lead of minus the piece's length just before it comes, and whatever
  // is lower than that is lateness. The most of the arrivals so far (0 when none was
  // late); the last one counts with what has been decoded of it by now.
  int64_t lateness(uint64_t decoded_frames) const;
  // An arrival ended inside an Ogg page whose sound came only with the next: the station
  // writes pieces of a size of its own (liquidsoap's harbor: 8 KB), each once it has
  // that much, so a piece holds one page more or less than the one before and the next
  // wait may be a page longer than any seen. page_frames: the longest page's sound so
  // far. Until the pace is measured afresh.
  void ended_inside_page(uint64_t page_frames);
  // The sound that start_margin should hold on top, for that longer wait: a page (the
  // longest seen, at most the shortest piece an arrival brought; that piece while no
  // page has been decoded). 0 for a station that sends whole pages.
  int64_t page_owed() const;
  // True once the pace is known and sound started now would outlast the longest wait
  // seen with cushion frames to spare, twice the lateness and the page owed on top.
  // held: the decoder waits for room in a buffer smaller than a piece, so how late a
  // piece came cannot be told from what is decoded of it, and none counts.
  bool covers(StartClock::time_point now, uint64_t decoded_frames, int64_t cushion, bool held = false) const;

 private:
  std::optional<StartClock::time_point> first_;
  int arrivals_ = 0;
  int64_t lowest_lead_ = 0;  // over the arrivals after the first
  // The lead just before the latest arrival, and the sound decoded at that moment.
  int64_t last_lead_ = 0;
  uint64_t last_decoded_ = 0;
  int64_t most_late_ = 0;       // over the arrivals before the latest
  int64_t shortest_piece_ = 0;  // of those that brought sound; 0 before one has
  bool inside_page_ = false;
  int64_t page_frames_ = 0;  // the longest page's sound, once pieces end inside pages
};

// The sound held back before playing resumes after running dry: a second's worth after
// the first stall, doubled after each further one up to kLongestCushion; each
// kSteadySpan of play without a stall takes one doubling back (and, past the first
// cushion, forgets a stall).
class StallCushion {
 public:
  static constexpr size_t kFirstCushion = kOutputRate;
  static constexpr size_t kLongestCushion = kOutputRate * 4;
  static constexpr auto kSteadySpan = std::chrono::seconds(30);

  void stalled(StartClock::time_point now);
  void resumed(StartClock::time_point now) { steady_since_ = now; }
  // Frames to hold before resuming; 0 before any stall.
  size_t frames(StartClock::time_point now) const;

 private:
  int level(StartClock::time_point now) const;
  // Stalls counted so far, less the steady spans since (-1: none).
  int level_ = -1;
  StartClock::time_point steady_since_{};
};

}  // namespace quillaudio
