#pragma once
// Reading back what SDL's disk audio driver wrote (signed 16-bit stereo, interleaved,
// little-endian) and measuring it: where the sound starts, which tone it is, how loud.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace test_support {

struct PcmStereo {
  int sampleRate = 44100;
  std::vector<float> left;  // full scale is 1.0 (32768)
  std::vector<float> right;
  size_t Frames() const { return left.size(); }
  std::vector<float> Mono() const;  // (left + right) / 2
};

// Throws std::runtime_error when the file cannot be read.
PcmStereo ReadDiskAudioFile(const std::string& path, int sampleRate = 44100);
// The samples as 16-bit interleaved stereo little-endian bytes (to write such files).
std::vector<char> ToS16Interleaved(const PcmStereo& pcm);

// Index of the first sample whose magnitude exceeds threshold (full scale 1.0);
// samples.size() when there is none.
size_t FirstSound(std::span<const float> samples, float threshold = 0.01f);

// The frequency of the strongest tone in the samples, in Hz, found by a windowed
// FFT peak refined on the exact spectrum; 0 when there are fewer than 256 samples.
// Within 0.05 % for clean tones of 200..5000 Hz over a quarter second or more.
double DominantFrequency(std::span<const float> samples, int sampleRate = 44100);

double Rms(std::span<const float> samples);
// 20 log10(rms), full scale sine peak 1.0 = RMS 0.707 = -3 dB; -200 for silence.
double LevelDb(std::span<const float> samples);
double DbFromRatio(double ratio);

// Windows of a sequence, for measuring a part of a recording.
inline std::span<const float> Window(const std::vector<float>& samples, size_t begin, size_t count) {
  if (begin > samples.size()) begin = samples.size();
  if (count > samples.size() - begin) count = samples.size() - begin;
  return std::span<const float>(samples.data() + begin, count);
}

// A test tone for fixtures: amplitude * sin(2 pi f t).
std::vector<float> SineWave(double frequencyHz, double amplitude, size_t count, int sampleRate = 44100);

}  // namespace test_support
