/*
 * Passes the bus's sleep timer calls on to the player's timer. It keeps no copy of the timer's
 * state, so each property read asks the timer anew.
 */
#include "player/desktop_bus/sleep_timer_adaptor.h"

#include <QDBusConnection>
#include <QDBusError>

#include <chrono>

#include "player/control/sleep_timer.h"

namespace desktop_bus {
namespace {

// Start's refusal text spells this limit out as 1440, so the two have to change together.
constexpr uint kMostMinutes = 24 * 60;

}  // namespace

SleepTimerAdaptor::SleepTimerAdaptor(QObject* parent, control::SleepTimer& timer)
    : QDBusAbstractAdaptor(parent), timer_(timer) {}

bool SleepTimerAdaptor::active() const {
  return timer_.isActive();
}

bool SleepTimerAdaptor::afterTitle() const {
  return timer_.atEndOfTitle();
}

int SleepTimerAdaptor::remaining() const {
  const auto left = timer_.remaining();
  // -1 marks that there is no time to count down, which leaves 0 free as a real reading.
  return left ? static_cast<int>(left->count()) : -1;
}

void SleepTimerAdaptor::Start(uint minutes, const QDBusMessage& call) {
  // Both ends are allowed, 1 and 1440. A refused call returns before it touches the timer, so one
  // already running goes on.
  if (minutes == 0 || minutes > kMostMinutes) {
    call.setDelayedReply(true);
    QDBusConnection::sessionBus().send(
        call.createErrorReply(QDBusError::InvalidArgs, tr("The sleep timer takes 1 to 1440 minutes.")));
    return;
  }
  timer_.start(std::chrono::minutes(minutes));
}

void SleepTimerAdaptor::StartAfterTitle() {
  timer_.startAtEndOfTitle();
}

void SleepTimerAdaptor::Cancel() {
  timer_.cancel();
}

}  // namespace desktop_bus
