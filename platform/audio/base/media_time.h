#pragma once
// Media time from a count of samples or bytes read from outside (granule positions,
// frame sums, byte counts): computed without overflow, so that a wild count gives a
// late time, never one that wraps round to an early one.

#include <cstdint>
#include <limits>

namespace quillaudio {

// A granule position further than this past the one before it in its Ogg link is no
// clock (no page holds an hour of sound; a wild or damaged page does): the link's time
// goes on from where it was.
inline constexpr uint64_t kMostGranuleStepUs = uint64_t{3600} * 1000000;
// The first data page of a link holds no more sound than this: a granule position beyond
// it there is a listener who joined the link on air (minutes into it, say), and the
// link's time counts from that page, so that the station does not look that far ahead
// of real time.
inline constexpr uint64_t kMostFirstPageUs = uint64_t{10} * 1000000;

// count units at rate units a second, in microseconds, at most UINT64_MAX; 0 for rate 0.
constexpr uint64_t samples_us(uint64_t count, uint32_t rate) {
  constexpr uint64_t kUs = 1000000;
  if (rate == 0) return 0;
  const uint64_t seconds = count / rate, rest = count % rate;  // rest * kUs < 2^52
  if (seconds > std::numeric_limits<uint64_t>::max() / kUs - 1) return std::numeric_limits<uint64_t>::max();
  return seconds * kUs + rest * kUs / rate;
}

// a + b, at most UINT64_MAX.
constexpr uint64_t add_us(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace quillaudio
