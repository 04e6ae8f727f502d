/*
 * Holds three position-ordered deques (resync points, markers, header sets) and answers lookups by
 * position or media time. The add methods keep the order that the binary searches and early exits
 * rely on. trim drops what lies before the oldest kept byte, but leaves the headers and the newest
 * marker of each kind that still apply at the first remaining point.
 */
#include "platform/audio/shift/shift_index.h"

#include <algorithm>
#include <array>

namespace quillaudio {

namespace {

// The last element of a position-ordered deque at or before position, or end().
template <typename Deque>
auto last_at_or_before(const Deque& items, uint64_t position) {
  // Stepping back from the first later item picks the last of several at one position, so a header
  // set added again at the same place wins.
  auto it = std::upper_bound(items.begin(), items.end(), position,
                             [](uint64_t p, const auto& item) { return p < item.position; });
  return it == items.begin() ? items.end() : std::prev(it);
}

}  // namespace

void ShiftIndex::add_point(const ResyncPoint& point) {
  // Positions rise strictly; a repeated or earlier point is dropped.
  if (!points_.empty() && point.position <= points_.back().position) return;
  points_.push_back(point);
}

void ShiftIndex::add_marker(KeptMarker marker) {
  // Markers found by different scans may come slightly out of order.
  auto it = std::upper_bound(markers_.begin(), markers_.end(), marker.position,
                             [](uint64_t p, const KeptMarker& m) { return p < m.position; });
  markers_.insert(it, std::move(marker));
}

void ShiftIndex::add_headers(uint64_t position, std::string bytes) {
  if (!headers_.empty() && position < headers_.back().position) return;
  headers_.push_back(HeaderSet{position, std::make_shared<const std::string>(std::move(bytes))});
}

void ShiftIndex::trim(uint64_t oldest) {
  while (!points_.empty() && points_.front().position < oldest) points_.pop_front();
  // The oldest kept point decodes with the headers in force there, and is heard with
  // the titles in force there.
  const uint64_t first = points_.empty() ? oldest : points_.front().position;
  while (headers_.size() > 1 && headers_[1].position <= first) headers_.pop_front();
  if (markers_.empty() || markers_.front().position >= first) return;
  std::array<bool, kMarkerKinds> in_force{};
  std::deque<KeptMarker> kept;
  // Going from newest to oldest, the first marker of a kind met at or before first is the one in
  // force. With markers of one kind at 100, 300 and 900 and first at 500, 900 and 300 stay and 100
  // goes. push_front restores ascending order.
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    bool& kind_in_force = in_force[static_cast<size_t>(it->kind)];
    if (it->position > first) {
      kept.push_front(std::move(*it));
    } else if (!kind_in_force) {
      kind_in_force = true;
      kept.push_front(std::move(*it));
    }
  }
  markers_ = std::move(kept);
}

std::optional<ResyncPoint> ShiftIndex::point_before(uint64_t position) const {
  if (points_.empty()) return std::nullopt;
  auto it = last_at_or_before(points_, position);
  // When position lies before every point this gives the oldest one, which is later than asked, so
  // a caller that minds must compare positions.
  return it == points_.end() ? points_.front() : *it;
}

// The search needs media times that do not fall as positions rise. With points at 0, 200000 and
// 400000, asking for 250000 gives 200000 here and 400000 from point_from_time.
std::optional<ResyncPoint> ShiftIndex::point_at_time(uint64_t media_us) const {
  if (points_.empty()) return std::nullopt;
  auto it = std::upper_bound(points_.begin(), points_.end(), media_us,
                             [](uint64_t t, const ResyncPoint& p) { return t < p.media_us; });
  return it == points_.begin() ? points_.front() : *std::prev(it);
}

std::optional<ResyncPoint> ShiftIndex::point_from_time(uint64_t media_us) const {
  auto it = std::lower_bound(points_.begin(), points_.end(), media_us,
                             [](const ResyncPoint& p, uint64_t t) { return p.media_us < t; });
  if (it == points_.end()) return std::nullopt;
  return *it;
}

std::vector<ResyncPoint> ShiftIndex::points_in(uint64_t from, uint64_t to) const {
  std::vector<ResyncPoint> out;
  for (const ResyncPoint& p : points_)
    if (p.position >= from && p.position < to) out.push_back(p);
  return out;
}

std::vector<KeptMarker> ShiftIndex::markers_in(uint64_t from, uint64_t to) const {
  std::vector<KeptMarker> out;
  for (const KeptMarker& m : markers_)
    if (m.position >= from && m.position < to) out.push_back(m);
  return out;
}

std::optional<KeptMarker> ShiftIndex::marker_in_force(MarkerKind kind, uint64_t position) const {
  std::optional<KeptMarker> found;
  for (const KeptMarker& m : markers_) {
    // Markers are sorted, so none after this one can apply; until then a later match replaces an
    // earlier one.
    if (m.position > position) break;
    if (m.kind == kind) found = m;
  }
  return found;
}

std::string ShiftIndex::headers_at(uint64_t position) const {
  auto it = last_at_or_before(headers_, position);
  // Unlike point_before, there is no fallback to a later entry: headers that start after position
  // do not belong to it.
  return it == headers_.end() ? std::string() : *it->bytes;
}

}  // namespace quillaudio
