#include "player/recording_schedule/schedule.h"

#include "player/weekdays/weekdays.h"

namespace recording_schedule {

bool Schedule::onDay(QDate day) const {
  if (date.isValid()) return day == date;
  return weekdays::On(days, day.dayOfWeek());
}

namespace {

// Qt leaves a wall time the clock skips as it is in some versions and moves it in
// others: the time an hour on is what a clock shows once the skip is past.
QDateTime WallTime(QDate day, QTime time, const QDateTime& like) {
  QDateTime at = like;
  at.setDate(day);
  at.setTime(time);
  if (at.isValid() && at.time() == time) return at;
  QDateTime later = like;
  later.setDate(day);
  later.setTime(time.addSecs(3600));
  return later;
}

}  // namespace

std::optional<Window> WindowAtOrAfter(const Schedule& schedule, const QDateTime& now) {
  if (!schedule.start.isValid() || schedule.minutes <= 0) return std::nullopt;
  // A window begun yesterday may still be open; a week and a day ahead holds every weekday.
  for (int offset = -1; offset <= 7; ++offset) {
    const QDate day = now.date().addDays(offset);
    if (!schedule.onDay(day)) continue;
    const QDateTime start = WallTime(day, schedule.start, now);
    const QDateTime end = start.addSecs(static_cast<qint64>(schedule.minutes) * 60);
    if (end > now) return Window{start, end};
  }
  return std::nullopt;
}

}  // namespace recording_schedule
