#pragma once
// The notification-area icon: shown or not, its hint, balloons and clicks, over
// QSystemTrayIcon. Where the desktop has no notification area, the icon and its
// balloons are simply not seen.

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  TrayIcon(const QIcon& icon, QObject* parent);

  bool isActive() const { return active_; }
  void setActive(bool active);

  // The menu a right click opens; the menu is not taken over.
  void setMenu(QMenu* menu);
  QMenu* menu() const;

  const QString& hint() const { return hint_; }
  void setHint(const QString& hint);

  // Shows a balloon at the icon for timeoutMs; nothing shows while the icon is not active.
  void showBalloon(const QString& title, const QString& text, int timeoutMs);

 signals:
  void clicked();
  void doubleClicked();
  // A balloon was handed to the notification area.
  void balloonShown(const QString& title, const QString& text);

 private:
  QSystemTrayIcon* icon_;  // child of this object
  bool active_ = false;
  QString hint_;
};
