#pragma once
// Cuts a stream of MP3 or ADTS (AAC) bytes, as a station sends them, into whole
// frames. A frame counts only when the next one follows right behind it, so bytes
// that merely look like a frame header (inside another frame, in a tag, after a
// reconnection) are passed over.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/shift/frame_headers.h"

namespace quillaudio {

// The MP3 or ADTS frame whose header starts bytes, or nothing.
std::optional<FrameHeader> read_frame_header(std::span<const uint8_t> bytes);

class FrameSplitter {
 public:
  struct Frame {
    std::vector<uint8_t> bytes;
    FrameHeader header;
    uint64_t position = 0;  // of its first byte in the input
  };

  // first_position: where in the input the first byte fed lies.
  explicit FrameSplitter(uint64_t first_position = 0) : base_(first_position) {}

  void feed(std::span<const uint8_t> bytes);
  // The next whole frame; at_end: no more bytes will come, so a last frame need not
  // wait for the next one to show it.
  std::optional<Frame> next(bool at_end = false);
  // The kind of the frames found, once one has been.
  std::optional<FrameKind> kind() const { return kind_; }

 private:
  std::vector<uint8_t> buffer_;
  uint64_t base_;  // input position of buffer_[0]
  size_t start_ = 0;
  std::optional<FrameKind> kind_;
  uint32_t signature_ = 0;
};

}  // namespace quillaudio
