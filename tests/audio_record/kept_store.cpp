/*
 * Keeps a stream's bytes in one growing vector and indexes them as they arrive: points where
 * reading can resume, and markers carrying titles, both stamped from a running media clock.
 * Writers work under the mutex and wake waiting readers after adding bytes or closing; queries
 * take the same mutex and return copies. Nothing is erased, so a position is simply an offset into
 * the vector.
 */
#include "tests/audio_record/kept_store.h"

#include <algorithm>

namespace record_test {

void KeptStore::Append(std::span<const uint8_t> bytes) {
  {
    std::lock_guard lock(mutex_);
    const uint64_t from = bytes_.size();
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    index_locked(from);
  }
  grown_.notify_all();
}

// Point and marker are stored before the clock and bytes move on, so both name the segment's
// start: after a first segment of 1000 bytes and 2000000 us, the second gets position 1000 and
// time 2000000.
void KeptStore::AppendSegment(const std::string& bytes, const std::string& extinf, uint64_t duration_us) {
  {
    std::lock_guard lock(mutex_);
    const uint64_t at = bytes_.size();
    points_.push_back(ResyncPoint{at, media_us_});
    markers_.push_back(KeptMarker{MarkerKind::HlsSegment, at, media_us_, std::make_shared<const std::string>(extinf)});
    media_us_ += duration_us;
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  grown_.notify_all();
}

// Needs mutex_ held and the new bytes already in bytes_.
void KeptStore::index_locked(uint64_t from) {
  const std::span<const uint8_t> fresh(bytes_.data() + from, bytes_.size() - from);
  if (container_ == ShiftContainer::Mp3 || container_ == ShiftContainer::Adts) {
    frames_.feed(fresh);
    while (auto frame = frames_.next(false)) {
      points_.push_back(ResyncPoint{frame->position, media_us_});
      // Advances after the point is stored, so the point has the frame's start time; 1152 samples
      // at 44100 Hz add 26122 us.
      media_us_ += uint64_t{frame->header.samples} * 1000000 / frame->header.rate;
    }
    return;
  }
  if (container_ != ShiftContainer::Ogg) return;
  // A link's comments take effect at its first page.
  comments_.feed(fresh, [this](quillaudio::OggBitstreamComments found) {
    markers_.push_back(KeptMarker{MarkerKind::OggComments, found.stream_offset, media_us_,
                                  std::make_shared<const std::string>(quillaudio::ogg_tag_text(found))});
  });
  pages_.feed(fresh);
  while (auto page = pages_.next()) {
    if (page->begins_stream) {
      links_.push_back(OggLink{page->position, page->serial, {}, quillaudio::ogg_granule_rate(page->first_packet())});
    }
    if (links_.empty()) continue;
    OggLink& link = links_.back();
    // Granule 0 pages at a link's start are gathered as its headers; the first other page ends
    // that for good.
    if (!link.complete && page->granule == 0) {
      link.headers.append(page->bytes.begin(), page->bytes.end());
      continue;
    }
    link.complete = true;
    // A continued page opens in the middle of a packet, so reading cannot resume there.
    if (!page->continued) points_.push_back(ResyncPoint{page->position, media_us_});
    // The granule counts up to the page's end, hence the update after the point: 96000 at rate
    // 48000 gives 2000000 us.
    if (page->granule > 0 && link.rate > 0) media_us_ = static_cast<uint64_t>(page->granule) * 1000000 / link.rate;
  }
}

void KeptStore::AddMarker(MarkerKind kind, const std::string& payload) {
  std::lock_guard lock(mutex_);
  markers_.push_back(KeptMarker{kind, bytes_.size(), media_us_, std::make_shared<const std::string>(payload)});
}

void KeptStore::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  grown_.notify_all();
}

void KeptStore::DropBefore(uint64_t position) {
  std::lock_guard lock(mutex_);
  oldest_ = std::max(oldest_, position);
}

ShiftSpan KeptStore::span() const {
  std::lock_guard lock(mutex_);
  ShiftSpan span;
  span.oldest = oldest_;
  span.end = bytes_.size();
  const auto first = std::find_if(points_.begin(), points_.end(), [&](const ResyncPoint& p) { return p.position >= oldest_; });
  // The time of the first point still kept, or the live time when none is left.
  span.oldest_us = first == points_.end() ? media_us_ : first->media_us;
  span.live_us = media_us_;
  span.closed = closed_;
  return span;
}

// Returns -1 for dropped bytes, 0 when nothing lies at position yet, else the count, which may be
// short: 400 asked at 900 of 1000 gives 100.
long KeptStore::read(uint64_t position, uint8_t* out, size_t size) const {
  std::lock_guard lock(mutex_);
  if (position < oldest_) return -1;
  if (position >= bytes_.size()) return 0;
  const size_t n = std::min<size_t>(size, bytes_.size() - position);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position), n, out);
  return static_cast<long>(n);
}

// Takes the last kept point at or before position, else the first kept one after it. With points
// 0, 400 and 800 and oldest_ at 300, both 500 and 350 give 400.
std::optional<ResyncPoint> KeptStore::resync_before(uint64_t position) const {
  std::lock_guard lock(mutex_);
  std::optional<ResyncPoint> found;
  for (const ResyncPoint& p : points_) {
    if (p.position < oldest_) continue;
    if (p.position > position && found) break;
    found = p;
    if (p.position >= position) break;
  }
  return found;
}

std::optional<ResyncPoint> KeptStore::resync_at_time(uint64_t media_us) const {
  std::lock_guard lock(mutex_);
  std::optional<ResyncPoint> found;
  for (const ResyncPoint& p : points_) {
    if (p.position < oldest_) continue;
    if (p.media_us > media_us && found) break;
    found = p;
  }
  return found;
}

std::vector<ResyncPoint> KeptStore::resync_points(uint64_t from, uint64_t to) const {
  std::lock_guard lock(mutex_);
  std::vector<ResyncPoint> out;
  for (const ResyncPoint& p : points_)
    if (p.position >= from && p.position < to && p.position >= oldest_) out.push_back(p);
  return out;
}

std::vector<KeptMarker> KeptStore::markers(uint64_t from, uint64_t to) const {
  std::lock_guard lock(mutex_);
  std::vector<KeptMarker> out;
  for (const KeptMarker& m : markers_)
    if (m.position >= from && m.position < to) out.push_back(m);
  return out;
}

// Ignores oldest_, since a title set in dropped bytes still applies to later ones.
std::optional<KeptMarker> KeptStore::marker_in_force(MarkerKind kind, uint64_t position) const {
  std::lock_guard lock(mutex_);
  std::optional<KeptMarker> found;
  for (const KeptMarker& m : markers_)
    if (m.kind == kind && m.position <= position) found = m;
  return found;
}

std::string KeptStore::headers_at(uint64_t position) const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const OggLink& link : links_)
    if (link.position <= position) out = link.headers;
  return out;
}

// True can also mean closed with no further bytes; false means the timeout passed.
bool KeptStore::wait_beyond(uint64_t position, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return grown_.wait_for(lock, timeout, [&] { return bytes_.size() > position || closed_; });
}

}  // namespace record_test
