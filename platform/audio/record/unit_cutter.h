#pragma once
// Cuts the kept bytes of a stream into the units a recording writes: MP3 or ADTS
// frames, Ogg pages, or the frames of each HLS segment remuxed. Recording thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/record/frame_splitter.h"
#include "platform/audio/record/ogg_page_splitter.h"
#include "platform/audio/shift/shift_reader.h"

namespace quillaudio {

struct Unit {
  std::vector<uint8_t> bytes;
  uint64_t position = 0;     // where it begins in the kept bytes (an HLS segment's start for its frames)
  uint64_t duration_us = 0;  // audio it holds, as far as known
  bool link_start = false;   // an Ogg page that begins a logical bitstream
  bool opus = false;         // an Ogg page of an Opus bitstream
  bool mpeg_audio = false;   // an MP3 frame (else ADTS, for frames)
};

class UnitCutter {
 public:
  virtual ~UnitCutter() = default;
  // bytes lie at position in the kept bytes; markers: those kept within them.
  virtual void feed(std::span<const uint8_t> bytes, uint64_t position, const std::vector<KeptMarker>& markers) = 0;
  // The next whole unit; at_end: nothing more will come, so what is whole now is out.
  virtual std::optional<Unit> next(bool at_end) = 0;
  // The bytes go on from position after a gap: nothing cut so far is joined to them.
  virtual void restart(uint64_t position) = 0;
};

// For container Mp3, Adts, Ogg or Hls; null for another.
std::unique_ptr<UnitCutter> make_unit_cutter(ShiftContainer container, std::shared_ptr<const ShiftReader> kept,
                                             uint64_t position);

}  // namespace quillaudio
