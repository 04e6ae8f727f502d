#pragma once
// Read access to what a stream keeps of its bytes as received (its time shift), for
// whoever reads them besides the stream's own decoder (a recording). Positions count
// every byte the stream ever received, from 0, across reconnections; media times
// count microseconds of audio from the stream's first frame, read from the bytes
// (frame headers, Ogg granule positions, HLS EXTINF), never from when they came.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/base/marker.h"

namespace quillaudio {

// How the kept bytes are framed. Unknown until the first frame or page is found;
// Raw when none could be (then resync points are guesses at a byte rate).
enum class ShiftContainer { Unknown, Mp3, Adts, Ogg, Hls, Raw };

// A point the audio can be decoded from: the first byte of an MP3 or ADTS frame, of an
// Ogg page that begins a packet, or of an HLS segment.
struct ResyncPoint {
  uint64_t position = 0;
  uint64_t media_us = 0;
};

// A title marker as kept: the ICY metadata block, the Ogg comments of a chain link
// ("key=value" lines, as BASS_TAG_OGG gives them) or the EXTINF text of an HLS
// segment, at the byte position where it takes effect.
struct KeptMarker {
  MarkerKind kind = MarkerKind::Meta;
  uint64_t position = 0;
  uint64_t media_us = 0;
  std::shared_ptr<const std::string> payload;
};

// What is kept now: bytes [oldest, end), audio from oldest_us to live_us.
struct ShiftSpan {
  uint64_t oldest = 0;
  uint64_t end = 0;
  uint64_t oldest_us = 0;
  uint64_t live_us = 0;
  bool closed = false;  // no more bytes will come (the download ended, or the stream was freed)
  // The cache file could not be made or written: older bytes were lost that its limit
  // would have kept.
  bool memory_only = false;
};

// Every function may be called from any thread, and none waits for the network or the
// decoder: each takes the store's lock for a copy, and reads from the cache file
// outside it. The kept bytes move on while one reads: a position older than oldest
// has been dropped (read says so), so a reader that falls behind learns it and
// goes on from a resync point.
class ShiftReader {
 public:
  virtual ~ShiftReader() = default;

  virtual ShiftContainer container() const = 0;
  virtual ShiftSpan span() const = 0;

  // Copies up to size kept bytes from position into out. Returns the count (0 when
  // position is at the end), or -1 when position is older than what is kept.
  virtual long read(uint64_t position, uint8_t* out, size_t size) const = 0;

  // The newest resync point at or before position (the oldest one kept when position
  // lies before it); nothing while no resync point is kept.
  virtual std::optional<ResyncPoint> resync_before(uint64_t position) const = 0;
  // The newest resync point whose media time is at or before media_us (the oldest one
  // kept when media_us lies before it); nothing while none is kept.
  virtual std::optional<ResyncPoint> resync_at_time(uint64_t media_us) const = 0;
  // The resync points with from <= position < to, oldest first.
  virtual std::vector<ResyncPoint> resync_points(uint64_t from, uint64_t to) const = 0;

  // The markers with from <= position < to, oldest first.
  virtual std::vector<KeptMarker> markers(uint64_t from, uint64_t to) const = 0;
  // The marker of kind in force at position: the newest at or before it, kept even
  // when the bytes it came with were dropped.
  virtual std::optional<KeptMarker> marker_in_force(MarkerKind kind, uint64_t position) const = 0;

  // The bytes a decoder needs before the bytes from a resync point at position: for
  // Ogg the header pages (identification, comments, setup) of the chain link in force
  // there, for HLS the initialisation section (EXT-X-MAP) in force; empty when none
  // is needed. Kept as long as any byte of their link or section is.
  virtual std::string headers_at(uint64_t position) const = 0;

  // Blocks until bytes beyond position have come (end > position), the bytes have
  // ended, or timeout has passed; true when end > position or closed.
  virtual bool wait_beyond(uint64_t position, std::chrono::milliseconds timeout) const = 0;
};

}  // namespace quillaudio
