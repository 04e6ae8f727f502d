#pragma once
// The player's own alarm sound, for when the alarm's station cannot be played: two
// soft beeps and a pause, a loop of two seconds that plays until it is stopped.

#include <cstdint>
#include <vector>

namespace alarms {

// 44100 Hz, stereo, signed 16-bit, interleaved: what Session::playSound takes.
std::vector<std::int16_t> AlarmTone();

}  // namespace alarms
