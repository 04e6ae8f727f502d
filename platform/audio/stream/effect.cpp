/*
 * Keeps the parameters of one effect, an equaliser band or else a reverb as type_ says, and hands
 * out copies under mutex_. set() checks a local copy in full before storing it, so a refused call
 * changes nothing and a reader on another thread never meets a half-written set.
 */
#include "platform/audio/stream/effect.h"

#include <cmath>
#include <cstring>

namespace quillaudio {

namespace {
// Both limits are allowed values; NaN and the infinities are refused.
bool within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }
}  // namespace

Effect::Effect(DWORD type, int priority) : type_(type), priority_(priority) {
  // A flat band and a reverb that adds nothing until the caller says otherwise.
  eq_ = BASS_DX8_PARAMEQ{1000.0f, 12.0f, 0.0f};
  reverb_ = BASS_DX8_REVERB{0.0f, 0.0f, 1000.0f, 0.001f};
}

bool Effect::get(void* params) const {
  if (!params) return false;
  std::lock_guard lock(mutex_);
  // params must have room for the structure that belongs to type_, since its size is not passed.
  if (type_ == BASS_FX_DX8_PARAMEQ)
    std::memcpy(params, &eq_, sizeof eq_);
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
    // Copied bytewise, so the caller's pointer needs no particular alignment.
    std::memcpy(&p, params, sizeof p);
    if (!within(p.fCenter, 20.0f, 20000.0f) || !within(p.fBandwidth, 1.0f, 36.0f) || !within(p.fGain, -15.0f, 15.0f)) {
      *error = BASS_ERROR_ILLPARAM;
      return false;
    }
    std::lock_guard lock(mutex_);
    eq_ = p;
    return true;
  }
  BASS_DX8_REVERB p;
  std::memcpy(&p, params, sizeof p);
  if (!within(p.fInGain, -96.0f, 0.0f) || !within(p.fReverbMix, -96.0f, 0.0f) ||
      !within(p.fReverbTime, 0.001f, 3000.0f) || !within(p.fHighFreqRTRatio, 0.001f, 0.999f)) {
    *error = BASS_ERROR_ILLPARAM;
    return false;
  }
  std::lock_guard lock(mutex_);
  reverb_ = p;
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

}  // namespace quillaudio
