#pragma once
// One peaking equaliser band on interleaved float stereo: a biquad boosting or
// cutting around a centre frequency (the audio-EQ cookbook's peaking filter).

#include <array>
#include <cstddef>

#include "platform/audio/base/output_format.h"
#include "platform/audio/fx/param_range.h"

namespace quillaudio {

inline constexpr ParamRange kEqCenterHz{80, 16000};
inline constexpr ParamRange kEqBandwidthSemitones{1, 36};
inline constexpr ParamRange kEqGainDb{-15, 15};

struct PeakingEqParams {
  float center_hz = 8000;  // also the centre a new equaliser effect reports
  float bandwidth_semitones = 12;
  float gain_db = 0;
};

// False when a value lies outside its range (or is not a number).
bool valid(const PeakingEqParams& params);

class PeakingEq {
 public:
  explicit PeakingEq(int sample_rate = kOutputRate);
  // Takes effect from the next block; the filter's memory is kept, so no click.
  void set_params(const PeakingEqParams& params);
  const PeakingEqParams& params() const { return params_; }
  // Filters frames of interleaved stereo in place.
  void process(float* interleaved, size_t frames);

 private:
  int sample_rate_;
  PeakingEqParams params_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  // Per channel: x[n-1], x[n-2], y[n-1], y[n-2].
  std::array<std::array<double, 4>, 2> state_{};
};

}  // namespace quillaudio
