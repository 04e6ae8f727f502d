#pragma once
// What is known of the kept bytes besides the bytes: the resync points with their
// media times, the title markers, and the header bytes each Ogg link or HLS
// initialisation section needs. Kept in position order; trimmed with the bytes,
// except that the marker and headers in force at the oldest point stay.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/shift/shift_reader.h"

namespace quillaudio {

// Not locked itself: its owner guards it (ShiftStore).
class ShiftIndex {
 public:
  // Each at a position no lower than the ones before it of its sort.
  void add_point(const ResyncPoint& point);
  void add_marker(KeptMarker marker);
  void add_headers(uint64_t position, std::string bytes);

  // The bytes before oldest are gone.
  void trim(uint64_t oldest);

  const std::deque<ResyncPoint>& points() const { return points_; }
  std::optional<ResyncPoint> point_before(uint64_t position) const;
  std::optional<ResyncPoint> point_at_time(uint64_t media_us) const;
  // The first point at least this far into the media, or nothing.
  std::optional<ResyncPoint> point_from_time(uint64_t media_us) const;
  std::vector<ResyncPoint> points_in(uint64_t from, uint64_t to) const;
  std::vector<KeptMarker> markers_in(uint64_t from, uint64_t to) const;
  std::optional<KeptMarker> marker_in_force(MarkerKind kind, uint64_t position) const;
  std::string headers_at(uint64_t position) const;

 private:
  struct HeaderSet {
    uint64_t position;
    std::shared_ptr<const std::string> bytes;
  };
  std::deque<ResyncPoint> points_;
  std::deque<KeptMarker> markers_;
  std::deque<HeaderSet> headers_;
};

}  // namespace quillaudio
