#pragma once
// Damaged input the decoder steps over. A packet or page that the demuxer or the
// decoder cannot use is skipped: a chained Ogg link that closes with an empty packet,
// a page cut short where a connection was renewed, a burst of noise. Failures that
// follow one another with no audio decoded in between are one run of damage; a run
// that goes on past either bound is no longer damage in an audio stream but input
// that will not turn into audio again, and ends the stream.

#include <cstdint>

namespace quillaudio {

// One Ogg page carries at most 255 packets, so one damaged page (every packet of it
// empty or broken) fails at most 255 times; a run longer than that has gone past a
// page, or is a demuxer failing over and over on the same spot without reading on.
inline constexpr int kMaxFailuresInARun = 256;
// Input that yields no audio at all is no audio stream: at its start a stream has this
// much to yield its first audio, and a stream that was playing gets the same benefit
// of the doubt for a run of damage, no more.
inline constexpr uint64_t kMaxBytesWithoutAudio = 256 * 1024;

// Decode thread only.
class DamageRun {
 public:
  // A failure with the input read up to position (bytes from the stream's start).
  void note(int64_t position) {
    if (failures_++ == 0) first_ = position;
    last_ = position;
  }
  // Audio was decoded: the damage is behind.
  void clear() { failures_ = 0; }
  bool beyond_bounds() const {
    return failures_ >= kMaxFailuresInARun ||
           (failures_ > 0 && last_ - first_ >= static_cast<int64_t>(kMaxBytesWithoutAudio));
  }

 private:
  int failures_ = 0;
  int64_t first_ = 0;
  int64_t last_ = 0;
};

}  // namespace quillaudio
