#pragma once
// Reads the bytes of a stream as they are kept, in order, and finds in them what a
// move in the time shift needs: the points the audio can be decoded from with their
// media times (from MP3 and ADTS frame headers, Ogg granule positions and the rate of
// each chain link's identification header), the header pages of each Ogg link and
// its comments. Bytes in which no framing is found are timed at a byte rate.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/base/ogg_comments.h"
#include "platform/audio/shift/frame_headers.h"
#include "platform/audio/shift/shift_reader.h"

namespace quillaudio {

// A resync point is noted at most this often (and at every first frame after bytes
// that were not audio): a move lands within this of where it was asked to.
inline constexpr uint64_t kResyncSpacingUs = 200000;

struct ScanFindings {
  std::vector<ResyncPoint> points;
  struct Headers {
    uint64_t position;  // the link's first page
    std::string bytes;
  };
  std::vector<Headers> headers;
  std::vector<KeptMarker> links;  // OggComments markers at each link's first page
};

// The owner's writing thread only.
class ByteScanner {
 public:
  // bytes_per_second: the rate at which bytes without framing are timed.
  explicit ByteScanner(uint32_t bytes_per_second = 16000) : byte_rate_(bytes_per_second) {}

  // The next bytes of the stream; what they show goes into found.
  void feed(std::span<const uint8_t> bytes, ScanFindings& found);
  ShiftContainer container() const { return container_; }
  // Media time at the end of the frames read so far.
  uint64_t media_us() const;
  void set_byte_rate(uint32_t bytes_per_second) { byte_rate_ = bytes_per_second > 0 ? bytes_per_second : byte_rate_; }

 private:
  struct OggLink {
    uint32_t serial = 0;
    uint64_t position = 0;
    uint64_t base_us = 0;
    uint32_t rate = 48000;
    uint64_t origin = 0;  // the granule position at base_us (an Opus link's pre-skip at first)
    uint64_t last_granule = 0;
    bool collecting = true;
    std::string headers;
  };

  // Each returns the bytes of pending_ from at that it used (0: more are needed).
  size_t scan_frames(size_t at, ScanFindings& found);
  size_t scan_ogg(size_t at, ScanFindings& found);
  size_t scan_raw(size_t at, ScanFindings& found);
  // Decides the container when the bytes at at show it; false when more are needed.
  bool detect(size_t at);
  std::optional<FrameHeader> frame_at(size_t at) const;
  size_t ogg_page_size(size_t at) const;
  void on_ogg_page(size_t at, size_t size, ScanFindings& found);
  void on_frame(uint64_t position, const FrameHeader& header, ScanFindings& found);
  void note_point(uint64_t position, uint64_t media_us, bool forced, ScanFindings& found);

  ShiftContainer container_ = ShiftContainer::Unknown;
  uint32_t byte_rate_;
  std::vector<uint8_t> pending_;  // bytes not yet framed
  uint64_t pending_start_ = 0;    // stream position of pending_[0]
  bool synced_ = false;
  uint32_t signature_ = 0;
  // Media time: run_base_us_ plus run_samples_ at run_rate_ (a run ends where the rate changes).
  uint64_t run_base_us_ = 0;
  uint64_t run_samples_ = 0;
  uint32_t run_rate_ = 0;
  std::optional<uint64_t> last_point_us_;
  std::optional<OggLink> link_;
  OggCommentScanner comments_;
  std::optional<std::pair<uint32_t, std::string>> last_comments_;
};

}  // namespace quillaudio
