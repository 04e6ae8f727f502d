#include "tests/playback_stress/user_actions.h"

#include <numeric>
#include <stdexcept>

namespace playback_stress {

namespace {

// PlayStop, StationClick, DeviceChange, VolumeMove.
const std::vector<int> kActionWeights = {35, 35, 15, 15};
constexpr int kSliderPositions = 101;

// Most actions follow each other within a few frames; some wait long enough for a
// local station to connect; a few sit through a hanging station's time-out.
struct WaitClass {
  int weight;
  int fromMs;
  int toMs;
};
const WaitClass kWaits[] = {{85, 0, 30}, {12, 30, 250}, {3, 250, 1500}};

}  // namespace

ActionMix::ActionMix(std::uint32_t seed, std::vector<int> stationWeights)
    : random_(seed), stationWeights_(std::move(stationWeights)) {
  if (stationWeights_.size() < 2) throw std::invalid_argument("the mix needs two stations at least");
}

UserAction ActionMix::next(int selectedRow, int chosenDevice) {
  UserAction action;
  action.kind = static_cast<ActionKind>(weighted(kActionWeights));
  if (action.kind == ActionKind::StationClick) action.row = otherStation(selectedRow);
  if (action.kind == ActionKind::DeviceChange) action.device = chosenDevice == 0 ? 1 : 0;
  if (action.kind == ActionKind::VolumeMove) action.volume = below(kSliderPositions);
  action.waitMs = waitMs();
  return action;
}

// Plain modulo of the engine's output, so that a seed gives the same actions with any
// standard library.
int ActionMix::below(int bound) {
  return static_cast<int>(random_() % static_cast<std::uint32_t>(bound));
}

int ActionMix::weighted(const std::vector<int>& weights) {
  int pick = below(std::accumulate(weights.begin(), weights.end(), 0));
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (pick < weights[i]) return static_cast<int>(i);
    pick -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

int ActionMix::otherStation(int selectedRow) {
  for (;;) {
    const int row = weighted(stationWeights_);
    if (row != selectedRow) return row;
  }
}

int ActionMix::waitMs() {
  std::vector<int> weights;
  for (const WaitClass& wait : kWaits) weights.push_back(wait.weight);
  const WaitClass& wait = kWaits[weighted(weights)];
  return wait.fromMs + below(wait.toMs - wait.fromMs + 1);
}

}  // namespace playback_stress
