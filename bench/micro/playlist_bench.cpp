// Reading the station list from favorites.m3u: decoding and cutting the lines, then
// the player's reader over them, as the window does at start-up.

#include <benchmark/benchmark.h>

#include "bench/micro/bench_input.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/playlist_reader.h"

namespace {

// SkipWithError marks the run as failed but does not leave the benchmark function, so a caller
// must return at once on false.
bool HavePlaylist(benchmark::State& state) {
  if (!bench::PlaylistBytes().empty()) return true;
  state.SkipWithError(bench::PlaylistProblem().c_str());
  return false;
}

void BM_PlaylistSplitLines(benchmark::State& state) {
  if (!HavePlaylist(state)) return;
  const std::string& bytes = bench::PlaylistBytes();
  for (auto _ : state) {
    // The returned vector is a temporary, so freeing its lines is timed along with building them.
    benchmark::DoNotOptimize(catalogue::SplitPlaylistText(bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetLabel("Playlist: decoding and line splitting (large M3U)");
}
BENCHMARK(BM_PlaylistSplitLines)->Unit(benchmark::kMillisecond);

void BM_PlaylistRead(benchmark::State& state) {
  if (!HavePlaylist(state)) return;
  const std::string& bytes = bench::PlaylistBytes();
  std::size_t stations = 0;
  for (auto _ : state) {
    // Every line is decoded before the reader starts, so this time contains the work of
    // BM_PlaylistSplitLines. ReadPlaylistText, which keeps byte lines, is not what is measured.
    const catalogue::PlaylistReadResult result = catalogue::ReadPlaylist(catalogue::SplitPlaylistText(bytes));
    // Each iteration parses the same bytes, so the last count holds for all of them.
    stations = result.lists.names.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["stations"] = static_cast<double>(stations);
  state.SetLabel("Playlist parsing: bytes to station lists (large M3U)");
}
BENCHMARK(BM_PlaylistRead)->Unit(benchmark::kMillisecond);

}  // namespace
