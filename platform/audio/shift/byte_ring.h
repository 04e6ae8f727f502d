#pragma once
// The bytes between the network thread (producer) and the decode thread (consumer),
// with markers at byte offsets of the audio: the consumer's way through a stream's
// time shift (ShiftStore). Positions count every byte ever written, so they stay
// valid across reconnects. The producer never waits: what is read stays kept, and the
// consumer can be moved to another point of what is kept.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/base/marker.h"
#include "platform/audio/shift/shift_store.h"

namespace quillaudio {

class ByteRing {
 public:
  // Unread bytes of this much count as a head start (the stream's start rule).
  static constexpr size_t kHeadStartBytes = 256 * 1024;
  // A producer whose audio runs this far ahead of the time since its first byte (a
  // server far faster than real time, or a list of many HLS segments) waits until it
  // no longer does, looking again this often. A reader that does not read (a paused
  // stream) holds nobody up.
  static constexpr uint64_t kMostLeadUs = 60000000;
  static constexpr std::chrono::milliseconds kLeadRecheck{50};

  explicit ByteRing(std::shared_ptr<ShiftStore> store);
  // A ring over a store of its own with the default limits.
  ByteRing();

  // Producer: writes all of bytes; false only once aborted.
  bool write(std::span<const uint8_t> bytes);
  // Producer: a marker at the current end of the written bytes.
  void add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload);
  // Producer: no more bytes will come.
  void close();
  ShiftStore& store() { return *store_; }

  // Room for any count of bytes while the producer is not too far ahead (see
  // kMostLeadUs), none otherwise: what the consumer has not read yet is kept with the rest.
  size_t free_space() const { return may_write() ? std::numeric_limits<size_t>::max() : 0; }
  size_t capacity() const { return kHeadStartBytes; }
  // Either side, without a lock (the audio thread asks): whether no more bytes will
  // come, and how many bytes wait to be read.
  bool closed() const { return store_->closed(); }
  size_t filled() const;

  // Consumer: blocks until bytes are there, the ring is closed, aborted or interrupted.
  // Returns the count read, 0 at the end, -1 when aborted, kMoved when interrupted or
  // when the consumer's point is no longer kept (clipped() says which).
  static constexpr long kMoved = -2;
  long read(uint8_t* out, size_t size);
  // Consumer: markers of the network side (ICY, HLS) at offsets up to and including
  // position that were not taken yet.
  std::vector<Marker> take_markers(uint64_t position);
  // Consumer: the stream position of the next byte read from the store.
  uint64_t read_position() const { return cursor_.load(); }
  // Consumer: bytes read since the last reposition (headers given first included).
  uint64_t read_since_start() const { return input_read_; }
  // Consumer: the stream position of the byte the consumer met at input_offset (bytes
  // read since the last reposition); headers given first lie at the point itself.
  uint64_t stream_position(uint64_t input_offset) const;
  // Consumer: reading goes on from position, after headers (the bytes a decoder needs
  // first). Markers at or before position are not taken any more.
  void reposition(uint64_t position, std::string headers);
  // Consumer: the last kMoved came because the point read had been dropped.
  bool clipped() const { return clipped_; }

  // Any thread: the next (or the present) read returns kMoved.
  void interrupt();
  // Either side: wakes and ends every wait, the writer's too.
  void abort();
  bool aborted() const { return aborted_.load(); }

  // Producer: the call that wakes the producer's thread from its own sleep (null:
  // none), so that it need not poll for a stop. Called from any thread; once
  // set_writer_waker returns, the previous one is no longer called. Returns the
  // previous one.
  std::function<void()> set_writer_waker(std::function<void()> wake);
  // Producer: true when that many more bytes fit now (any count does unless the
  // producer is too far ahead); otherwise the producer looks again after kLeadRecheck.
  bool wake_writer_when_room(size_t) const { return may_write(); }
  // Any thread: something the producer waits on has changed (the bytes are no longer
  // wanted); calls the writer's waker.
  void wake_writer();

 private:
  bool may_write() const;

  const std::shared_ptr<ShiftStore> store_;
  // When the first bytes were written (0: none yet); set by the producer, read by
  // any thread. No lock.
  std::atomic<std::chrono::steady_clock::rep> first_write_{0};
  // Written by the consumer, read by any thread. No lock.
  std::atomic<uint64_t> cursor_{0};
  // Set by any thread, cleared by the consumer's reposition. No lock.
  std::atomic<bool> interrupted_{false};
  // Set by any thread, for good. No lock.
  std::atomic<bool> aborted_{false};
  // Consumer only.
  std::string headers_;
  size_t headers_given_ = 0;
  uint64_t base_ = 0;
  uint64_t input_read_ = 0;
  uint64_t markers_from_ = 0;
  bool clipped_ = false;
  // Set by the producer's thread, called by any thread that wakes it. Guarded by
  // waker_mutex_, held during the call so that a waker replaced is never called again.
  std::mutex waker_mutex_;
  std::function<void()> writer_waker_;
};

}  // namespace quillaudio
