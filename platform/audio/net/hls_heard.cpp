#include "platform/audio/net/hls_heard.h"

#include <cmath>

namespace quillaudio {
namespace {

// Durations are read from the same text when a segment is listed again; a restarted
// encoder's differ by whole audio frames, far more than this.
constexpr double kSameDuration = 0.0005;

size_t live_edge(const HlsPlaylist& playlist) {
  const size_t count = playlist.segments.size();
  return playlist.ended || count <= HlsHeard::kLiveStartSegments ? 0 : count - HlsHeard::kLiveStartSegments;
}

}  // namespace

bool HlsHeard::restarted(const HlsPlaylist& playlist) const {
  if (!last_ || playlist.segments.empty()) return false;
  if (discontinuity_sequence_ && playlist.discontinuity_sequence < *discontinuity_sequence_) return true;
  bool any_remembered = false;
  for (const HlsSegment& segment : playlist.segments) {
    if (segment.sequence > *last_) break;
    const auto it = remembered_.find(segment.sequence);
    if (it == remembered_.end()) continue;
    any_remembered = true;
    if (it->second.uri != segment.uri || std::abs(it->second.duration - segment.duration) > kSameDuration) return true;
  }
  // Every number below those remembered, by more than the playlist lists: the numbering
  // went back, farther than a stale copy of the playlist lags.
  if (any_remembered || remembered_.empty()) return false;
  const long long listed = static_cast<long long>(playlist.segments.size());
  return playlist.segments.back().sequence + listed < remembered_.begin()->first;
}

size_t HlsHeard::first_new(const HlsPlaylist& playlist) {
  const bool restart = restarted(playlist);
  if (!playlist.segments.empty()) discontinuity_sequence_ = playlist.discontinuity_sequence;
  if (restart) {
    // Every segment of the new numbering is new: all of it is played, as the segments
    // listed after an outage are, so that nothing is skipped.
    ++restarts_;
    remembered_.clear();
    last_.reset();
    return 0;
  }
  if (!last_) return live_edge(playlist);
  size_t i = 0;
  while (i < playlist.segments.size() && playlist.segments[i].sequence <= *last_) ++i;
  return i;
}

void HlsHeard::heard(const HlsSegment& segment) {
  last_ = segment.sequence;
  remembered_[segment.sequence] = Heard{segment.uri, segment.duration};
  while (remembered_.size() > kRemembered) remembered_.erase(remembered_.begin());
}

}  // namespace quillaudio
