/*
 * Recognises MPEG audio and ADTS frames from their first bytes and works out each frame's length,
 * sample count, rate and signature. Both parsers keep no state and return nothing at the first
 * field that cannot belong to a frame, so they can be tried at any byte. The layer bits that one
 * requires to be non-zero the other requires to be zero, so no bytes pass as both.
 */
#include "platform/audio/shift/frame_headers.h"

namespace quillaudio {

namespace {

// kbit/s by [version is MPEG-1][layer 1..3][index].
constexpr uint16_t kMpeg1Rates[3][16] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
                                         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
                                         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
constexpr uint16_t kMpeg2Rates[3][16] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
constexpr uint32_t kMpegSampleRates[3] = {44100, 48000, 32000};
constexpr uint32_t kAdtsSampleRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                           22050, 16000, 12000, 11025, 8000,  7350};

}  // namespace

std::optional<FrameHeader> mpeg_frame(const uint8_t* p, size_t size) {
  if (size < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer_bits = (p[1] >> 1) & 3;
  const int rate_index = p[2] >> 4;
  const int sample_index = (p[2] >> 2) & 3;
  // Index 0 (free format) gives no bit rate to compute a length from; a sample index of 3 would
  // read past kMpegSampleRates.
  if (version == 1 || layer_bits == 0 || rate_index == 0 || rate_index == 15 || sample_index == 3) return std::nullopt;
  const int layer = 4 - layer_bits;  // 1..3
  const bool mpeg1 = version == 3;
  const uint32_t kbps = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[layer - 1][rate_index];
  uint32_t rate = kMpegSampleRates[sample_index];
  if (!mpeg1) rate /= version == 2 ? 2 : 4;
  const uint32_t padding = (p[2] >> 1) & 1;
  FrameHeader h;
  h.kind = FrameKind::Mpeg;
  h.rate = rate;
  if (layer == 1) {
    h.samples = 384;
    h.length = (12 * kbps * 1000 / rate + padding) * 4;
  } else {
    h.samples = layer == 3 && !mpeg1 ? 576 : 1152;
    // At 128 kbit/s and 44100 Hz, 1152 samples give 144 * 128000 / 44100 = 417 bytes, or 418 with
    // padding.
    h.length = h.samples / 8 * kbps * 1000 / rate + padding;
  }
  // Bit rate and padding are left out, since they may change between frames of one stream, as is
  // the CRC bit.
  h.signature = static_cast<uint32_t>(p[1] & 0xFE) << 8 | (p[2] & 0x0C) | (p[3] >> 6);
  if (h.length < 4) return std::nullopt;
  return h;
}

std::optional<FrameHeader> adts_frame(const uint8_t* p, size_t size) {
  if (size < 7 || p[0] != 0xFF || (p[1] & 0xF6) != 0xF0) return std::nullopt;
  const int sample_index = (p[2] >> 2) & 0x0F;
  if (sample_index >= 13) return std::nullopt;
  // The 13-bit length spans three bytes: low bits 0 in p[3], 46 in p[4] and 3 in the top of p[5]
  // give 46 * 8 + 3 = 371.
  const size_t length = (size_t{p[3]} & 3) << 11 | size_t{p[4]} << 3 | p[5] >> 5;
  const size_t header = (p[1] & 1) ? 7 : 9;
  if (length < header) return std::nullopt;
  FrameHeader h;
  h.kind = FrameKind::Adts;
  h.length = length;
  h.rate = kAdtsSampleRates[sample_index];
  h.samples = 1024 * ((p[6] & 3) + 1);
  h.signature = static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | (p[3] & 0xC0);
  return h;
}

}  // namespace quillaudio
