#pragma once
// The bytes between the network thread (producer) and the decode thread
// (consumer), with markers at byte offsets of the audio. Positions count every byte
// ever written, so they stay valid across reconnects.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/base/marker.h"

namespace quillaudio {

class ByteRing {
 public:
  explicit ByteRing(size_t capacity);

  // Producer: writes all of bytes, or nothing when they do not fit.
  bool write(std::span<const uint8_t> bytes);
  // Producer: a marker at the current end of the written bytes.
  void add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload);
  // Producer: no more bytes will come.
  void close();

  size_t free_space() const;
  size_t capacity() const { return capacity_; }
  // Either side, without a lock (the audio thread asks): when the latest bytes were
  // written, whether no more will come, and how many bytes wait to be read.
  std::chrono::steady_clock::time_point last_write() const;
  bool closed() const { return closed_.load(); }
  size_t filled() const { return size_.load(); }

  // Consumer: blocks until bytes are there, the ring is closed or aborted.
  // Returns the count read, 0 at the end, -1 when aborted.
  long read(uint8_t* out, size_t size);
  // Consumer: markers at offsets up to and including position.
  std::vector<Marker> take_markers(uint64_t position);
  uint64_t read_position() const;

  // Either side: wakes and ends every wait, the writer's too.
  void abort();
  bool aborted() const { return aborted_.load(); }

  // Producer: the call that wakes the producer's thread from its own sleep (null:
  // none), so that it need not poll for a stop or for room. Called from any thread,
  // never under mutex_; once set_writer_waker returns, the previous one is no longer
  // called. Returns the previous one.
  std::function<void()> set_writer_waker(std::function<void()> wake);
  // Producer: true when that many more bytes fit now; otherwise the writer's waker is
  // called once as soon as a read leaves that much room.
  bool wake_writer_when_room(size_t bytes);
  // Any thread: something the producer waits on has changed (the bytes are no longer
  // wanted); calls the writer's waker.
  void wake_writer();

 private:
  const size_t capacity_;
  // Shared by producer and consumer, guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable readable_;
  std::vector<uint8_t> data_;
  size_t head_ = 0;  // next byte to read
  // size_ and closed_ change under mutex_ (the waits depend on them) and are read by
  // any thread without it.
  std::atomic<size_t> size_{0};
  uint64_t written_ = 0;
  uint64_t read_ = 0;
  std::atomic<bool> closed_{false};
  std::deque<Marker> markers_;
  std::atomic<bool> aborted_{false};
  // Free space the producer waits for (0: none); set by the producer, cleared by the
  // consumer's read that makes the room. Guarded by mutex_.
  size_t room_wanted_ = 0;
  // Set by the producer's thread, called by any thread that wakes it. Guarded by
  // waker_mutex_, held during the call so that a waker replaced is never called again.
  // Taken after mutex_ is released, never together with it.
  std::mutex waker_mutex_;
  std::function<void()> writer_waker_;
  // Written by the producer; read by any thread. No lock.
  std::atomic<std::chrono::steady_clock::rep> last_write_{0};
};

}  // namespace quillaudio
