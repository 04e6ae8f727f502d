#pragma once
// New titles announced at the tray icon: at most one per period of the gate timer
// (20 s, none in the first period of a run), never the same title twice in a row; the
// icon's hint shows the title last announced. Where the desktop has a notification
// service, a title is its notification, in place of the one before; elsewhere a
// balloon at the icon. Switched off, nothing is shown, and the gate and hint go on.
// A notice (the station off the air) stands in the hint's first line while it lasts.

#include <QObject>
#include <QString>
#include <QTimer>

class TrayIcon;

namespace desktop_bus {
class TitleNotifications;
}

// UI thread only.
class TitleBalloons : public QObject {
  Q_OBJECT

 public:
  static constexpr int kGatePeriodMs = 20000;
  static constexpr int kShownMs = 5000;

  // notifications may be null: balloons only. Both outlive this object.
  TitleBalloons(TrayIcon& tray, desktop_bus::TitleNotifications* notifications, QObject* parent);

  // A title the station announced.
  void titleHeard(const QString& title);
  // Opens the gate for one balloon and refreshes the hint; run by the gate timer.
  void openGate();
  // "reconnecting... 0:12" over the title in the hint; empty: the title alone.
  void setNotice(const QString& notice);
  // What the sleep timer says, under the notice in the hint; empty: nothing.
  void setSleepText(const QString& text);
  // When the next alarm goes off ("alarm Mon 06:45"), under the sleep timer's; empty: nothing.
  void setAlarmText(const QString& text);

  bool isGateOpen() const { return gateOpen_; }
  // The title last announced, as it fits a balloon: cut at 255 bytes.
  const QString& lastAnnounced() const { return lastAnnounced_; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  void show(const QString& title);
  void refreshHint();

  TrayIcon& tray_;
  desktop_bus::TitleNotifications* notifications_;
  QTimer gate_;
  bool gateOpen_ = false;
  bool enabled_ = true;
  QString lastAnnounced_;
  QString notice_;
  QString sleepText_;
  QString alarmText_;
};
