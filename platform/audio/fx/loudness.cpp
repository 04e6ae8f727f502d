#include "platform/audio/fx/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillaudio {
namespace {

// BS.1770's K-weighting, given there as coefficients at 48 kHz, made at any rate from
// the analog filters they come from: a high shelf of about +4 dB above 1.7 kHz (the
// head's effect), then a high pass at 38 Hz.
Biquad shelf(int rate) {
  constexpr double kF0 = 1681.974450955533, kGainDb = 3.999843853973347, kQ = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double vh = std::pow(10.0, kGainDb / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / kQ + k * k;
  return {(vh + vb * k / kQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / kQ + k * k) / a0, 2 * (k * k - 1) / a0,
          (1 - k / kQ + k * k) / a0};
}

Biquad high_pass(int rate) {
  constexpr double kF0 = 38.13547087602444, kQ = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * kF0 / rate);
  const double a0 = 1 + k / kQ + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0};
}

float lufs(double mean_square) {
  if (mean_square <= 0) return kSilentLufs;
  return std::max(kSilentLufs, static_cast<float>(-0.691 + 10 * std::log10(mean_square)));
}

double mean_square_of(double lufs) {
  return std::pow(10.0, (lufs + 0.691) / 10);
}

// How fast the gain moves, per 100 ms block: up slowly, so that a quiet passage is not
// pumped up at once; down faster, so that a loud advert is tamed within seconds.
constexpr double kRiseDbPerBlock = 0.2;
constexpr double kFallDbPerBlock = 0.4;
// Below this, or this far below the short term, the sound is taken for a pause (or the
// fading end of a programme): the gain holds instead of rising into it.
constexpr float kPauseLufs = -50;
constexpr float kPauseDropLu = 20;
// The limiter's ceiling, -1 dBFS, and how long it takes to let go.
constexpr double kCeiling = 0.8912509381337456;
constexpr double kReleaseSeconds = 0.05;

}  // namespace

bool valid(const LevellerParams& p) {
  return kLevelTargetLufs.holds(p.target_lufs) && kLevelStartGainDb.holds(p.start_gain_db) &&
         kLevelMaxGainDb.holds(p.max_gain_db);
}

double Biquad::run(size_t channel, double x) {
  auto& s = state_[channel];
  const double y = b_[0] * x + b_[1] * s[0] + b_[2] * s[1] - a_[0] * s[2] - a_[1] * s[3];
  s[1] = s[0];
  s[0] = x;
  s[3] = s[2];
  s[2] = y;
  return y;
}

LoudnessMeter::LoudnessMeter(int sample_rate)
    : shelf_(shelf(sample_rate)),
      high_pass_(high_pass(sample_rate)),
      block_frames_(static_cast<size_t>(sample_rate) / kBlocksPerSecond) {}

void LoudnessMeter::add(const float* interleaved, size_t frames) {
  block_ended_ = false;
  for (size_t f = 0; f < frames; ++f) {
    for (size_t ch = 0; ch < kOutputChannels; ++ch) {
      const double y = high_pass_.run(ch, shelf_.run(ch, interleaved[f * kOutputChannels + ch]));
      block_sum_ += y * y;
    }
    if (++frames_in_block_ == block_frames_) end_block();
  }
}

void LoudnessMeter::end_block() {
  blocks_[blocks_seen_ % kShortTermBlocks] = block_sum_ / static_cast<double>(block_frames_);
  ++blocks_seen_;
  block_sum_ = 0;
  frames_in_block_ = 0;
  block_ended_ = true;
  // Each 100 ms ends a 400 ms block of the integrated loudness (they overlap by 75 %).
  if (blocks_seen_ < kMomentaryBlocks) return;
  const float block = lufs(mean_of_last(kMomentaryBlocks));
  if (block <= kSilentLufs) return;
  const int bin = static_cast<int>((block - kSilentLufs) * 10);
  ++histogram_[static_cast<size_t>(std::clamp(bin, 0, kHistogramBins - 1))];
}

double LoudnessMeter::mean_of_last(size_t n) const {
  n = std::min({n, blocks_seen_, kShortTermBlocks});
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += blocks_[(blocks_seen_ - 1 - i) % kShortTermBlocks];
  return sum / static_cast<double>(n);
}

float LoudnessMeter::momentary() const {
  return blocks_seen_ < kMomentaryBlocks ? kSilentLufs : lufs(mean_of_last(kMomentaryBlocks));
}

float LoudnessMeter::short_term() const {
  return blocks_seen_ < kMomentaryBlocks ? kSilentLufs : lufs(mean_of_last(kShortTermBlocks));
}

float LoudnessMeter::integrated() const {
  const auto level_of = [](int bin) { return kSilentLufs + (static_cast<float>(bin) + 0.5f) / 10; };
  // The mean over the bins at or above a gate.
  const auto mean_from = [&](float gate) {
    double sum = 0;
    uint64_t count = 0;
    for (int bin = 0; bin < kHistogramBins; ++bin) {
      const uint64_t n = histogram_[static_cast<size_t>(bin)];
      if (n == 0 || level_of(bin) < gate) continue;
      sum += static_cast<double>(n) * mean_square_of(level_of(bin));
      count += n;
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
  };
  const double absolute = mean_from(kSilentLufs);
  if (absolute <= 0) return kSilentLufs;
  return lufs(mean_from(lufs(absolute) - 10));
}

Leveller::Leveller(int sample_rate)
    : meter_(sample_rate),
      ramp_frames_(static_cast<size_t>(sample_rate) / 10),
      release_(1 - std::exp(-1.0 / (kReleaseSeconds * sample_rate))) {}

void Leveller::set_params(const LevellerParams& params) {
  const bool moves_start = !started_ || params.start_gain_db != params_.start_gain_db;
  params_ = params;
  started_ = true;
  if (!moves_start) return;
  gain_db_ = applied_gain_db_ = std::clamp<double>(params.start_gain_db, kLevelStartGainDb.low, params.max_gain_db);
  ramp_frame_ = ramp_frames_;
}

void Leveller::next_gain() {
  applied_gain_db_ = gain_db_;
  ramp_frame_ = 0;
  // The short term lags 3 s behind a pause; the momentary loudness shows it at once.
  const float short_term = meter_.short_term();
  const float momentary = meter_.momentary();
  if (momentary < kPauseLufs || momentary < short_term - kPauseDropLu) return;
  const double wanted =
      std::clamp<double>(params_.target_lufs - short_term, kLevelStartGainDb.low, params_.max_gain_db);
  gain_db_ += std::clamp(wanted - gain_db_, -kFallDbPerBlock, kRiseDbPerBlock);
}

void Leveller::process(float* interleaved, size_t frames) {
  block_in_last_process_ = false;
  double from = std::pow(10.0, applied_gain_db_ / 20);
  double to = std::pow(10.0, gain_db_ / 20);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = interleaved + f * kOutputChannels;
    meter_.add(frame, 1);
    // Across each block the gain goes in a straight line to where the block before set
    // it: no steps to hear.
    const double along = static_cast<double>(std::min(ramp_frame_, ramp_frames_)) / static_cast<double>(ramp_frames_);
    const double gain = from + (to - from) * along;
    ++ramp_frame_;
    double peak = 0;
    for (size_t ch = 0; ch < kOutputChannels; ++ch) peak = std::max(peak, std::abs(frame[ch] * gain));
    limiter_ += (1 - limiter_) * release_;
    if (peak * limiter_ > kCeiling) limiter_ = kCeiling / peak;
    for (size_t ch = 0; ch < kOutputChannels; ++ch) frame[ch] = static_cast<float>(frame[ch] * gain * limiter_);
    if (meter_.block_ended()) {
      block_in_last_process_ = true;
      next_gain();
      from = std::pow(10.0, applied_gain_db_ / 20);
      to = std::pow(10.0, gain_db_ / 20);
    }
  }
}

LoudnessReading Leveller::reading() const {
  return {meter_.momentary(), meter_.short_term(), meter_.integrated(), static_cast<float>(gain_db_)};
}

}  // namespace quillaudio
