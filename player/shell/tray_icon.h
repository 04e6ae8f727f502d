#pragma once
// The notification-area icon of the main window: active flag, hint, balloons and
// clicks over QSystemTrayIcon. Where the desktop has no notification area, the icon
// and its balloons are simply not seen.

#include <QIcon>
#include <QObject>
#include <QString>

#include <optional>

class QSystemTrayIcon;

class TJvTrayIcon : public QObject {
  Q_OBJECT

 public:
  TJvTrayIcon(const QIcon& icon, QObject* parent);

  bool Active() const { return active_; }
  void SetActive(bool active);

  const QString& Hint() const { return hint_; }
  void SetHint(const QString& hint);

  // Shows a balloon at the icon for timeoutMs; nothing shows while the icon is not active.
  void BalloonHint(const QString& title, const QString& text, int timeoutMs);

  // True when the desktop has a notification area to show the icon in.
  static bool AreaAvailable();
  // Tests decide whether there is a notification area; nullopt asks the desktop again.
  static void SetAreaAvailableForTests(std::optional<bool> available);

 signals:
  void Click();
  void DblClick();
  // A balloon was handed to the notification area.
  void BalloonShown(const QString& title, const QString& text);

 private:
  QSystemTrayIcon* icon_;  // child of this object
  bool active_ = false;
  QString hint_;
};
