// Finding in the station list: a key press over 100,000 names, as the window's
// filter field answers it.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/micro/bench_input.h"
#include "player/stations/station_filter_model.h"
#include "player/stations/station_list_model.h"

namespace {

// The station list of the benchmark playlist, read as the window reads favorites.m3u.
class BenchStations {
 public:
  BenchStations() {
    char folder[] = "/tmp/quillon-filter-bench.XXXXXX";
    if (!::mkdtemp(folder)) return;
    folder_ = folder;
    const std::string& bytes = bench::PlaylistBytes();
    std::ofstream(folder_ / "favorites.m3u", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    model_ = std::make_unique<stations::StationListModel>(folder_);
    if (!model_->load().ok()) model_.reset();
  }
  ~BenchStations() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  stations::StationListModel* Model() const { return model_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<stations::StationListModel> model_;
};

const BenchStations& Stations() {
  // Made once for every benchmark of the run; only read afterwards.
  static const BenchStations stations;
  return stations;
}

bool HaveStations(benchmark::State& state) {
  if (Stations().Model()) return true;
  state.SkipWithError(bench::PlaylistProblem().empty() ? "the playlist could not be read"
                                                       : bench::PlaylistProblem().c_str());
  return false;
}

// Typing "radio" letter by letter and clearing the field: the first letter searches
// every name, each further one the names that matched so far.
void BM_StationFilterKeyPress(benchmark::State& state) {
  if (!HaveStations(state)) return;
  stations::StationFilterModel filter;
  filter.setSourceModel(Stations().Model());
  filter.setFilterText("x");  // the keys are made at the first text, measured below
  const QString typed[] = {"r", "ra", "rad", "radi", "radio", ""};
  int shown = 0;
  for (auto _ : state) {
    for (const QString& text : typed) {
      filter.setFilterText(text);
      shown += filter.rowCount();
    }
  }
  benchmark::DoNotOptimize(shown);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(typed)));
  state.counters["names"] = Stations().Model()->rowCount();
  state.SetLabel("Station filter: one key press (100,000 names)");
}
BENCHMARK(BM_StationFilterKeyPress)->Unit(benchmark::kMillisecond);

// The first key press, which makes every name's search key.
void BM_StationFilterFirstKeyPress(benchmark::State& state) {
  if (!HaveStations(state)) return;
  for (auto _ : state) {
    stations::StationFilterModel filter;
    filter.setSourceModel(Stations().Model());
    filter.setFilterText("r");
    benchmark::DoNotOptimize(filter.rowCount());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel("Station filter: first key press, keys made (100,000 names)");
}
BENCHMARK(BM_StationFilterFirstKeyPress)->Unit(benchmark::kMillisecond);

}  // namespace
