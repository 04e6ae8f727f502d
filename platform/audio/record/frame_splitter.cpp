#include "platform/audio/record/frame_splitter.h"

#include <array>

namespace quillaudio {

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kAdtsHeaderBytes = 7;
// Bytes kept of what has been cut off before they are moved out of the buffer.
constexpr size_t kCompactAt = 64 * 1024;

// kbit/s by bit rate index: MPEG-1 layers I, II, III, then MPEG-2/2.5 layer I and II/III.
constexpr std::array<std::array<uint16_t, 16>, 5> kBitrates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
}};
constexpr std::array<uint32_t, 3> kMpegRates = {44100, 48000, 32000};
constexpr std::array<uint32_t, 13> kAdtsRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                 22050, 16000, 12000, 11025, 8000,  7350};

std::optional<FrameHeader> adts_header(std::span<const uint8_t> b) {
  if (b.size() < kAdtsHeaderBytes) return std::nullopt;
  const unsigned rate_index = (b[2] >> 2) & 0x0F;
  if (rate_index >= kAdtsRates.size()) return std::nullopt;
  const size_t size = (static_cast<size_t>(b[3] & 0x03) << 11) | (static_cast<size_t>(b[4]) << 3) | (b[5] >> 5);
  const size_t header = (b[1] & 0x01) ? kAdtsHeaderBytes : kAdtsHeaderBytes + 2;
  if (size <= header) return std::nullopt;
  FrameHeader h;
  h.kind = FrameKind::Adts;
  h.size = size;
  h.rate = kAdtsRates[rate_index];
  h.samples = 1024u * ((b[6] & 0x03) + 1u);
  // Layer, protection, profile, rate and channels stay.
  h.form = (static_cast<uint32_t>(b[1]) << 16) | (static_cast<uint32_t>(b[2]) << 8) | (b[3] & 0xC0);
  return h;
}

std::optional<FrameHeader> mpeg_header(std::span<const uint8_t> b) {
  const unsigned version = (b[1] >> 3) & 0x03;  // 0: 2.5, 2: 2, 3: 1
  const unsigned layer = (b[1] >> 1) & 0x03;    // 1: III, 2: II, 3: I
  const unsigned bitrate_index = b[2] >> 4;
  const unsigned rate_index = (b[2] >> 2) & 0x03;
  if (version == 1 || layer == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return std::nullopt;
  const bool mpeg1 = version == 3;
  const size_t table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const uint32_t bitrate = kBitrates[table][bitrate_index] * 1000u;
  const uint32_t rate = kMpegRates[rate_index] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
  const unsigned padding = (b[2] >> 1) & 0x01;
  FrameHeader h;
  h.kind = FrameKind::Mpeg;
  h.rate = rate;
  if (layer == 3) {
    h.samples = 384;
    h.size = (12 * bitrate / rate + padding) * 4;
  } else {
    h.samples = (layer == 1 && !mpeg1) ? 576 : 1152;
    h.size = h.samples / 8 * bitrate / rate + padding;
  }
  h.form = (static_cast<uint32_t>(b[1]) << 8) | (b[2] & 0x0C);
  return h.size > kHeaderBytes ? std::optional(h) : std::nullopt;
}

}  // namespace

std::optional<FrameHeader> read_frame_header(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
  // ADTS: a 12-bit sync word and layer 0, which MPEG audio does not use.
  if ((bytes[1] & 0xF6) == 0xF0) return adts_header(bytes);
  return mpeg_header(bytes);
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
    const bool fits = header && (!kind_ || (header->kind == *kind_ && header->form == form_));
    if (!fits) {
      ++start_;
      continue;
    }
    if (rest.size() < header->size + (at_end ? 0 : kAdtsHeaderBytes)) {
      if (!at_end) return std::nullopt;
      // The end came within this frame: it is no whole frame.
      ++start_;
      continue;
    }
    if (rest.size() >= header->size + kAdtsHeaderBytes) {
      const std::optional<FrameHeader> following = read_frame_header(rest.subspan(header->size));
      if (!following || following->kind != header->kind || following->form != header->form) {
        ++start_;
        continue;
      }
    }
    kind_ = header->kind;
    form_ = header->form;
    Frame frame{std::vector<uint8_t>(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(header->size)), *header,
                base_ + start_};
    start_ += header->size;
    return frame;
  }
  return std::nullopt;
}

}  // namespace quillaudio
