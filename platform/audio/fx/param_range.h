#pragma once
// The closed range of one effect setting. Each effect defines its settings' ranges
// once, beside its parameters: the library refuses records outside them, and the
// effect chain brings whatever reaches it within them.

#include <algorithm>
#include <cmath>

namespace quillaudio {

struct ParamRange {
  float low;
  float high;

  // False for a value outside the range and for one that is not a number.
  bool holds(float v) const { return std::isfinite(v) && v >= low && v <= high; }
  // v brought within the range; fallback when v is not a number.
  float clamp(float v, float fallback) const { return std::isfinite(v) ? std::clamp(v, low, high) : fallback; }
};

}  // namespace quillaudio
