/*
 * Sends each title to the desktop's notification service without waiting for the answer, and reads
 * that answer when the next title comes. The answer carries the notification's number, which the
 * next Notify passes back to replace it or close() uses to take it away. What the service can do
 * and whether the bus can start it are each asked once and kept.
 */
#include "player/desktop_bus/title_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace desktop_bus {

namespace {

constexpr char kNotificationsPath[] = "/org/freedesktop/Notifications";
constexpr char kAppId[] = "io.github.quillon.Quillon";
constexpr char kAppName[] = "Quillon";
// The service is asked once what it reads; a slow one is not waited for long.
constexpr int kCapabilitiesTimeoutMs = 1000;

QDBusMessage NotificationsCall(const char* method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kNotificationsService),
                                        QString::fromLatin1(kNotificationsPath),
                                        QString::fromLatin1(kNotificationsService), QString::fromLatin1(method));
}

// Lists the services that the bus can start on demand, which need not be running now. A failed
// call counts as not startable.
bool IsActivatable(const QDBusConnection& bus) {
  const QDBusMessage reply = bus.call(
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return reply.arguments().front().toStringList().contains(QString::fromLatin1(kNotificationsService));
}

}  // namespace

TitleNotifications::TitleNotifications(QObject* parent) : QObject(parent) {}

bool TitleNotifications::available() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // A running service is looked for each time, as it may come or go; only the answer about
  // starting it is kept.
  if (bus.interface()->isServiceRegistered(QString::fromLatin1(kNotificationsService))) return true;
  // The bus's activatable services are fixed for its life: asked once, not per title.
  if (!activatable_) activatable_ = IsActivatable(bus);
  return *activatable_;
}

void TitleNotifications::show(const QString& summary, const QString& body, int timeoutMs) {
  // This has to come first: both the replacement and close() need the number from the Notify call
  // before.
  takeShownId();
  if (body.isEmpty()) {
    close();
    return;
  }
  QDBusMessage call = NotificationsCall("Notify");
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QString::fromLatin1(kAppId)}};
  // The arguments stand in the order that Notify defines. shownId_ is the number to replace, and 0
  // asks for a new notification. The body is escaped only for a server that reads markup, since
  // another would show the escapes as text: "A & B" has to reach it unchanged.
  call << QString::fromLatin1(kAppName) << shownId_ << QString::fromLatin1(kAppId) << summary
       << (readsMarkup() ? body.toHtmlEscaped() : body) << QStringList() << hints << timeoutMs;
  pending_ = QDBusConnection::sessionBus().asyncCall(call);
}

void TitleNotifications::takeShownId() {
  if (!pending_) return;
  // Titles come seconds apart: the answer is in long before the next one, and the
  // wait is only for a service slower than that.
  QDBusPendingReply<uint> reply = *pending_;
  reply.waitForFinished();
  // After an error the earlier number stays, so the next title still tries to replace that
  // notification.
  if (!reply.isError()) shownId_ = reply.value();
  pending_.reset();
}

// Blocks for up to a second on the first title that has a body; later titles use the kept answer.
bool TitleNotifications::readsMarkup() {
  if (!readsMarkup_) {
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(NotificationsCall("GetCapabilities"), QDBus::Block, kCapabilitiesTimeoutMs);
    readsMarkup_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                   reply.arguments().front().toStringList().contains(QStringLiteral("body-markup"));
  }
  return *readsMarkup_;
}

void TitleNotifications::close() {
  if (shownId_ == 0) return;
  QDBusMessage call = NotificationsCall("CloseNotification");
  call << shownId_;
  QDBusConnection::sessionBus().asyncCall(call);
  // With the number back at 0, the next title opens a new notification and a second close() does
  // nothing.
  shownId_ = 0;
}

}  // namespace desktop_bus
