// One oscilloscope picture, composed and copied into the view the window shows,
// at the window's size and zero line, for each draw mode.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "player/visual/oscilloscope.h"
#include "player/visual/scope_view.h"

namespace {

// The oscilloscope view of the window: 265 x 73 pixels, zero line on row 50.
constexpr int kWidth = 265;
constexpr int kHeight = 73;
constexpr int kZeroLine = 50;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A loud chord, left and right a little apart, as BASS_ChannelGetData fills it.
visual::WaveData Chord() {
  visual::WaveData data{};
  for (std::size_t i = 0; i < data.size(); ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    const double left = 0.5 * std::sin(kTwoPi * 440 * t) + 0.3 * std::sin(kTwoPi * 660 * t);
    const double right = 0.5 * std::sin(kTwoPi * 440 * t + 0.3) + 0.3 * std::sin(kTwoPi * 550 * t);
    const auto low = static_cast<std::uint16_t>(static_cast<std::int16_t>(left * 32767));
    const auto high = static_cast<std::uint16_t>(static_cast<std::int16_t>(right * 32767));
    data[i] = low | (static_cast<std::uint32_t>(high) << 16);
  }
  return data;
}

const char* ModeName(std::int32_t mode) {
  switch (mode) {
    case visual::kScopeBars:
      return "bars";
    case visual::kScopeDots:
      return "dots";
    default:
      return "lines";
  }
}

void BM_OscilloscopeDraw(benchmark::State& state) {
  const auto mode = static_cast<std::int32_t>(state.range(0));
  visual::ScopeView view;
  view.resize(kWidth, kHeight);
  visual::Oscilloscope scope(kWidth, kHeight);
  scope.setMode(mode);
  const visual::WaveData data = Chord();
  for (auto _ : state) {
    scope.draw(view, data, 0, kZeroLine);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string("Oscilloscope picture, ") + ModeName(mode));
}
BENCHMARK(BM_OscilloscopeDraw)
    ->Arg(visual::kScopeLines)
    ->Arg(visual::kScopeBars)
    ->Arg(visual::kScopeDots)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
