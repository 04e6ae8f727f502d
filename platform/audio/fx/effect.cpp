/*
 * Keeps one effect's parameters as the caller's record and hands copies to the decode thread.
 * set() checks a record, stores it under mutex_ and then raises version_, which tells the effect
 * chain to fetch it through eq(), reverb() or leveller(). For loudness, publish() brings
 * measurements the other way, to be read with get().
 */
#include "platform/audio/fx/effect.h"

#include <cstring>

#include "platform/audio/fx/peaking_eq.h"
#include "platform/audio/fx/reverb.h"

namespace quillaudio {

Effect::Effect(DWORD type, int priority) : type_(type), priority_(priority) {
  // A flat band and a reverb that adds nothing until the caller says otherwise. The
  // records start from the filters' own defaults, so that a record read back before any
  // was set describes what the chain plays.
  const PeakingEqParams band;
  eq_ = BASS_DX8_PARAMEQ{band.center_hz, band.bandwidth_semitones, band.gain_db};
  const ReverbParams room;
  reverb_ = BASS_DX8_REVERB{room.in_gain_db, room.reverb_mix_db, room.reverb_time_ms, room.high_freq_rt_ratio};
  const LevellerParams level;
  loudness_ = BASS_LOUDNESS{level.target_lufs, level.start_gain_db, level.max_gain_db,  kSilentLufs,
                            kSilentLufs,       kSilentLufs,         level.start_gain_db};
}

// params must have room for the whole record of type_. A type other than the two named here counts
// as reverb, as it does in set().
bool Effect::get(void* params) const {
  if (!params) return false;
  std::lock_guard lock(mutex_);
  if (type_ == BASS_FX_DX8_PARAMEQ)
    std::memcpy(params, &eq_, sizeof eq_);
  else if (type_ == BASS_FX_LOUDNESS)
    std::memcpy(params, &loudness_, sizeof loudness_);
  else
    std::memcpy(params, &reverb_, sizeof reverb_);
  return true;
}

bool Effect::set(const void* params, int* error) {
  if (!params) {
    *error = BASS_ERROR_ILLPARAM;
    return false;
  }
  if (type_ == BASS_FX_DX8_PARAMEQ) {
    BASS_DX8_PARAMEQ p;
    // Checking and storing both use this local copy, so what valid() accepted is what is kept.
    std::memcpy(&p, params, sizeof p);
    // A record the band cannot play as given is refused, never played as another.
    if (!valid(PeakingEqParams{p.fCenter, p.fBandwidth, p.fGain})) {
      *error = BASS_ERROR_ILLPARAM;
      return false;
    }
    {
      std::lock_guard lock(mutex_);
      eq_ = p;
    }
    // Raised only after the record is stored, so a reader that sees the new number also finds the
    // new record.
    ++version_;
    return true;
  }
  if (type_ == BASS_FX_LOUDNESS) return set_loudness(params, error);
  BASS_DX8_REVERB p;
  std::memcpy(&p, params, sizeof p);
  if (!valid(ReverbParams{p.fInGain, p.fReverbMix, p.fReverbTime, p.fHighFreqRTRatio})) {
    *error = BASS_ERROR_ILLPARAM;
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    reverb_ = p;
  }
  ++version_;
  return true;
}

BASS_DX8_PARAMEQ Effect::eq() const {
  std::lock_guard lock(mutex_);
  return eq_;
}

BASS_DX8_REVERB Effect::reverb() const {
  std::lock_guard lock(mutex_);
  return reverb_;
}

bool Effect::set_loudness(const void* params, int* error) {
  BASS_LOUDNESS p;
  std::memcpy(&p, params, sizeof p);
  if (!valid(LevellerParams{p.fTarget, p.fStartGain, p.fMaxGain})) {
    *error = BASS_ERROR_ILLPARAM;
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    // Only the settings are taken. Readings in the caller's record are ignored, so a record that
    // is read, edited and set again does not bring old measurements back.
    loudness_.fTarget = p.fTarget;
    loudness_.fStartGain = p.fStartGain;
    loudness_.fMaxGain = p.fMaxGain;
  }
  ++version_;
  return true;
}

LevellerParams Effect::leveller() const {
  std::lock_guard lock(mutex_);
  return {loudness_.fTarget, loudness_.fStartGain, loudness_.fMaxGain};
}

// version_ is left alone: raising it would make the chain set the leveller's parameters again
// after each reading.
void Effect::publish(const LoudnessReading& reading) {
  std::lock_guard lock(mutex_);
  loudness_.fMomentary = reading.momentary_lufs;
  loudness_.fShortTerm = reading.short_term_lufs;
  loudness_.fIntegrated = reading.integrated_lufs;
  loudness_.fGain = reading.gain_db;
}

}  // namespace quillaudio
