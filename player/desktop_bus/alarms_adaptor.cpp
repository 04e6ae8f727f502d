/*
 * Lets D-Bus callers read and edit the alarm list. Add and Remove take a copy of the clock's list,
 * change it and hand the whole of it back through keep(), so a call that is refused leaves the
 * clock's alarms as they were.
 */
#include "player/desktop_bus/alarms_adaptor.h"

#include <QDBusConnection>
#include <QDBusError>

#include "player/alarms/alarm_clock.h"
#include "player/alarms/alarm_file.h"

namespace desktop_bus {
namespace {

void ReplyError(const QDBusMessage& call, const QString& name, const QString& text) {
  // Without this QtDBus would send its own empty reply once the slot returns, besides the error.
  call.setDelayedReply(true);
  QDBusConnection::sessionBus().send(call.createErrorReply(name, text));
}

}  // namespace

AlarmsAdaptor::AlarmsAdaptor(QObject* parent, alarms::AlarmClock& clock)
    : QDBusAbstractAdaptor(parent), clock_(clock) {}

QStringList AlarmsAdaptor::list() const {
  QStringList lines;
  for (const alarms::Alarm& alarm : clock_.alarms()) lines << alarms::AlarmLine(alarm);
  return lines;
}

qlonglong AlarmsAdaptor::next() const {
  const std::optional<QDateTime> next = clock_.nextFire();
  return next ? next->toSecsSinceEpoch() : 0;
}

bool AlarmsAdaptor::ringing() const {
  return clock_.ringing();
}

void AlarmsAdaptor::Add(const QString& line, const QDBusMessage& call) {
  const alarms::AlarmFile read = alarms::ParseAlarms(line);
  // Exactly one alarm and nothing else: two alarm lines in one call are refused, as is an alarm
  // with a stray line beside it.
  if (read.alarms.size() != 1 || !read.otherLines.isEmpty()) {
    ReplyError(call, QDBusError::errorString(QDBusError::InvalidArgs),
               tr("An alarm reads: on 06:45 Mon,Tue,Wed,Thu,Fri 40 ADDRESS NAME"));
    return;
  }
  std::vector<alarms::Alarm> list = clock_.alarms();
  list.push_back(read.alarms.front());
  keep(std::move(list), call);
}

void AlarmsAdaptor::Remove(uint index, const QDBusMessage& call) {
  std::vector<alarms::Alarm> list = clock_.alarms();
  // With three alarms, 2 is the last index taken and 3 is refused.
  if (index >= list.size()) {
    ReplyError(call, QDBusError::errorString(QDBusError::InvalidArgs), tr("There is no alarm %1.").arg(index));
    return;
  }
  list.erase(list.begin() + index);
  keep(std::move(list), call);
}

void AlarmsAdaptor::keep(std::vector<alarms::Alarm> list, const QDBusMessage& call) {
  const QString failure = clock_.setAlarms(std::move(list));
  // An empty text means the list was taken; QtDBus then answers the call itself.
  if (!failure.isEmpty()) ReplyError(call, QDBusError::errorString(QDBusError::Failed), failure);
}

}  // namespace desktop_bus
