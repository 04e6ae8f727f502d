#include "player/alarms/alarm_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace alarms {
namespace {

constexpr int kRate = 44100;
constexpr double kPitchHz = 880;
// Half of full scale: clearly heard at the alarm's volume, never harsh.
constexpr double kLevel = 0.5;
constexpr double kBeepSeconds = 0.18;
constexpr double kBeepStarts[] = {0.0, 0.3};
constexpr double kLoopSeconds = 2.0;
// Each beep rises and falls over this long, so that it has no click.
constexpr double kEdgeSeconds = 0.02;

double Envelope(double sinceStart) {
  if (sinceStart < 0 || sinceStart >= kBeepSeconds) return 0;
  return std::min({1.0, sinceStart / kEdgeSeconds, (kBeepSeconds - sinceStart) / kEdgeSeconds});
}

}  // namespace

std::vector<std::int16_t> AlarmTone() {
  const int frames = static_cast<int>(kLoopSeconds * kRate);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double envelope = 0;
    for (const double start : kBeepStarts) envelope = std::max(envelope, Envelope(t - start));
    const double value = kLevel * envelope * std::sin(2 * std::numbers::pi * kPitchHz * t);
    const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
    samples[static_cast<std::size_t>(i) * 2] = sample;
    samples[static_cast<std::size_t>(i) * 2 + 1] = sample;
  }
  return samples;
}

}  // namespace alarms
