#pragma once
// The headers that frame MP3 (MPEG audio layers I-III) and ADTS AAC streams: where a
// frame ends and how much audio it holds, read from its first bytes.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quillaudio {

enum class FrameKind { Mpeg, Adts };

struct FrameHeader {
  FrameKind kind = FrameKind::Mpeg;
  size_t length = 0;  // bytes of the whole frame, header included
  uint32_t samples = 0;
  uint32_t rate = 0;
  // What stays the same from frame to frame of one stream (version, layer, rate,
  // channels): a frame found by chance in the middle of audio data rarely matches.
  uint32_t signature = 0;
};

// The frame beginning at bytes (at least 7 of them), or nothing when none does.
std::optional<FrameHeader> mpeg_frame(const uint8_t* bytes, size_t size);
std::optional<FrameHeader> adts_frame(const uint8_t* bytes, size_t size);

}  // namespace quillaudio
