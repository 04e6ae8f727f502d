#pragma once
// Runs a stream's effects over its decoded audio, in float, before it is queued for
// the output: the device's callback only mixes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/fx/effect.h"
#include "platform/audio/fx/loudness.h"
#include "platform/audio/fx/peaking_eq.h"
#include "platform/audio/fx/reverb.h"

namespace quillaudio {

// The DSP settings an effect's record stands for, brought within the DSP's ranges.
PeakingEqParams eq_params_of(const BASS_DX8_PARAMEQ& record);
ReverbParams reverb_params_of(const BASS_DX8_REVERB& record);
LevellerParams leveller_params_of(const LevellerParams& record);

// Decode thread only.
class EffectChain {
 public:
  // Runs effects (in the order given) over count interleaved stereo 16-bit frames.
  // Returns frames itself when there is nothing to run, else the processed copy,
  // valid until the next call. An effect's record is read, and its filters set up,
  // only when it has changed since the last block.
  const int16_t* run(const std::vector<std::shared_ptr<Effect>>& effects, const int16_t* frames, size_t count);

 private:
  struct Unit {
    std::shared_ptr<Effect> effect;
    std::unique_ptr<PeakingEq> eq;
    std::unique_ptr<Reverb> reverb;
    std::unique_ptr<Leveller> leveller;
    uint64_t applied_version = UINT64_MAX;  // the effect's record the filters were set up from
  };
  Unit& unit_for(const std::shared_ptr<Effect>& effect);
  void forget_removed(const std::vector<std::shared_ptr<Effect>>& effects);

  std::vector<Unit> units_;
  std::vector<float> samples_;
  std::vector<int16_t> out_;
};

}  // namespace quillaudio
