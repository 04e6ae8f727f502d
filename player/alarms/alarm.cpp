#include "player/alarms/alarm.h"

#include <algorithm>

namespace alarms {
namespace {

// When the alarm goes off on date: the first moment zone's clocks show its time then,
// or the end of the skip that jumps over it.
QDateTime FireOn(const QDate& date, const QTime& time, const QTimeZone& zone) {
  constexpr qint64 kHalfDay = 12 * 60 * 60;
  const QDateTime wall(date, time, Qt::UTC);
  // The offsets either side of that wall-clock time: a day has one change at most.
  const int before = zone.offsetFromUtc(wall.addSecs(-kHalfDay));
  const int after = zone.offsetFromUtc(wall.addSecs(kHalfDay));
  std::optional<QDateTime> first;
  for (const int offset : {before, after}) {
    const QDateTime moment = wall.addSecs(-offset);
    if (zone.offsetFromUtc(moment) != offset) continue;
    if (!first || moment < *first) first = moment;
  }
  if (first) return *first;
  // Neither offset shows that time: the clocks skip it.
  return zone.nextTransition(wall.addSecs(-std::max(before, after))).atUtc;
}

}  // namespace

std::optional<QDateTime> NextFire(const Alarm& alarm, const QDateTime& after, const QTimeZone& zone) {
  if ((alarm.days & kEveryDay) == 0 || !alarm.time.isValid() || !after.isValid()) return std::nullopt;
  // From the day before (the zone's date may lag the moment given) to a week on.
  const QDate from = after.toTimeZone(zone).date().addDays(-1);
  for (int day = 0; day <= 8; ++day) {
    const QDate date = from.addDays(day);
    if (!weekdays::On(alarm.days, date.dayOfWeek())) continue;
    const QDateTime fire = FireOn(date, alarm.time, zone);
    if (fire > after) return fire.toTimeZone(zone);
  }
  return std::nullopt;
}

}  // namespace alarms
