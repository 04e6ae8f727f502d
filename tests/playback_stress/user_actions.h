#pragma once
// The seeded mix of quick user actions the stress test performs on the window: Play/
// Stop presses, clicks on another station, output device changes, volume moves, each followed by a
// short stretch of the event loop (now and then a long one, so that connections
// complete or time out while the user waits).

#include <cstdint>
#include <random>
#include <vector>

namespace playback_stress {

enum class ActionKind { PlayStop, StationClick, DeviceChange, VolumeMove };

struct UserAction {
  ActionKind kind = ActionKind::PlayStop;
  int row = -1;     // StationClick: the station row to select
  int device = -1;  // DeviceChange: the device to choose in the list
  int volume = -1;  // VolumeMove: the slider's new position
  int waitMs = 0;   // event loop time after the action
};

class ActionMix {
 public:
  // stationWeights: how often each row of the station list is clicked, relative to the others.
  ActionMix(std::uint32_t seed, std::vector<int> stationWeights);

  // The next action, given the selected row and the device chosen in the list now.
  UserAction next(int selectedRow, int chosenDevice);

 private:
  int below(int bound);
  int weighted(const std::vector<int>& weights);
  int otherStation(int selectedRow);
  int waitMs();

  std::mt19937 random_;
  std::vector<int> stationWeights_;
};

}  // namespace playback_stress
