#pragma once
// Mixes the streams of one output device. render() runs on the device's audio
// thread and never blocks: when the source list is being changed it plays silence.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/base/output_format.h"

namespace quillaudio {

// The most frames a mixer asks of a source at a time: the mix has a fixed home, so the
// audio thread never allocates, whatever the device asks for.
inline constexpr size_t kMaxMixFrames = 1024;

class MixSource {
 public:
  virtual ~MixSource() = default;
  // Audio thread: adds up to frames (at most kMaxMixFrames) stereo frames of sound into
  // acc. Never blocks.
  virtual void mix_into(int32_t* acc, size_t frames) = 0;
};

class Mixer {
 public:
  void add(std::shared_ptr<MixSource> source);
  void remove(const MixSource* source);

  // Audio thread: writes frames interleaved stereo s16 frames to out.
  void render(int16_t* out, size_t frames);

 private:
  // Changed by API callers, read by the audio thread (try-lock only), guarded by mutex_.
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<MixSource>> sources_;
  // Audio thread only.
  std::array<int32_t, kMaxMixFrames * kFrameSamples> acc_{};
};

}  // namespace quillaudio
