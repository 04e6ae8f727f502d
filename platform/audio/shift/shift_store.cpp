/*
 * Ties the kept bytes, the scanner and the index together under one mutex, so that positions,
 * times and markers agree. Each append stores the bytes, scans them unless the stream is HLS,
 * files the findings, trims to the time limit and then wakes waiters. For HLS, points and times
 * come from the segment markers instead, each added before its segment's bytes. Queries copy their
 * answers out under the lock; only reads of the cache file run outside it.
 */
#include "platform/audio/shift/shift_store.h"

#include <algorithm>
#include <cstdlib>

namespace quillaudio {

uint64_t extinf_us(const std::string& extinf) {
  const char* begin = extinf.c_str();
  char* end = nullptr;
  const double seconds = std::strtod(begin, &end);
  // The negated test also turns away NaN, and the upper bound of one day keeps the conversion in
  // range. "10.5,Title" gives 10500000, as strtod stops at the comma; text without a leading
  // number gives 0.
  if (end == begin || !(seconds > 0) || seconds > 86400) return 0;
  return static_cast<uint64_t>(seconds * 1e6);
}

ShiftStore::ShiftStore(const ShiftLimits& limits)
    : keep_us_(limits.seconds * 1000000),
      bytes_(limits.memory_bytes, limits.disk_bytes, SpillFile::open(limits.folder)) {}

void ShiftStore::append(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  {
    std::lock_guard lock(mutex_);
    bytes_.append(bytes);
    if (!hls_) {
      scanner_.feed(bytes, findings_);
      take_findings_locked();
    }
    trim_locked();
    end_ = bytes_.end();
    live_us_ = live_us_locked();
    const ShiftContainer kind = scanner_.container();
    framed_ = hls_ || (kind != ShiftContainer::Unknown && kind != ShiftContainer::Raw);
  }
  // Notified after the lock is released, so a woken waiter need not block on it at once.
  grown_.notify_all();
}

void ShiftStore::take_findings_locked() {
  for (const ResyncPoint& p : findings_.points) index_.add_point(p);
  for (ScanFindings::Headers& h : findings_.headers) index_.add_headers(h.position, std::move(h.bytes));
  for (KeptMarker& m : findings_.links) index_.add_marker(std::move(m));
  // findings_ is reused by the next append; entries left here, already moved from, would be added
  // again.
  findings_.points.clear();
  findings_.headers.clear();
  findings_.links.clear();
}

void ShiftStore::trim_locked() {
  const uint64_t live = live_us_locked();
  uint64_t oldest = bytes_.oldest();
  // Guards the unsigned subtraction below. With 60 s kept and live at 90 s, the bytes before the
  // first point at or after 30 s go; if there is no such point, time drops nothing.
  if (live > keep_us_) {
    // The first point inside the time kept; the bytes before it go.
    if (const std::optional<ResyncPoint> first = index_.point_from_time(live - keep_us_))
      oldest = std::max(oldest, first->position);
  }
  if (oldest > bytes_.oldest()) bytes_.drop_before(oldest);
  const std::deque<ResyncPoint>& points = index_.points();
  // Compared after drop_before, since spilling in append may also have raised oldest(). The index
  // is left alone while its first point is still kept.
  if (!points.empty() && points.front().position < bytes_.oldest()) index_.trim(bytes_.oldest());
}

void ShiftStore::add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) {
  std::lock_guard lock(mutex_);
  const uint64_t position = bytes_.end();
  if (hls_ && kind == MarkerKind::HlsSegment) {
    // The marker comes before its segment's bytes, so the current end is where the segment begins.
    // The point takes the time before the duration is added: segments of 10 s and 6 s start at 0
    // and 10000000, and live then stands at 16000000. payload must not be null here.
    index_.add_point(ResyncPoint{position, hls_us_});
    index_.add_marker(KeptMarker{kind, position, hls_us_, payload});
    hls_us_ += extinf_us(*payload);
    live_us_ = hls_us_;
    return;
  }
  index_.add_marker(KeptMarker{kind, position, live_us_locked(), std::move(payload)});
}

void ShiftStore::set_hls() {
  std::lock_guard lock(mutex_);
  // From here on time is the sum of segment durations; the scanner's time is not carried over, so
  // this belongs before the first bytes.
  hls_ = true;
}

void ShiftStore::add_headers(std::string bytes) {
  std::lock_guard lock(mutex_);
  // Filed at the current end, so the call must come before the bytes that need these headers.
  index_.add_headers(bytes_.end(), std::move(bytes));
}

void ShiftStore::set_byte_rate(uint32_t bytes_per_second) {
  std::lock_guard lock(mutex_);
  scanner_.set_byte_rate(bytes_per_second);
}

void ShiftStore::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  grown_.notify_all();
}

void ShiftStore::wake_waiters() {
  { std::lock_guard lock(mutex_); }  // a waiter between its check and its wait sees the change after this
  grown_.notify_all();
}

void ShiftStore::wait_for_bytes(uint64_t position, const std::function<bool()>& stop) const {
  std::unique_lock lock(mutex_);
  // stop runs with the mutex held, so it must not call methods of this store that lock. It is
  // tested only on a wake-up and there is no timeout, so whoever changes its answer must call
  // wake_waiters.
  grown_.wait(lock, [&] { return end_.load() > position || closed_.load() || stop(); });
}

bool ShiftStore::wait_beyond(uint64_t position, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return grown_.wait_for(lock, timeout, [&] { return end_.load() > position || closed_.load(); });
}

uint64_t ShiftStore::live_us_locked() const {
  return hls_ ? hls_us_ : scanner_.media_us();
}

uint64_t ShiftStore::media_at(uint64_t position) const {
  std::lock_guard lock(mutex_);
  return media_at_locked(position);
}

uint64_t ShiftStore::media_at_locked(uint64_t position) const {
  const std::optional<ResyncPoint> p = index_.point_before(position);
  // point_before may return a point after position; its time would be too late, so 0 is given
  // instead.
  return p && p->position <= position ? p->media_us : 0;
}

ShiftContainer ShiftStore::container() const {
  std::lock_guard lock(mutex_);
  return hls_ ? ShiftContainer::Hls : scanner_.container();
}

ShiftSpan ShiftStore::span() const {
  std::lock_guard lock(mutex_);
  ShiftSpan s;
  s.oldest = bytes_.oldest();
  s.end = bytes_.end();
  s.live_us = live_us_locked();
  // Without a point the span covers no time, rather than seeming to start at 0.
  s.oldest_us = index_.points().empty() ? s.live_us : index_.points().front().media_us;
  s.closed = closed_;
  s.memory_only = bytes_.memory_only();
  return s;
}

long ShiftStore::read(uint64_t position, uint8_t* out, size_t size) const {
  std::unique_lock lock(mutex_);
  if (position < bytes_.oldest()) return -1;
  if (position >= bytes_.end() || size == 0) return 0;
  size = static_cast<size_t>(std::min<uint64_t>(size, bytes_.end() - position));
  if (position >= bytes_.memory_start()) return static_cast<long>(bytes_.read_memory(position, out, size));
  // From the cache file, outside the lock: the writer may write over these bytes
  // meanwhile, and drops them from what is kept before it does.
  const SpillFile* file = bytes_.file();
  size = static_cast<size_t>(std::min<uint64_t>(size, bytes_.memory_start() - position));
  const uint64_t offset = bytes_.file_offset(position);
  // One call reads a single unbroken stretch of the file, so a short count is normal and callers
  // go on from where it stopped. In a ring of 100000, a read at offset 95000 gives at most 5000
  // bytes.
  size = static_cast<size_t>(std::min<uint64_t>(size, bytes_.disk_bytes() - offset));
  lock.unlock();
  if (!file || !file->read_at(offset, out, size)) return -1;
  lock.lock();
  // If position was dropped during the read, out may hold newer bytes. Checking the first byte is
  // enough, as bytes are dropped from the oldest on.
  if (position < bytes_.oldest()) return -1;
  return static_cast<long>(size);
}

std::optional<ResyncPoint> ShiftStore::resync_before(uint64_t position) const {
  std::lock_guard lock(mutex_);
  return index_.point_before(position);
}

std::optional<ResyncPoint> ShiftStore::resync_at_time(uint64_t media_us) const {
  std::lock_guard lock(mutex_);
  return index_.point_at_time(media_us);
}

std::optional<ResyncPoint> ShiftStore::resync_from_time(uint64_t media_us) const {
  std::lock_guard lock(mutex_);
  if (auto p = index_.point_from_time(media_us)) return p;
  if (index_.points().empty()) return std::nullopt;
  // A time beyond the last point gives the newest point, so nothing is returned only when no point
  // is kept.
  return index_.points().back();
}

std::vector<ResyncPoint> ShiftStore::resync_points(uint64_t from, uint64_t to) const {
  std::lock_guard lock(mutex_);
  return index_.points_in(from, to);
}

std::vector<KeptMarker> ShiftStore::markers(uint64_t from, uint64_t to) const {
  std::lock_guard lock(mutex_);
  // The copies share their payloads, which therefore outlive a later trim.
  return index_.markers_in(from, to);
}

std::optional<KeptMarker> ShiftStore::marker_in_force(MarkerKind kind, uint64_t position) const {
  std::lock_guard lock(mutex_);
  return index_.marker_in_force(kind, position);
}

std::string ShiftStore::headers_at(uint64_t position) const {
  std::lock_guard lock(mutex_);
  return index_.headers_at(position);
}

uint64_t ShiftStore::disk_bytes_used() const {
  std::lock_guard lock(mutex_);
  return bytes_.file() ? bytes_.file()->size_on_disk() : 0;
}

}  // namespace quillaudio
