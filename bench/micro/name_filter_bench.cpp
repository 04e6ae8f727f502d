// The name filter every station title of the window's list goes through.

#include <benchmark/benchmark.h>

#include "bench/micro/bench_input.h"
#include "catalogue/name_filter.h"

namespace {

// The first call to PlaylistTitles() reads and parses the playlist, so it has to stay ahead of the
// timed loop.
void BM_StationNameFilter(benchmark::State& state) {
  const std::vector<std::u16string>& titles = bench::PlaylistTitles();
  // An unreadable playlist also ends up here, with its reason in PlaylistProblem(); an empty
  // reason means the file was read but no line gave a title.
  if (titles.empty()) {
    state.SkipWithError(bench::PlaylistProblem().empty() ? "the playlist has no titles"
                                                         : bench::PlaylistProblem().c_str());
    return;
  }
  std::size_t characters = 0;
  for (const std::u16string& title : titles) characters += title.size();
  for (auto _ : state) {
    for (const std::u16string& title : titles) {
      benchmark::DoNotOptimize(catalogue::StripInvalidChars(title, catalogue::kInvalidNameChars));
    }
  }
  // One iteration filters the whole list, so 3 iterations over 1,000 titles count as 3,000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * titles.size()));
  // size() counts UTF-16 units, two bytes each: a 10-unit title adds 20 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * characters * sizeof(char16_t)));
  state.counters["names"] = static_cast<double>(titles.size());
  state.SetLabel("Station-name filter, per name");
}
BENCHMARK(BM_StationNameFilter)->Unit(benchmark::kMillisecond);

}  // namespace
