#pragma once
// A room reverb on interleaved float stereo: parallel damped comb filters and
// all-pass diffusers per channel, mixed onto the dry signal.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/audio/base/output_format.h"
#include "platform/audio/fx/param_range.h"

namespace quillaudio {

inline constexpr ParamRange kReverbInGainDb{-96, 0};
inline constexpr ParamRange kReverbMixDb{-96, 0};
inline constexpr ParamRange kReverbTimeMs{0.001f, 3000};
inline constexpr ParamRange kReverbHighFreqRtRatio{0.001f, 0.999f};

struct ReverbParams {
  float in_gain_db = 0;               // level of the signal entering the reverb and the dry path
  float reverb_mix_db = 0;            // level of the reverberation added
  float reverb_time_ms = 1000;        // time for the tail to fall by 60 dB
  float high_freq_rt_ratio = 0.001f;  // high-frequency tail time as a share of reverb_time_ms
};

// False when a value lies outside its range (or is not a number).
bool valid(const ReverbParams& params);

class Reverb {
 public:
  explicit Reverb(int sample_rate = kOutputRate);
  void set_params(const ReverbParams& params);
  const ReverbParams& params() const { return params_; }
  void process(float* interleaved, size_t frames);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float feedback = 0;  // gain per round trip at low frequencies
    float damp = 0;      // one-pole low-pass coefficient in the loop
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  struct Channel {
    std::array<Comb, 4> combs;
    std::array<AllPass, 2> allpasses;
  };

  float run_channel(Channel& ch, float input);

  int sample_rate_;
  ReverbParams params_;
  float in_gain_ = 1;
  float wet_gain_ = 1;
  std::array<Channel, 2> channels_;
};

}  // namespace quillaudio
