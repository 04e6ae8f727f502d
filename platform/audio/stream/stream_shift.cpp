// The stream's pause and its moves in the time shift: where what is heard lies in
// the kept bytes, and the decoder started afresh at another point of them.

#include <algorithm>

#include "platform/audio/stream/stream.h"

namespace quillaudio {

bool Stream::pause(int* error) {
  std::lock_guard lock(play_mutex_);
  switch (phase_) {
    case Phase::Idle:
      *error = BASS_ERROR_NOPLAY;
      return false;
    case Phase::Ended:
      *error = BASS_ERROR_ENDED;
      return false;
    case Phase::Paused:
      return true;
    default:
      natural_lag_locked(store_->span());
      live_ = false;
      resume_phase_ = phase_;
      phase_ = Phase::Paused;
      return true;
  }
}

uint64_t Stream::natural_lag_locked(const ShiftSpan& span) {
  if (live_) {
    const uint64_t heard = heard_us_locked();
    natural_lag_us_ = span.live_us > heard ? span.live_us - heard : 0;
  }
  return natural_lag_us_;
}

uint64_t Stream::heard_us_locked() const {
  const uint64_t played = pcm_.read() - anchor_frame_;
  return anchor_us_ + played * 1000000 / kOutputRate;
}

Stream::ShiftPosition Stream::shift_position() {
  const ShiftSpan span = store_->span();
  std::lock_guard lock(play_mutex_);
  return ShiftPosition{heard_us_locked(), natural_lag_locked(span)};
}

void Stream::shift_info(uint64_t* kept_ms, uint64_t* behind_ms, bool* memory_only) {
  const ShiftSpan span = store_->span();
  *memory_only = span.memory_only;
  std::lock_guard lock(play_mutex_);
  const uint64_t lag = natural_lag_locked(span);
  const uint64_t behind = span.live_us - std::min(span.live_us, heard_us_locked());
  const uint64_t kept = span.live_us - std::min(span.live_us, span.oldest_us);
  *kept_ms = (kept - std::min(kept, lag)) / 1000;
  *behind_ms = (behind - std::min(behind, lag)) / 1000;
}

bool Stream::set_shift(uint64_t behind_ms, int* error) {
  {
    std::lock_guard lock(play_mutex_);
    // Once the decoder has read the last byte it is gone: nothing can be decoded afresh.
    if (phase_ == Phase::Ended || decode_finished_) {
      *error = BASS_ERROR_ENDED;
      return false;
    }
    const ShiftSpan span = store_->span();
    const uint64_t lag = natural_lag_locked(span);
    const uint64_t asked_us = behind_ms > span.live_us / 1000 ? span.live_us : behind_ms * 1000;
    const uint64_t behind_us = std::min(asked_us + lag, span.live_us);
    const std::optional<ResyncPoint> point = store_->resync_at_time(span.live_us - behind_us);
    if (!point) {
      *error = BASS_ERROR_NOTAVAIL;
      return false;
    }
    begin_move_locked(*point);
    // Back at the live point, the lag is measured afresh.
    live_ = behind_ms == 0;
  }
  space_cv_.notify_all();
  return true;
}

void Stream::begin_move_locked(const ResyncPoint& point) {
  pending_move_ = point;
  ++move_generation_;
  pcm_.discard();
  markers_.clear();
  anchor_frame_ = pcm_.written();
  anchor_us_ = point.media_us;
  if (phase_ == Phase::Playing || phase_ == Phase::Stalled) phase_ = Phase::Waiting;
  if (phase_ == Phase::Paused) resume_phase_ = Phase::Waiting;
  moved_ = true;
  pace_ = ArrivalPace{};
  ring_.interrupt();
}

bool Stream::restart() {
  std::lock_guard lock(play_mutex_);
  if (aborted_) return false;
  if (!pending_move_) {
    // The point being decoded fell out of the time shift: on from the oldest point kept.
    const std::optional<ResyncPoint> oldest = store_->resync_before(store_->span().oldest);
    if (!oldest) return false;
    const uint64_t decoded_us = anchor_us_ + (pcm_.written() - anchor_frame_) * 1000000 / kOutputRate;
    const uint64_t lost_ms = oldest->media_us > decoded_us ? (oldest->media_us - decoded_us) / 1000 : 0;
    pending_.push_back(SyncEvent{SyncEvent::Type::Clipped, MarkerKind::Meta,
                                 static_cast<uint32_t>(std::min<uint64_t>(lost_ms, UINT32_MAX))});
    natural_lag_locked(store_->span());
    live_ = false;
    begin_move_locked(*oldest);
  }
  const ResyncPoint point = *pending_move_;
  pending_move_.reset();
  decoder_generation_ = move_generation_;
  ring_.reposition(point.position, store_->headers_at(point.position));
  // What is heard from the new point comes with the titles in force there; Ogg
  // comments come again with the link's header pages.
  for (const MarkerKind kind : {MarkerKind::Meta, MarkerKind::HlsSegment}) {
    if (const std::optional<KeptMarker> in_force = store_->marker_in_force(kind, point.position))
      markers_.push_back(Marker{kind, pcm_.written(), in_force->payload});
    else
      heard_[static_cast<int>(kind)] = nullptr;
  }
  return true;
}

}  // namespace quillaudio
