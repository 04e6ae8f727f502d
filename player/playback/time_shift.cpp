/*
 * Works out how far behind live a move or a chosen position lands, and formats time spans as clock
 * text. Both moves go through Within, so their result stays between 0 (live) and what is kept.
 */
#include "player/playback/time_shift.h"

#include <algorithm>

namespace playback {

namespace {

Milliseconds Within(const TimeShift& shift, Milliseconds behind) {
  // std::clamp needs its upper bound not below the lower one, so a negative kept counts as 0.
  return std::clamp(behind, Milliseconds{0}, std::max(shift.kept, Milliseconds{0}));
}

}  // namespace

Milliseconds BehindAfterMove(const TimeShift& shift, Milliseconds delta) {
  // Moving forward reduces the distance: 30 s behind, a delta of -10 s gives 40 s and +60 s gives
  // 0.
  return Within(shift, shift.behind - delta);
}

Milliseconds BehindAtPosition(const TimeShift& shift, Milliseconds position) {
  return Within(shift, shift.kept - position);
}

QString ClockText(std::chrono::seconds span) {
  const long long seconds = std::max<long long>(span.count(), 0);
  const auto pad = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  if (hours > 0) return QStringLiteral("%1:%2:%3").arg(hours).arg(pad(minutes), pad(rest));
  return QStringLiteral("%1:%2").arg(minutes).arg(pad(rest));
}

QString BehindLiveText(Milliseconds behind) {
  // The cast drops the fraction: 1999 ms shows "-0:01", 999 ms nothing.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(behind);
  if (seconds.count() < 1) return {};
  return QLatin1Char('-') + ClockText(seconds);
}

}  // namespace playback
