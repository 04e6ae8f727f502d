#pragma once
// Watches the bytes the decoder reads for the comment header of each Ogg logical
// bitstream, and turns each one into an OGG marker at the byte offset where that
// bitstream starts. FFmpeg's own comment reports are not used: it upper-cases keys
// and piles up the comments of chained Opus links.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/base/marker.h"
#include "platform/audio/base/ogg_comments.h"

namespace quillaudio {

// Decode thread only.
class OggChainWatch {
 public:
  // Bytes read from the stream, in order from its first byte.
  void observe(std::span<const uint8_t> bytes);
  // The stream is not Ogg: stop scanning and forget what was found.
  void stop();
  // Bytes observed so far.
  uint64_t offset() const { return scanner_.offset(); }
  // Markers of bitstreams starting at or before position, oldest first.
  std::vector<Marker> take(uint64_t position);

 private:
  bool stopped_ = false;
  OggCommentScanner scanner_;
  std::deque<Marker> pending_;
  // Serial and tag text of the newest bitstream reported.
  std::optional<std::pair<uint32_t, std::string>> last_;
};

}  // namespace quillaudio
