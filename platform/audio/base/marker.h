#pragma once
// Something a stream reports at a point of its timeline: a metadata block, a new
// Ogg bitstream with its comments, a new HLS segment with its EXTINF text. The
// network side notes markers at byte offsets, the decoder moves them onto the PCM
// timeline, and the output hands them on when it plays past them.

#include <cstdint>
#include <memory>
#include <string>

namespace quillaudio {

enum class MarkerKind { Meta = 0, OggComments = 1, HlsSegment = 2 };
inline constexpr int kMarkerKinds = 3;

struct Marker {
  MarkerKind kind;
  uint64_t position;  // bytes of audio (network side) or frames (PCM side)
  std::shared_ptr<const std::string> payload;
};

}  // namespace quillaudio
