/*
 * Judges from arrival times and decoded frame counts how much sound must be in hand before playing
 * starts or resumes. Each arrival updates the lowest lead, the lateness and the shortest piece,
 * which covers then weighs against the time since the first arrival. StallCushion works apart from
 * that, turning recent stalls into a hold that shrinks with steady play.
 */
#include "platform/audio/stream/start_rule.h"

#include <algorithm>

namespace quillaudio {

int64_t frames_in(StartClock::duration d) {
  return std::chrono::duration_cast<std::chrono::microseconds>(d).count() * kOutputRate / 1'000'000;
}

void ArrivalPace::arrived(StartClock::time_point now, uint64_t decoded_frames) {
  if (!first_) {
    first_ = now;
    arrivals_ = 1;
    return;
  }
  const int64_t lead_now = lead(now, decoded_frames);
  // Must run before last_lead_ and last_decoded_ are overwritten below: it settles the previous
  // arrival's lateness from the sound decoded since.
  if (arrivals_ > 1) most_late_ = lateness(decoded_frames);
  if (const auto piece = static_cast<int64_t>(decoded_frames - last_decoded_); piece > 0)
    shortest_piece_ = shortest_piece_ > 0 ? std::min(shortest_piece_, piece) : piece;
  lowest_lead_ = arrivals_ == 1 ? lead_now : std::min(lowest_lead_, lead_now);
  last_lead_ = lead_now;
  last_decoded_ = decoded_frames;
  ++arrivals_;
}

void ArrivalPace::ended_inside_page(uint64_t page_frames) {
  inside_page_ = true;
  page_frames_ = std::max(page_frames_, static_cast<int64_t>(page_frames));
}

int64_t ArrivalPace::page_owed() const {
  if (!inside_page_ || !known()) return 0;
  if (page_frames_ == 0) return shortest_piece_;
  // A piece that brings sound brings whole pages: no page is longer than the shortest
  // piece, whatever the page positions the demuxer gave made of it.
  return shortest_piece_ > 0 ? std::min(page_frames_, shortest_piece_) : page_frames_;
}

bool ArrivalPace::covers(StartClock::time_point now, uint64_t decoded_frames, int64_t cushion, bool held) const {
  const int64_t late = held ? 0 : lateness(decoded_frames);
  return known() && start_margin(now) >= cushion + 2 * late + page_owed();
}

int64_t ArrivalPace::lateness(uint64_t decoded_frames) const {
  if (!known()) return 0;
  const int64_t piece = static_cast<int64_t>(decoded_frames - last_decoded_);
  // With a last lead of -5000 frames and 4000 decoded since, the piece came 1000 late; the figure
  // falls as more of it is decoded.
  return std::max({most_late_, -last_lead_ - piece, int64_t{0}});
}

int64_t ArrivalPace::lead(StartClock::time_point now, uint64_t decoded_frames) const {
  if (!first_) return 0;
  return static_cast<int64_t>(decoded_frames) - frames_in(now - *first_);
}

int64_t ArrivalPace::shortfall(StartClock::time_point now, uint64_t decoded_frames) const {
  if (!known()) return 0;
  return std::max<int64_t>(0, lead(now, decoded_frames) - lowest_lead_);
}

int64_t ArrivalPace::start_margin(StartClock::time_point now) const {
  if (!known()) return 0;
  return frames_in(now - *first_) + lowest_lead_;
}

void StallCushion::stalled(StartClock::time_point now) {
  // The level is taken before steady_since_ moves, so steady spans already played still count.
  level_ = std::min(level(now) + 1, 2);
  steady_since_ = now;
}

int StallCushion::level(StartClock::time_point now) const {
  if (level_ < 0) return -1;
  const auto steady = now - steady_since_;
  // Only whole spans count: level 2 holds until 30 s, then drops to 1, and reaches -1 at 90 s.
  return std::max<int>(-1, level_ - static_cast<int>(steady / kSteadySpan));
}

size_t StallCushion::frames(StartClock::time_point now) const {
  const int n = level(now);
  if (n < 0) return 0;
  // Levels 0, 1 and 2 give one, two and four seconds of sound.
  return std::min(kFirstCushion << n, kLongestCushion);
}

}  // namespace quillaudio
