#pragma once
// Where what is heard lies in what the library keeps of the station playing (its time
// shift), and the text the window shows for it. Plain values: no library, no widgets.

#include <QString>

#include <chrono>

namespace playback {

using Milliseconds = std::chrono::milliseconds;

struct TimeShift {
  // From the oldest point kept to the live point.
  Milliseconds kept{0};
  // How far what is heard lies behind the live point.
  Milliseconds behind{0};
  // The cache file could not be made or grow: only what memory holds is kept.
  bool memoryOnly = false;

  // Where what is heard lies, counted from the oldest point kept.
  Milliseconds position() const { return kept - behind; }
  bool operator==(const TimeShift&) const = default;
};

// Left and Right move this far; with Shift, kLongStep.
inline constexpr Milliseconds kShortStep{10'000};
inline constexpr Milliseconds kLongStep{60'000};

// Behind live after moving by delta (negative: back in time), within what is kept.
Milliseconds BehindAfterMove(const TimeShift& shift, Milliseconds delta);
// Behind live at a position counted from the oldest point kept, within what is kept.
Milliseconds BehindAtPosition(const TimeShift& shift, Milliseconds position);

// "-2:15", "-1:02:03"; empty less than a second behind live.
// A span as a clock reads it: "0:42", "1:02:03" (nothing below 0).
QString ClockText(std::chrono::seconds span);
QString BehindLiveText(Milliseconds behind);

}  // namespace playback
