#include "platform/audio/fx/reverb.h"

#include <algorithm>
#include <cmath>

namespace quillaudio {
namespace {

// Delay lengths in milliseconds, mutually prime in samples at 44.1 kHz; the right
// channel's are a little longer so that the tail is wide.
constexpr std::array<double, 4> kCombMs = {29.7, 37.1, 41.1, 43.7};
constexpr std::array<double, 2> kAllPassMs = {5.0, 1.7};
constexpr double kStereoSpreadMs = 0.52;
constexpr float kAllPassGain = 0.5f;

float db_to_gain(float db) {
  return std::pow(10.0f, db / 20.0f);
}

}  // namespace

bool valid(const ReverbParams& p) {
  return kReverbInGainDb.holds(p.in_gain_db) && kReverbMixDb.holds(p.reverb_mix_db) &&
         kReverbTimeMs.holds(p.reverb_time_ms) && kReverbHighFreqRtRatio.holds(p.high_freq_rt_ratio);
}

Reverb::Reverb(int sample_rate) : sample_rate_(sample_rate) {
  for (size_t c = 0; c < channels_.size(); ++c) {
    const double spread = c * kStereoSpreadMs;
    for (size_t i = 0; i < kCombMs.size(); ++i)
      channels_[c].combs[i].line.assign(static_cast<size_t>((kCombMs[i] + spread) * sample_rate_ / 1000), 0.0f);
    for (size_t i = 0; i < kAllPassMs.size(); ++i)
      channels_[c].allpasses[i].line.assign(static_cast<size_t>((kAllPassMs[i] + spread) * sample_rate_ / 1000), 0.0f);
  }
  set_params(params_);
}

void Reverb::set_params(const ReverbParams& params) {
  params_ = params;
  in_gain_ = db_to_gain(params.in_gain_db);
  wet_gain_ = db_to_gain(params.reverb_mix_db);
  const double rt = std::max(0.001, static_cast<double>(params.reverb_time_ms)) / 1000;
  const double ratio =
      static_cast<double>(kReverbHighFreqRtRatio.clamp(params.high_freq_rt_ratio, kReverbHighFreqRtRatio.low));
  for (auto& ch : channels_) {
    for (auto& comb : ch.combs) {
      const double delay = static_cast<double>(comb.line.size()) / sample_rate_;
      // Loop gain for a 60 dB fall in rt seconds at low and at high frequencies.
      const double g_low = std::pow(10.0, -3 * delay / rt);
      const double g_high = std::pow(10.0, -3 * delay / (rt * ratio));
      // A one-pole low-pass (1-d)/(1-d z^-1) has gain 1 at DC and (1-d)/(1+d) at Nyquist.
      const double r = g_high / g_low;
      comb.feedback = static_cast<float>(g_low);
      comb.damp = static_cast<float>((1 - r) / (1 + r));
    }
  }
}

float Reverb::run_channel(Channel& ch, float input) {
  float out = 0;
  for (auto& comb : ch.combs) {
    const float delayed = comb.line[comb.pos];
    comb.store = delayed * (1 - comb.damp) + comb.store * comb.damp;
    // A dying tail must not sink into denormal numbers, which are very slow.
    if (std::fabs(comb.store) < 1e-20f) comb.store = 0;
    comb.line[comb.pos] = input + comb.store * comb.feedback;
    comb.pos = (comb.pos + 1) % comb.line.size();
    out += delayed;
  }
  out *= 0.25f;
  for (auto& ap : ch.allpasses) {
    const float delayed = ap.line[ap.pos];
    const float fed = out + delayed * kAllPassGain;
    ap.line[ap.pos] = fed;
    ap.pos = (ap.pos + 1) % ap.line.size();
    out = delayed - fed * kAllPassGain;
  }
  return out;
}

void Reverb::process(float* interleaved, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    for (size_t c = 0; c < 2; ++c) {
      const float dry = interleaved[f * 2 + c] * in_gain_;
      const float wet = run_channel(channels_[c], dry);
      interleaved[f * 2 + c] = dry + wet * wet_gain_;
    }
  }
}

}  // namespace quillaudio
