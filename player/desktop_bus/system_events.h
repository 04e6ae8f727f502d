#pragma once
// What the machine tells on the system bus that playback follows: the network is back
// (NetworkManager's StateChanged to a connected state), the machine goes to sleep or
// has woken (logind's PrepareForSleep). Before sleep it holds a "delay" inhibitor lock
// for as long as aboutToSleep's receivers need to end their connections, then lets
// the machine go; on waking it takes the lock again for the next time.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace desktop_bus {

inline constexpr char kLogindService[] = "org.freedesktop.login1";
inline constexpr char kNetworkManagerService[] = "org.freedesktop.NetworkManager";

// UI thread only.
class SystemEvents : public QObject {
  Q_OBJECT

 public:
  // NetworkManager's states from "connected to the local network" on.
  static constexpr uint kFirstConnectedState = 50;
  // How long the machine's sleep waits, at most, after aboutToSleep has returned:
  // connections are closed by the audio library's own threads.
  static constexpr int kSleepDelayMs = 200;

  // bus: the system bus, or another one that stands in for it (tests).
  explicit SystemEvents(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

  // A delay inhibitor lock is held now.
  bool holdsSleepLock() const { return sleepLock_.isValid(); }

 signals:
  void networkBack();
  void aboutToSleep();
  void wokeUp();

 private slots:
  void prepareForSleep(bool sleeping);
  void networkStateChanged(uint state);

 private:
  void takeSleepLock();

  QDBusConnection bus_;
  QDBusUnixFileDescriptor sleepLock_;
  // The last state NetworkManager reported; 0 before any.
  uint networkState_ = 0;
};

}  // namespace desktop_bus
