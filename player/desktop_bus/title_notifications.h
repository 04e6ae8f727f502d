#pragma once
// Titles as the desktop's own notifications (org.freedesktop.Notifications on the
// session bus), where the desktop has that service: each one replaces the one before,
// so that a station's titles never stack up.
//
// A QObject of the UI thread; the service's answers are read there too.

#include <QDBusPendingCall>
#include <QObject>
#include <QString>

#include <optional>

namespace desktop_bus {

inline constexpr char kNotificationsService[] = "org.freedesktop.Notifications";

class TitleNotifications : public QObject {
  Q_OBJECT

 public:
  explicit TitleNotifications(QObject* parent = nullptr);

  // True when the session bus has a notification service, running or to be started.
  bool available();

  // Shows body under summary in place of the notification shown before; an empty body
  // only takes that one away. body is plain text: a station's title is never markup.
  void show(const QString& summary, const QString& body, int timeoutMs);

 private:
  void close();
  // The number the service gave the notification sent last, once it has answered.
  void takeShownId();
  // Servers that read markup in the body would take a title's "<" and "&" for tags.
  bool readsMarkup();

  // UI thread only, as all of this object.
  // The service's number for the notification shown last, 0 for none.
  uint shownId_ = 0;
  std::optional<bool> readsMarkup_;
  // Whether the bus can start the service; asked the first time it is not running.
  std::optional<bool> activatable_;
  // The Notify call whose answer has not been read yet.
  std::optional<QDBusPendingCall> pending_;
};

}  // namespace desktop_bus
