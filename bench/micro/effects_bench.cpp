// The effects over one second of decoded stereo, in the decoder's blocks: the chain the
// player attaches (ten equaliser bands and the reverb), and the same with the loudness
// levelling after it. The levelling's share of the decode thread's work is the
// difference; its goal is at most 10 % over playing without it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/fx/effect_chain.h"

namespace {

using quillaudio::Effect;

constexpr size_t kBlockFrames = 1024;

std::vector<int16_t> OneSecondOfTone() {
  std::vector<int16_t> frames(quillaudio::kOutputRate * 2);
  for (size_t i = 0; i < frames.size() / 2; ++i) {
    frames[2 * i] = frames[2 * i + 1] =
        static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
  }
  return frames;
}

std::vector<std::shared_ptr<Effect>> PlayersChain(bool levelling) {
  std::vector<std::shared_ptr<Effect>> chain;
  for (int band = 0; band < 10; ++band) chain.push_back(std::make_shared<Effect>(BASS_FX_DX8_PARAMEQ, 1));
  chain.push_back(std::make_shared<Effect>(BASS_FX_DX8_REVERB, 1));
  if (levelling) chain.push_back(std::make_shared<Effect>(BASS_FX_LOUDNESS, 0));
  return chain;
}

void BM_EffectChainSecond(benchmark::State& state) {
  const bool levelling = state.range(0) != 0;
  const std::vector<int16_t> second = OneSecondOfTone();
  const auto chain = PlayersChain(levelling);
  quillaudio::EffectChain effects;
  for (auto _ : state) {
    for (size_t f = 0; f < second.size() / 2; f += kBlockFrames) {
      benchmark::DoNotOptimize(
          effects.run(chain, second.data() + f * 2, std::min(kBlockFrames, second.size() / 2 - f)));
    }
  }
  state.SetLabel(levelling ? "equaliser, reverb and levelling, 1 s of audio" : "equaliser and reverb, 1 s of audio");
}
BENCHMARK(BM_EffectChainSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
