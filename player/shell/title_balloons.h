#pragma once
// New titles announced in balloons at the tray icon: at most one per period of the
// gate timer (20 s, none in the first period of a run), never the same title twice
// in a row; the icon's hint shows the title last announced.

#include <QObject>
#include <QString>
#include <QTimer>

class TrayIcon;

// UI thread only.
class TitleBalloons : public QObject {
  Q_OBJECT

 public:
  static constexpr int kGatePeriodMs = 20000;

  TitleBalloons(TrayIcon& tray, QObject* parent);

  // A title the station announced.
  void titleHeard(const QString& title);
  // Opens the gate for one balloon and refreshes the hint; run by the gate timer.
  void openGate();

  bool isGateOpen() const { return gateOpen_; }
  // The title last announced, as it fits a balloon: cut at 255 bytes.
  const QString& lastAnnounced() const { return lastAnnounced_; }

 private:
  TrayIcon& tray_;
  QTimer gate_;
  bool gateOpen_ = false;
  QString lastAnnounced_;
};
