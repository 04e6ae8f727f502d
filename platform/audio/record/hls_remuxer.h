#pragma once
// An HLS segment (MPEG-TS, or packed audio) as a station sends it, remuxed with
// FFmpeg into the plain audio frames a file holds: AAC into ADTS, MP3 as MP3. Stream
// copy: the audio is never decoded. Everything is read from memory; FFmpeg opens
// nothing else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/record/frame_splitter.h"

namespace quillaudio {

struct RemuxedSegment {
  bool ok = false;
  FrameKind kind = FrameKind::Adts;
  std::vector<FrameSplitter::Frame> frames;  // whole frames, in order
};

// init: the initialisation section in force (EXT-X-MAP), empty for MPEG-TS; a segment
// cut short (the recording stopped within it) gives the frames it holds.
RemuxedSegment remux_hls_segment(std::string_view init, std::span<const uint8_t> segment);

}  // namespace quillaudio
