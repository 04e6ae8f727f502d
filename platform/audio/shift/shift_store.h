#pragma once
// One stream's time shift: the bytes it received, as received, for the last stretch
// of its audio (the time, memory and disk limits decide how long), with what was
// found in them. The network thread writes; the decoder (through ByteRing) and any
// other reader read from any point kept. The writer never waits for a reader.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/audio/shift/byte_scanner.h"
#include "platform/audio/shift/kept_bytes.h"
#include "platform/audio/shift/shift_index.h"
#include "platform/audio/shift/shift_reader.h"

namespace quillaudio {

struct ShiftLimits {
  uint64_t seconds = 1800;
  size_t memory_bytes = size_t{16384} * 1024;
  uint64_t disk_bytes = uint64_t{262144} * 1024;
  std::string folder;  // empty: the system's temporary folder
};

class ShiftStore final : public ShiftReader {
 public:
  explicit ShiftStore(const ShiftLimits& limits);

  // Writer (the network thread).
  void append(std::span<const uint8_t> bytes);
  // A marker at the end of the bytes written so far.
  void add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload);
  // The bytes are HLS segments: each HlsSegment marker starts one, timed by its EXTINF.
  void set_hls();
  // Bytes a decoder needs before any segment from the end on (an HLS initialisation
  // section, written among the bytes too).
  void add_headers(std::string bytes);
  // Bytes that show no framing are timed at this rate (an answer's icy-br).
  void set_byte_rate(uint32_t bytes_per_second);
  // No more bytes will come.
  void close();

  // Any thread: wakes every wait, so that its caller looks at its own stop flags.
  void wake_waiters();
  // Any thread: blocks until end() > position, the bytes are closed, or stop() says so
  // (asked under the store's lock, after each change and each wake_waiters).
  void wait_for_bytes(uint64_t position, const std::function<bool()>& stop) const;
  uint64_t end() const { return end_.load(); }
  // The media time at the end of the bytes, without the lock.
  uint64_t live_us() const { return live_us_.load(); }
  // Whether that time is read from frames, pages or segments (not guessed at a byte
  // rate), without the lock.
  bool framed() const { return framed_.load(); }
  bool closed() const { return closed_.load(); }
  // The newest resync point at least media_us after the stream's first frame, or the
  // newest of all.
  std::optional<ResyncPoint> resync_from_time(uint64_t media_us) const;
  // The media time of a stream position: the point at or before it, or 0.
  uint64_t media_at(uint64_t position) const;
  // The bytes the cache file takes now (for tests and measurements).
  uint64_t disk_bytes_used() const;

  // ShiftReader.
  ShiftContainer container() const override;
  ShiftSpan span() const override;
  long read(uint64_t position, uint8_t* out, size_t size) const override;
  std::optional<ResyncPoint> resync_before(uint64_t position) const override;
  std::optional<ResyncPoint> resync_at_time(uint64_t media_us) const override;
  std::vector<ResyncPoint> resync_points(uint64_t from, uint64_t to) const override;
  std::vector<KeptMarker> markers(uint64_t from, uint64_t to) const override;
  std::optional<KeptMarker> marker_in_force(MarkerKind kind, uint64_t position) const override;
  std::string headers_at(uint64_t position) const override;
  bool wait_beyond(uint64_t position, std::chrono::milliseconds timeout) const override;

 private:
  void take_findings_locked();
  void trim_locked();
  uint64_t live_us_locked() const;
  uint64_t media_at_locked(uint64_t position) const;

  const uint64_t keep_us_;
  // Written by the network thread, read by any thread; guarded by mutex_.
  mutable std::mutex mutex_;
  mutable std::condition_variable grown_;
  KeptBytes bytes_;
  ShiftIndex index_;
  ByteScanner scanner_;
  ScanFindings findings_;
  bool hls_ = false;
  uint64_t hls_us_ = 0;  // media time at the end of the HLS segments begun so far
  // Changed under mutex_ (the waits depend on them), read by any thread without it.
  std::atomic<uint64_t> end_{0};
  std::atomic<uint64_t> live_us_{0};
  std::atomic<bool> framed_{false};
  std::atomic<bool> closed_{false};
};

// The duration in an EXTINF text ("10.000,Title"), in microseconds; 0 when there is none.
uint64_t extinf_us(const std::string& extinf);

}  // namespace quillaudio
