#pragma once
// Loudness as ITU-R BS.1770 and EBU R128 measure it (K-weighted mean square, momentary
// over 400 ms, short term over 3 s, integrated with the absolute and relative gates),
// and a levelling that moves a gain slowly towards a target loudness, with a limiter
// after it so that nothing clips. Stereo, interleaved float, one sample rate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/base/output_format.h"
#include "platform/audio/fx/param_range.h"

namespace quillaudio {

inline constexpr ParamRange kLevelTargetLufs{-30, -10};
inline constexpr ParamRange kLevelStartGainDb{-20, 20};
inline constexpr ParamRange kLevelMaxGainDb{0, 20};
// What a reading says where there was no sound to measure (below the absolute gate).
inline constexpr float kSilentLufs = -70;

struct LevellerParams {
  float target_lufs = -18;
  float start_gain_db = 0;  // where the gain begins: a station's remembered gain
  float max_gain_db = 12;   // how far quiet sound is raised at most
};

// False when a value lies outside its range (or is not a number).
bool valid(const LevellerParams& params);

struct LoudnessReading {
  float momentary_lufs = kSilentLufs;
  float short_term_lufs = kSilentLufs;
  float integrated_lufs = kSilentLufs;
  float gain_db = 0;
};

// One biquad section, direct form I, per channel.
class Biquad {
 public:
  Biquad(double b0, double b1, double b2, double a1, double a2) : b_{b0, b1, b2}, a_{a1, a2} {}
  double run(size_t channel, double x);

 private:
  std::array<double, 3> b_;
  std::array<double, 2> a_;
  // Per channel: x[n-1], x[n-2], y[n-1], y[n-2].
  std::array<std::array<double, 4>, kOutputChannels> state_{};
};

class LoudnessMeter {
 public:
  explicit LoudnessMeter(int sample_rate = kOutputRate);
  void add(const float* interleaved, size_t frames);
  // kSilentLufs until a whole window (or, for the short term, 400 ms of it) was heard.
  float momentary() const;
  float short_term() const;
  float integrated() const;
  // True when a 100 ms block was completed by the last add().
  bool block_ended() const { return block_ended_; }

 private:
  static constexpr size_t kBlocksPerSecond = 10;
  static constexpr size_t kMomentaryBlocks = 4;   // 400 ms
  static constexpr size_t kShortTermBlocks = 30;  // 3 s
  // The integrated loudness's gated 400 ms blocks, as a histogram of 0.1 LU bins from the
  // absolute gate up: constant memory however long the stream plays.
  static constexpr int kHistogramBins = 1000;

  void end_block();
  // Mean square of the last n blocks (fewer while fewer were heard).
  double mean_of_last(size_t n) const;

  Biquad shelf_;
  Biquad high_pass_;
  size_t block_frames_;
  size_t frames_in_block_ = 0;
  double block_sum_ = 0;
  std::array<double, kShortTermBlocks> blocks_{};  // ring of the blocks' mean squares
  size_t blocks_seen_ = 0;
  std::vector<uint64_t> histogram_ = std::vector<uint64_t>(kHistogramBins, 0);
  bool block_ended_ = false;
};

// Decode thread only.
class Leveller {
 public:
  explicit Leveller(int sample_rate = kOutputRate);
  // The first parameters, and any whose start gain differs from the last, put the gain
  // at the start gain; others change the target and the most gain, not the gain reached.
  void set_params(const LevellerParams& params);
  void process(float* interleaved, size_t frames);
  LoudnessReading reading() const;
  // True when a 100 ms block ended in the last process(): the readings have moved.
  bool block_ended() const { return block_in_last_process_; }

 private:
  void next_gain();

  LevellerParams params_;
  bool started_ = false;
  LoudnessMeter meter_;
  double gain_db_ = 0;          // reached at the end of the block being played
  double applied_gain_db_ = 0;  // where the current ramp began
  size_t ramp_frame_ = 0;
  size_t ramp_frames_;
  double limiter_ = 1;  // the limiter's gain, 1 when it holds nothing back
  bool block_in_last_process_ = false;
  double release_;  // how much of the way back to 1 the limiter goes per frame
};

}  // namespace quillaudio
