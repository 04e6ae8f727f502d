#pragma once
// The one format the library's audio travels in, from the decoder through the effects
// and rings to the device: 44100 Hz, stereo, signed 16-bit, interleaved.

#include <cstddef>
#include <cstdint>

namespace quillaudio {

inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;
// Samples and bytes of one frame (one sample of each channel).
inline constexpr size_t kFrameSamples = kOutputChannels;
inline constexpr size_t kFrameBytes = kFrameSamples * sizeof(int16_t);

}  // namespace quillaudio
