/*
 * Settles which process is the session's player and passes a later start's wishes on to it.
 * ClaimPlayerName tries to take the bus name. HandOverToRunningPlayer turns the request into D-Bus
 * calls and sends them one after another under a single deadline, stopping at the first that
 * fails. Send repeats a call while the other player has the name but has not published its objects
 * yet.
 */
#include "player/desktop_bus/running_player.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <vector>

#include "player/desktop_bus/desktop_bus.h"
#include "player/desktop_bus/window_adaptor.h"

namespace desktop_bus {

namespace {

constexpr int kRetryMs = 100;

// The name is held before the window's objects are registered: a caller that comes
// in between is answered that they are not there yet.
bool StillStartingUp(const QDBusMessage& reply) {
  const QDBusError::ErrorType type = QDBusError(reply).type();
  return type == QDBusError::UnknownObject || type == QDBusError::UnknownInterface || type == QDBusError::UnknownMethod;
}

QDBusMessage Call(const QString& interface, const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), QString::fromLatin1(kObjectPath), interface,
                                        method);
}

// An address together with findStations gives OpenUri, then FindStations; Raise comes only when
// neither was asked for. A quiet request with nothing else gives an empty list, and the hand-over
// then succeeds without a call.
std::vector<QDBusMessage> Requests(const HandOver& request) {
  std::vector<QDBusMessage> calls;
  if (!request.address.isEmpty()) {
    calls.push_back(Call(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("OpenUri")));
    calls.back() << request.address;
  }
  if (request.findStations) {
    calls.push_back(Call(QString::fromLatin1(kWindowInterface), QStringLiteral("FindStations")));
  }
  if (calls.empty() && !request.quiet) {
    calls.push_back(Call(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise")));
  }
  return calls;
}

bool Send(QDBusConnection& bus, const QDBusMessage& request, const QDeadlineTimer& deadline, QString& why) {
  while (true) {
    // An expired deadline has 0 ms left; the floor of 1 ms still gives the call a real timeout,
    // and the expiry check below then ends the loop.
    const int wait = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
    const QDBusMessage reply = bus.call(request, QDBus::Block, wait);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    // Only an answer that the object, interface or method is unknown earns another try; any other
    // error, a timeout included, is final.
    if (!StillStartingUp(reply) || deadline.hasExpired()) {
      why = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
      return false;
    }
    QThread::msleep(kRetryMs);
  }
}

}  // namespace

InstanceClaim ClaimPlayerName() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return InstanceClaim::NoBus;
  const QString name = QString::fromLatin1(kServiceName);
  // Registering is the test itself: the bus gives the name to one process only, so two starts at
  // the same moment cannot both get it.
  if (bus.registerService(name)) return InstanceClaim::First;
  // Anything else that keeps the name from us is said when the player publishes itself.
  return bus.interface()->isServiceRegistered(name) ? InstanceClaim::AnotherRuns : InstanceClaim::First;
}

bool HandOverToRunningPlayer(const HandOver& request, QString& why, int timeoutMs) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDeadlineTimer deadline(timeoutMs);
  for (const QDBusMessage& call : Requests(request)) {
    if (!Send(bus, call, deadline, why)) return false;
  }
  return true;
}

}  // namespace desktop_bus
