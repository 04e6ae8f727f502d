/*
 * Buffers the bytes fed and searches them from start_ for frames, each confirmed by a matching
 * header right behind it unless the input ends first. After feed(), next() is called until it
 * gives nothing. The first frame returned fixes the kind and signature that later ones must have.
 * base_ + start_ is the input position of the byte looked at, and dropping used bytes in feed()
 * leaves that sum unchanged.
 */
#include "platform/audio/record/frame_splitter.h"

namespace quillaudio {

namespace {

constexpr size_t kAdtsHeaderBytes = 7;
// Bytes kept of what has been cut off before they are moved out of the buffer.
constexpr size_t kCompactAt = 64 * 1024;

}  // namespace

std::optional<FrameHeader> read_frame_header(std::span<const uint8_t> bytes) {
  if (std::optional<FrameHeader> adts = adts_frame(bytes.data(), bytes.size())) return adts;
  return mpeg_frame(bytes.data(), bytes.size());
}

void FrameSplitter::feed(std::span<const uint8_t> bytes) {
  if (start_ >= kCompactAt) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    base_ += start_;
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<FrameSplitter::Frame> FrameSplitter::next(bool at_end) {
  while (buffer_.size() - start_ >= kAdtsHeaderBytes) {
    const std::span<const uint8_t> rest(buffer_.data() + start_, buffer_.size() - start_);
    const std::optional<FrameHeader> header = read_frame_header(rest);
    const bool fits = header && (!kind_ || (header->kind == *kind_ && header->signature == signature_));
    if (!fits) {
      // One byte only, as a true frame may begin inside what looked like a header.
      ++start_;
      continue;
    }
    // Before the end, a 400-byte frame waits for 407 bytes, enough to read the header behind it;
    // at the end 400 will do.
    if (rest.size() < header->length + (at_end ? 0 : kAdtsHeaderBytes)) {
      if (!at_end) return std::nullopt;
      // The end came within this frame: it is no whole frame.
      ++start_;
      continue;
    }
    if (rest.size() >= header->length + kAdtsHeaderBytes) {
      const std::optional<FrameHeader> following = read_frame_header(rest.subspan(header->length));
      if (!following || following->kind != header->kind || following->signature != header->signature) {
        ++start_;
        continue;
      }
    }
    kind_ = header->kind;
    signature_ = header->signature;
    Frame frame{std::vector<uint8_t>(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(header->length)), *header,
                base_ + start_};
    start_ += header->length;
    return frame;
  }
  return std::nullopt;
}

}  // namespace quillaudio
