/*
 * Passes bytes through a fixed ring from a writer that does not wait for room to a reader that
 * waits for data. write takes a whole block or refuses it. Markers carry the total written when
 * they were added, and take_markers hands out those up to a given position. A writer short of room
 * leaves a request with wake_writer_when_room, and the read that frees enough calls its waker.
 */
#include "platform/audio/base/byte_ring.h"

#include <algorithm>
#include <cstring>

namespace quillaudio {

ByteRing::ByteRing(size_t capacity) : capacity_(capacity), data_(capacity) {}

bool ByteRing::write(std::span<const uint8_t> bytes) {
  {
    std::lock_guard lock(mutex_);
    if (bytes.size() > capacity_ - size_) return false;
    // With capacity 10, head 7 and size 2 the tail is 9: of 4 bytes, 1 goes at the end and 3 at
    // the start.
    size_t tail = (head_ + size_) % capacity_;
    size_t first = std::min(bytes.size(), capacity_ - tail);
    std::memcpy(data_.data() + tail, bytes.data(), first);
    std::memcpy(data_.data(), bytes.data() + first, bytes.size() - first);
    size_ += bytes.size();
    written_ += bytes.size();
  }
  last_write_ = std::chrono::steady_clock::now().time_since_epoch().count();
  readable_.notify_all();
  return true;
}

void ByteRing::add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) {
  std::lock_guard lock(mutex_);
  markers_.push_back(Marker{kind, written_, std::move(payload)});
}

void ByteRing::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  readable_.notify_all();
}

std::chrono::steady_clock::time_point ByteRing::last_write() const {
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(last_write_.load()));
}

size_t ByteRing::free_space() const {
  std::lock_guard lock(mutex_);
  return capacity_ - size_;
}

long ByteRing::read(uint8_t* out, size_t size) {
  std::unique_lock lock(mutex_);
  readable_.wait(lock, [&] { return size_ > 0 || closed_ || aborted_.load(); });
  // Abort wins over bytes still held, while a closed ring is read empty before 0 is returned.
  if (aborted_.load()) return -1;
  if (size_ == 0) return 0;
  size_t n = std::min(size, size_.load());
  size_t first = std::min(n, capacity_ - head_);
  std::memcpy(out, data_.data() + head_, first);
  std::memcpy(out + first, data_.data(), n - first);
  head_ = (head_ + n) % capacity_;
  size_ -= n;
  read_ += n;
  const bool room_made = room_wanted_ > 0 && capacity_ - size_ >= room_wanted_;
  if (room_made) room_wanted_ = 0;
  // Unlocked first, so the waker may call back into methods that take mutex_.
  lock.unlock();
  if (room_made) wake_writer();
  return static_cast<long>(n);
}

std::vector<Marker> ByteRing::take_markers(uint64_t position) {
  std::lock_guard lock(mutex_);
  std::vector<Marker> out;
  while (!markers_.empty() && markers_.front().position <= position) {
    out.push_back(std::move(markers_.front()));
    markers_.pop_front();
  }
  return out;
}

uint64_t ByteRing::read_position() const {
  std::lock_guard lock(mutex_);
  return read_;
}

void ByteRing::abort() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or a reader between its check and its sleep would miss the notification.
    aborted_.store(true);
  }
  readable_.notify_all();
  wake_writer();
}

std::function<void()> ByteRing::set_writer_waker(std::function<void()> wake) {
  std::lock_guard lock(waker_mutex_);
  // wake_writer holds the same mutex while the waker runs, so once this returns the old waker is
  // no longer running. A waker must not call this itself, or it deadlocks.
  std::swap(writer_waker_, wake);
  return wake;
}

bool ByteRing::wake_writer_when_room(size_t bytes) {
  std::lock_guard lock(mutex_);
  if (capacity_ - size_ >= bytes) return true;
  // Checked and stored under one lock, so no read can free the room unnoticed in between. A new
  // request replaces the last.
  room_wanted_ = bytes;
  return false;
}

void ByteRing::wake_writer() {
  std::lock_guard lock(waker_mutex_);
  if (writer_waker_) writer_waker_();
}

}  // namespace quillaudio
