/*
 * Joins a producer that appends to the store with a consumer that reads at its own cursor. After
 * reposition, read first gives the headers and then the store's bytes; interrupt and abort set a
 * flag and wake a blocked read, which looks at the flags before and after its wait. The producer
 * is held back only through may_write, which compares the audio received with the time passed.
 */
#include "platform/audio/shift/byte_ring.h"

#include <algorithm>
#include <cstring>

namespace quillaudio {

ByteRing::ByteRing(std::shared_ptr<ShiftStore> store) : store_(std::move(store)) {}

ByteRing::ByteRing() : ByteRing(std::make_shared<ShiftStore>(ShiftLimits{})) {}

bool ByteRing::write(std::span<const uint8_t> bytes) {
  if (aborted_) return false;
  if (first_write_.load() == 0) first_write_ = std::chrono::steady_clock::now().time_since_epoch().count();
  store_->append(bytes);
  return true;
}

void ByteRing::add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) {
  store_->add_marker(kind, std::move(payload));
}

void ByteRing::close() {
  store_->close();
}

bool ByteRing::may_write() const {
  const auto first = first_write_.load();
  // Bytes timed at a guessed rate could hold a station up wrongly: only framed ones count.
  if (first == 0 || !store_->framed()) return true;
  const auto since = std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(first);
  const auto elapsed_us = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
  // The allowance grows with the clock: 10 seconds after the first byte, up to 70 seconds of audio
  // may have come.
  return store_->live_us() < elapsed_us + kMostLeadUs;
}

size_t ByteRing::filled() const {
  const uint64_t end = store_->end();
  const uint64_t cursor = cursor_.load();
  return end > cursor ? static_cast<size_t>(end - cursor) : 0;
}

long ByteRing::read(uint8_t* out, size_t size) {
  if (aborted_) return -1;
  if (interrupted_) return kMoved;
  // Headers count as input but leave the cursor alone, as they are given in addition to the bytes
  // at that point.
  if (headers_given_ < headers_.size()) {
    const size_t n = std::min(size, headers_.size() - headers_given_);
    std::memcpy(out, headers_.data() + headers_given_, n);
    headers_given_ += n;
    input_read_ += n;
    return static_cast<long>(n);
  }
  const uint64_t at = cursor_.load();
  store_->wait_for_bytes(at, [this] { return aborted_.load() || interrupted_.load(); });
  if (aborted_) return -1;
  if (interrupted_) return kMoved;
  const long n = store_->read(at, out, size);
  if (n < 0) {
    clipped_ = true;
    return kMoved;
  }
  cursor_ = at + static_cast<uint64_t>(n);
  input_read_ += static_cast<uint64_t>(n);
  return n;
}

std::vector<Marker> ByteRing::take_markers(uint64_t position) {
  std::vector<Marker> out;
  // markers_from_ is the first position not yet looked at, so a marker is not given twice.
  if (position < markers_from_) return out;
  for (KeptMarker& m : store_->markers(markers_from_, position + 1)) {
    // Ogg comments reach the decoder with the pages themselves.
    if (m.kind == MarkerKind::OggComments) continue;
    out.push_back(Marker{m.kind, m.position, std::move(m.payload)});
  }
  markers_from_ = position + 1;
  return out;
}

uint64_t ByteRing::stream_position(uint64_t input_offset) const {
  // With 200 header bytes and a base of 5000, input offsets 0 to 199 give 5000 and offset 250
  // gives 5050.
  if (input_offset < headers_.size()) return base_;
  return base_ + (input_offset - headers_.size());
}

void ByteRing::reposition(uint64_t position, std::string headers) {
  // Until this is cleared, read gives kMoved without touching the store.
  interrupted_ = false;
  clipped_ = false;
  cursor_ = position;
  base_ = position;
  headers_ = std::move(headers);
  headers_given_ = 0;
  input_read_ = 0;
  markers_from_ = position + 1;
}

void ByteRing::interrupt() {
  interrupted_ = true;
  store_->wake_waiters();
}

void ByteRing::abort() {
  // Set before the wake, so that a reader woken by it sees the flag.
  aborted_ = true;
  store_->wake_waiters();
  wake_writer();
}

std::function<void()> ByteRing::set_writer_waker(std::function<void()> wake) {
  std::lock_guard lock(waker_mutex_);
  std::swap(writer_waker_, wake);
  return wake;
}

void ByteRing::wake_writer() {
  std::lock_guard lock(waker_mutex_);
  if (writer_waker_) writer_waker_();
}

}  // namespace quillaudio
