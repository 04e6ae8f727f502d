#pragma once
// A stream's kept bytes in memory, read through the time shift's reader interface:
// what a recording sees, fed by a test with bytes and title markers as a station
// would send them. Its index of resync points is made from the bytes themselves.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/base/ogg_comments.h"
#include "platform/audio/record/frame_splitter.h"
#include "platform/audio/record/ogg_page_splitter.h"
#include "platform/audio/shift/shift_reader.h"

namespace record_test {

using quillaudio::KeptMarker;
using quillaudio::MarkerKind;
using quillaudio::ResyncPoint;
using quillaudio::ShiftContainer;
using quillaudio::ShiftSpan;

class KeptStore : public quillaudio::ShiftReader {
 public:
  explicit KeptStore(ShiftContainer container) : container_(container) {}

  // Any thread (the feeder): bytes as received. For HLS, each segment is one call,
  // with its EXTINF text and length.
  void Append(std::span<const uint8_t> bytes);
  void AppendSegment(const std::string& bytes, const std::string& extinf, uint64_t duration_us);
  // A marker at the end of the bytes so far.
  void AddMarker(MarkerKind kind, const std::string& payload);
  void Close();
  // The bytes before position are no longer kept.
  void DropBefore(uint64_t position);

  ShiftContainer container() const override { return container_; }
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
  struct OggLink {
    uint64_t position;
    uint32_t serial;
    std::string headers;
    int64_t rate = 0;
    bool complete = false;
  };
  void index_locked(uint64_t from);

  const ShiftContainer container_;
  // Written by the feeder, read by the recording's thread; guarded by mutex_.
  mutable std::mutex mutex_;
  mutable std::condition_variable grown_;
  std::vector<uint8_t> bytes_;
  uint64_t oldest_ = 0;
  bool closed_ = false;
  uint64_t media_us_ = 0;
  std::vector<ResyncPoint> points_;
  std::vector<KeptMarker> markers_;
  quillaudio::FrameSplitter frames_;
  quillaudio::OggPageSplitter pages_;
  std::vector<OggLink> links_;
  quillaudio::OggCommentScanner comments_;
};

}  // namespace record_test
