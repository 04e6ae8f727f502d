#include "player/desktop_bus/running_player.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

#include "player/desktop_bus/desktop_bus.h"

namespace desktop_bus {

namespace {

constexpr int kRetryMs = 100;

// The name is held before the window's objects are registered: a caller that comes
// in between is answered that they are not there yet.
bool StillStartingUp(const QDBusMessage& reply) {
  const QDBusError::ErrorType type = QDBusError(reply).type();
  return type == QDBusError::UnknownObject || type == QDBusError::UnknownInterface || type == QDBusError::UnknownMethod;
}

QDBusMessage Request(const QString& address) {
  const QString service = QString::fromLatin1(kServiceName);
  const QString path = QString::fromLatin1(kObjectPath);
  if (address.isEmpty()) {
    return QDBusMessage::createMethodCall(service, path, QStringLiteral("org.mpris.MediaPlayer2"),
                                          QStringLiteral("Raise"));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                                     QStringLiteral("OpenUri"));
  call << address;
  return call;
}

}  // namespace

InstanceClaim ClaimPlayerName() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return InstanceClaim::NoBus;
  const QString name = QString::fromLatin1(kServiceName);
  if (bus.registerService(name)) return InstanceClaim::First;
  // Anything else that keeps the name from us is said when the player publishes itself.
  return bus.interface()->isServiceRegistered(name) ? InstanceClaim::AnotherRuns : InstanceClaim::First;
}

bool HandOverToRunningPlayer(const QString& address, QString& why, int timeoutMs) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusMessage request = Request(address);
  const QDeadlineTimer deadline(timeoutMs);
  while (true) {
    const int wait = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
    const QDBusMessage reply = bus.call(request, QDBus::Block, wait);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    if (!StillStartingUp(reply) || deadline.hasExpired()) {
      why = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
      return false;
    }
    QThread::msleep(kRetryMs);
  }
}

}  // namespace desktop_bus
