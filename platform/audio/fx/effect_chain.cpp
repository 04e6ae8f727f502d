/*
 * Turns 16-bit frames into floats, runs the effects over them in place and in list order, and
 * rounds the result back to 16 bits. Each effect has a Unit that keeps its filter between calls,
 * so the filter's state carries over from chunk to chunk. run() compares version numbers to see
 * which filters need new parameters, and these are clamped before they are set.
 */
#include "platform/audio/fx/effect_chain.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/base/output_format.h"

namespace quillaudio {

PeakingEqParams eq_params_of(const BASS_DX8_PARAMEQ& record) {
  PeakingEqParams p;
  p.center_hz = kEqCenterHz.clamp(record.fCenter, p.center_hz);
  p.bandwidth_semitones = kEqBandwidthSemitones.clamp(record.fBandwidth, p.bandwidth_semitones);
  p.gain_db = kEqGainDb.clamp(record.fGain, 0.0f);
  return p;
}

ReverbParams reverb_params_of(const BASS_DX8_REVERB& record) {
  ReverbParams p;
  p.in_gain_db = kReverbInGainDb.clamp(record.fInGain, p.in_gain_db);
  p.reverb_mix_db = kReverbMixDb.clamp(record.fReverbMix, p.reverb_mix_db);
  p.reverb_time_ms = kReverbTimeMs.clamp(record.fReverbTime, p.reverb_time_ms);
  p.high_freq_rt_ratio = kReverbHighFreqRtRatio.clamp(record.fHighFreqRTRatio, p.high_freq_rt_ratio);
  return p;
}

LevellerParams leveller_params_of(const LevellerParams& record) {
  LevellerParams p;
  p.target_lufs = kLevelTargetLufs.clamp(record.target_lufs, p.target_lufs);
  p.start_gain_db = kLevelStartGainDb.clamp(record.start_gain_db, p.start_gain_db);
  p.max_gain_db = kLevelMaxGainDb.clamp(record.max_gain_db, p.max_gain_db);
  return p;
}

EffectChain::Unit& EffectChain::unit_for(const std::shared_ptr<Effect>& effect) {
  for (Unit& unit : units_)
    if (unit.effect == effect) return unit;
  // Just one filter is made, and run() tells the type by which pointer is set. applied_version
  // starts at UINT64_MAX, so the first run sees a change and loads the parameters.
  Unit unit;
  unit.effect = effect;
  if (effect->type() == BASS_FX_DX8_PARAMEQ)
    unit.eq = std::make_unique<PeakingEq>(kOutputRate);
  else if (effect->type() == BASS_FX_LOUDNESS)
    unit.leveller = std::make_unique<Leveller>(kOutputRate);
  else
    unit.reverb = std::make_unique<Reverb>(kOutputRate);
  units_.push_back(std::move(unit));
  return units_.back();
}

void EffectChain::forget_removed(const std::vector<std::shared_ptr<Effect>>& effects) {
  std::erase_if(units_, [&](const Unit& unit) {
    return std::find(effects.begin(), effects.end(), unit.effect) == effects.end();
  });
}

const int16_t* EffectChain::run(const std::vector<std::shared_ptr<Effect>>& effects, const int16_t* frames,
                                size_t count) {
  // Only counts are compared, so a swapped effect is forgotten one call late: when A, B becomes A,
  // C, both counts are 2, C then makes three units, and the next call drops B. Done before the
  // empty check, so that the last units go too.
  if (units_.size() != effects.size()) forget_removed(effects);
  if (effects.empty()) return frames;
  const size_t n = count * kFrameSamples;
  samples_.resize(n);
  for (size_t i = 0; i < n; ++i) samples_[i] = static_cast<float>(frames[i]) / 32768.0f;
  for (const std::shared_ptr<Effect>& effect : effects) {
    Unit& unit = unit_for(effect);
    // Read before the record: if a set() falls in between, the newer record is used now and loaded
    // again next time, and no change is missed.
    const uint64_t version = effect->version();
    const bool changed = version != unit.applied_version;
    unit.applied_version = version;
    if (unit.eq) {
      if (changed) unit.eq->set_params(eq_params_of(effect->eq()));
      unit.eq->process(samples_.data(), count);
    } else if (unit.leveller) {
      if (changed) unit.leveller->set_params(leveller_params_of(effect->leveller()));
      unit.leveller->process(samples_.data(), count);
      // The readings move only as 100 ms blocks end (or the gain is put somewhere): the
      // integrated loudness's walk over its histogram is not made for every chunk.
      if (changed || unit.leveller->block_ended()) effect->publish(unit.leveller->reading());
    } else {
      if (changed) unit.reverb->set_params(reverb_params_of(effect->reverb()));
      unit.reverb->process(samples_.data(), count);
    }
  }
  out_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const float v = std::round(samples_[i] * 32768.0f);
    // Effects can push a sample to full scale or past it: 1.0 becomes 32768, which int16_t cannot
    // hold, and is clamped to 32767.
    out_[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
  return out_.data();
}

}  // namespace quillaudio
