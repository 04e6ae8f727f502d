#pragma once
// The loudness of sound as FFmpeg's ebur128 filter measures it (EBU R128's integrated
// loudness): the measure the levelling is judged by, from outside the player.

#include <span>

namespace test_support {

// Interleaved float stereo at sampleRate; fails the running test (and returns 0) when
// ffmpeg gives no figure.
double FfmpegIntegratedLoudness(std::span<const float> interleavedStereo, int sampleRate = 44100);

}  // namespace test_support
