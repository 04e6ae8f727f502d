#pragma once
// One alarm: a time of day, the days of the week it goes off on, the station it plays
// and the volume it reaches; and when it goes off next, in a time zone's wall-clock
// time, across its changes to and from summer time.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

#include "player/weekdays/weekdays.h"

namespace alarms {

using Weekdays = weekdays::Days;
inline constexpr Weekdays kEveryDay = weekdays::kEveryDay;
inline constexpr int kLowestVolume = 5;

struct Alarm {
  QTime time;
  Weekdays days = 0;
  // The station as the list named it when the alarm was set, and its address, which
  // finds it in the list again (or plays it without, once it is gone from there).
  QString station;
  QString address;
  // The volume the sound rises to, kLowestVolume..100.
  int volume = 50;
  bool enabled = true;

  bool operator==(const Alarm&) const = default;
};

// The first moment strictly after `after` that the alarm goes off, in zone's wall-clock
// time: on one of its days at its time. A time the clocks skip (put forward) goes off
// as the skip ends; a time that comes twice (put back) goes off the first time only.
// Nothing for an alarm without days or without a valid time.
std::optional<QDateTime> NextFire(const Alarm& alarm, const QDateTime& after, const QTimeZone& zone);

}  // namespace alarms
