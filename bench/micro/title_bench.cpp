// The title now playing, read from one ICY metadata block as the splitter delivers it.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/include/station_text.h"

namespace {

void BM_StreamTitle(benchmark::State& state) {
  const std::string block =
      "StreamTitle='Ludovico Einaudi - Experience (feat. Daniel Hope & I Virtuosi Italiani)';"
      "StreamUrl='http://www.example-radio.fm/nowplaying/cover/123456.jpg';";
  for (auto _ : state) {
    benchmark::DoNotOptimize(quillaudio::title_of_icy_block(block));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("Stream title from an ICY metadata block");
}
BENCHMARK(BM_StreamTitle);

}  // namespace
