#pragma once
// The sleep timer for scripts, io.github.quillon.Quillon.SleepTimer: start it for some
// minutes or until the title heard ends, cancel it, and read what is left. The same
// timer as the menus': what the window shows follows these calls.

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>

namespace control {
class SleepTimer;
}

namespace desktop_bus {

inline constexpr char kSleepTimerInterface[] = "io.github.quillon.Quillon.SleepTimer";

// UI thread only, as the calls come there.
class SleepTimerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.quillon.Quillon.SleepTimer")
  Q_PROPERTY(bool Active READ active)
  Q_PROPERTY(bool AfterTitle READ afterTitle)
  Q_PROPERTY(int Remaining READ remaining)

 public:
  // timer outlives the parent, which owns the adaptor.
  SleepTimerAdaptor(QObject* parent, control::SleepTimer& timer);

  bool active() const;
  bool afterTitle() const;
  // Seconds left; -1 when off or waiting for the title's end.
  int remaining() const;

 public slots:
  // 1 to 1440 minutes; anything else answers InvalidArgs.
  void Start(uint minutes, const QDBusMessage& call);
  void StartAfterTitle();
  void Cancel();

 private:
  control::SleepTimer& timer_;
};

}  // namespace desktop_bus
