/*
 * Derives a biquad's coefficients from centre, bandwidth and gain, then filters stereo in place,
 * with separate history per channel.
 */
#include "platform/audio/fx/peaking_eq.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillaudio {

bool valid(const PeakingEqParams& p) {
  return kEqCenterHz.holds(p.center_hz) && kEqBandwidthSemitones.holds(p.bandwidth_semitones) &&
         kEqGainDb.holds(p.gain_db);
}

PeakingEq::PeakingEq(int sample_rate) : sample_rate_(sample_rate) {
  set_params(params_);
}

void PeakingEq::set_params(const PeakingEqParams& params) {
  // Kept as asked, though the filter may use a lower centre: at 22050 Hz, 16000 becomes 9922.5.
  params_ = params;
  // The band's centre must stay below the Nyquist frequency for the filter to be stable.
  const double f0 = std::min<double>(params.center_hz, 0.45 * sample_rate_);
  const double w0 = 2 * std::numbers::pi * f0 / sample_rate_;
  const double octaves = params.bandwidth_semitones / 12.0;
  // The factor w0 / sin(w0) offsets the bilinear transform's narrowing of bands near Nyquist.
  const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2 * octaves * w0 / std::sin(w0));
  // Over 40, not 20, since the gain at the centre is a squared: 12 dB gives a = 1.995, squared
  // 3.98.
  const double a = std::pow(10.0, params.gain_db / 40.0);
  const double a0 = 1 + alpha / a;
  b0_ = (1 + alpha * a) / a0;
  b1_ = -2 * std::cos(w0) / a0;
  b2_ = (1 - alpha * a) / a0;
  a1_ = -2 * std::cos(w0) / a0;
  a2_ = (1 - alpha / a) / a0;
}

void PeakingEq::process(float* interleaved, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    for (size_t ch = 0; ch < 2; ++ch) {
      auto& s = state_[ch];
      const double x = interleaved[f * 2 + ch];
      const double y = b0_ * x + b1_ * s[0] + b2_ * s[1] - a1_ * s[2] - a2_ * s[3];
      // Older slots move first, or x[n-1] would be overwritten before x[n-2] takes it.
      s[1] = s[0];
      s[0] = x;
      s[3] = s[2];
      s[2] = y;
      interleaved[f * 2 + ch] = static_cast<float>(y);
    }
  }
}

}  // namespace quillaudio
