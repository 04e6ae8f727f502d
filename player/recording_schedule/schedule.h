#pragma once
// A recording the user planned: a station, a start in local time, a length, and the
// days of the week it comes back on or the one date it happens. Plain values: no
// window, no audio library.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

namespace recording_schedule {

// Bit i of Schedule::days: Monday is bit 0, Sunday bit 6 (Qt's dayOfWeek() - 1).
inline constexpr std::uint8_t kEveryDay = 0x7f;
// The longest window: a day.
inline constexpr int kMostMinutes = 24 * 60;

struct Schedule {
  QString station;  // the name as listed
  QString address;  // what is opened
  QTime start;      // local wall time
  int minutes = 60;
  std::uint8_t days = 0;  // with an invalid date: the weekdays it comes back on
  QDate date;             // valid: that one day only (days is ignored)

  bool onDay(QDate day) const;
  bool operator==(const Schedule&) const = default;
};

// One time the schedule records: from start to end, both in the local time of `now`.
struct Window {
  QDateTime start;
  QDateTime end;
  bool operator==(const Window&) const = default;
};

// The window that holds now (one begun the day before and crossing midnight among
// them), else the next to begin; none for a one-day schedule that is over or a
// schedule of no day. The start is the wall time on its day in now's time zone (a
// start inside the hour a clock skips in spring is moved on by that hour, a start in
// the hour it repeats in autumn is the first of the two); the length is real time.
std::optional<Window> WindowAtOrAfter(const Schedule& schedule, const QDateTime& now);

}  // namespace recording_schedule
