#pragma once
// What an HLS stream has played of a live playlist, to find the first segment of the
// next playlist not yet heard. Segments are followed by media sequence number, but a
// station whose encoder restarts numbers its segments afresh (from 0, or from wherever
// it starts): then the numbers heard say nothing of the new ones, and going on by
// number would wait for the new numbering to pass the old (silence, then a jump) or
// take new segments for old ones. A restart shows as numbers at or below the last one
// heard whose addresses or durations differ from those heard under them, as a
// numbering that went back below every number remembered, or as a discontinuity
// sequence that went back; a playlist that merely lags (a stale copy from a cache)
// lists what was heard under the same numbers and is waited out.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/net/hls_playlist.h"

namespace quillaudio {

// Network thread only (one per stream).
class HlsHeard {
 public:
  // How many segments before the newest a live playlist starts at its live edge.
  static constexpr size_t kLiveStartSegments = 3;
  // How many of the segments heard last are remembered.
  static constexpr size_t kRemembered = 64;

  // The index in playlist.segments of the first segment to play: the first not yet
  // heard; its live edge before anything was heard; its first when its numbering
  // restarted (what was remembered is then forgotten); segments.size() when nothing is
  // new.
  size_t first_new(const HlsPlaylist& playlist);
  // The segment has been played, or passed over for good.
  void heard(const HlsSegment& segment);
  // How many restarts of the numbering were found.
  int restarts() const { return restarts_; }

 private:
  struct Heard {
    std::string uri;
    double duration = 0;
  };
  bool restarted(const HlsPlaylist& playlist) const;

  std::map<long long, Heard> remembered_;  // by sequence number
  std::optional<long long> last_;          // sequence number of the last segment heard
  std::optional<long long> discontinuity_sequence_;
  int restarts_ = 0;
};

}  // namespace quillaudio
