/*
 * Converts between 16-bit stereo bytes and float samples, and measures float samples: onset, level
 * and strongest frequency. The frequency search takes a coarse peak from a zero-padded FFT and
 * narrows it by evaluating the spectrum between the bins. Levels go through an RMS value and then
 * decibels with a floor. The functions share no state, so they can be called in any order.
 */
#include "tests/support/pcm_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace test_support {
namespace {

// In-place radix-2 transform; the size must be a power of two. The first loop puts the elements in
// bit-reversed order, with j as the reversed i: for n = 8, i = 1 gives j = 4 and i = 3 gives j =
// 6.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j moves each pair once; a second swap would undo the first.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        auto u = a[i + k];
        auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Magnitude of the Hann-windowed spectrum at an arbitrary frequency (cycles/sample).
double SpectrumAt(const std::vector<double>& windowed, double cyclesPerSample) {
  // Goertzel-style recurrence: exact DTFT at a non-integer bin.
  const double w = 2 * std::numbers::pi * cyclesPerSample;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (double x : windowed) {
    double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The squared magnitude can come out slightly below zero by rounding, which would make sqrt
  // return NaN.
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2));
}

}  // namespace

// Both channels must have the same length, since the left one sets the count.
std::vector<float> PcmStereo::Mono() const {
  std::vector<float> out(left.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = (left[i] + right[i]) * 0.5f;
  return out;
}

PcmStereo ReadDiskAudioFile(const std::string& path, int sampleRate) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PcmStereo pcm;
  pcm.sampleRate = sampleRate;
  // Four bytes make a frame; an incomplete frame at the end is dropped.
  const size_t frames = bytes.size() / 4;
  pcm.left.resize(frames);
  pcm.right.resize(frames);
  auto sample = [&](size_t at) {
    const auto lo = static_cast<uint8_t>(bytes[at]);
    const auto hi = static_cast<uint8_t>(bytes[at + 1]);
    // Bytes 00 40 give 16384, so 0.5; bytes 00 80 give -32768, so -1.0.
    return static_cast<float>(static_cast<int16_t>(lo | hi << 8)) / 32768.0f;
  };
  for (size_t f = 0; f < frames; ++f) {
    pcm.left[f] = sample(f * 4);
    pcm.right[f] = sample(f * 4 + 2);
  }
  return pcm;
}

std::vector<char> ToS16Interleaved(const PcmStereo& pcm) {
  std::vector<char> out;
  out.reserve(pcm.Frames() * 4);
  auto put = [&](float v) {
    // The upper bound is one step below 1.0, because 1.0 would become 32768, which does not fit in
    // int16_t.
    const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    out.push_back(static_cast<char>(s & 0xff));
    out.push_back(static_cast<char>((s >> 8) & 0xff));
  };
  for (size_t f = 0; f < pcm.Frames(); ++f) {
    put(pcm.left[f]);
    put(pcm.right[f]);
  }
  return out;
}

size_t FirstSound(std::span<const float> samples, float threshold) {
  for (size_t i = 0; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > threshold) return i;
  return samples.size();
}

double DominantFrequency(std::span<const float> samples, int sampleRate) {
  const size_t n = samples.size();
  if (n < 256) return 0;
  std::vector<double> windowed(n);
  double mean = 0;
  for (float s : samples) mean += s;
  // A constant offset would otherwise leak into the lowest bins and could pass for the tone.
  mean /= static_cast<double>(n);
  for (size_t i = 0; i < n; ++i) {
    const double hann =
        0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    windowed[i] = (samples[i] - mean) * hann;
  }
  // At least twice the sample count, rounded up to a power of two for Fft: 22050 samples give
  // 65536 bins, about 0.67 Hz apart at 44.1 kHz.
  size_t size = 1;
  while (size < n * 2) size <<= 1;
  std::vector<std::complex<double>> spectrum(size);
  for (size_t i = 0; i < n; ++i) spectrum[i] = windowed[i];
  Fft(spectrum);
  size_t peak = 1;
  for (size_t k = 1; k < size / 2; ++k)
    if (std::abs(spectrum[k]) > std::abs(spectrum[peak])) peak = k;

  // Golden-section search for the maximum of the exact spectrum around the peak bin.
  double lo = (static_cast<double>(peak) - 1) / static_cast<double>(size);
  double hi = (static_cast<double>(peak) + 1) / static_cast<double>(size);
  const double g = (std::sqrt(5.0) - 1) / 2;
  // Both inner points sit at the golden ratio, so after each cut one of them serves again and only
  // one new spectrum value is computed.
  double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
  double fa = SpectrumAt(windowed, a), fb = SpectrumAt(windowed, b);
  // Each pass keeps about 0.618 of the range. From 65536 bins it takes some 27 passes to reach
  // 1e-10 cycles per sample, well within the limit of 60.
  for (int i = 0; i < 60 && hi - lo > 1e-10; ++i) {
    if (fa < fb) {
      lo = a;
      a = b;
      fa = fb;
      b = lo + g * (hi - lo);
      fb = SpectrumAt(windowed, b);
    } else {
      hi = b;
      b = a;
      fb = fa;
      a = hi - g * (hi - lo);
      fa = SpectrumAt(windowed, a);
    }
  }
  return (lo + hi) / 2 * sampleRate;
}

double Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double DbFromRatio(double ratio) {
  // 1e-10 is exactly -200 dB, so the floor joins the curve without a step and log10 never sees
  // zero.
  return ratio > 1e-10 ? 20 * std::log10(ratio) : -200;
}

double LevelDb(std::span<const float> samples) {
  return DbFromRatio(Rms(samples));
}

std::vector<float> SineWave(double frequencyHz, double amplitude, size_t count, int sampleRate) {
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<float>(amplitude *
                                std::sin(2 * std::numbers::pi * frequencyHz * static_cast<double>(i) / sampleRate));
  return out;
}

}  // namespace test_support
