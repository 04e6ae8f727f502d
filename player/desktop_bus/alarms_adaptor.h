#pragma once
// The alarms for scripts, io.github.quillon.Quillon.Alarms: the alarms as the lines of
// alarms.txt, one added or removed at a time, when the next goes off and whether one
// rings. The same alarms as the dialog's: the file is written at once.

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QStringList>

#include <vector>

#include "player/alarms/alarm.h"

namespace alarms {
class AlarmClock;
}

namespace desktop_bus {

inline constexpr char kAlarmsInterface[] = "io.github.quillon.Quillon.Alarms";

// UI thread only, as the calls come there.
class AlarmsAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.quillon.Quillon.Alarms")
  Q_PROPERTY(QStringList Alarms READ list)
  Q_PROPERTY(qlonglong Next READ next)
  Q_PROPERTY(bool Ringing READ ringing)

 public:
  // clock outlives the parent, which owns the adaptor.
  AlarmsAdaptor(QObject* parent, alarms::AlarmClock& clock);

  // Each alarm as its line of alarms.txt says it.
  QStringList list() const;
  // When the next alarm on goes off, in seconds since 1970 (UTC); 0 when none is on.
  qlonglong next() const;
  bool ringing() const;

 public slots:
  // A line as alarms.txt has them; one that does not read so answers InvalidArgs.
  void Add(const QString& line, const QDBusMessage& call);
  // The alarm at index (from 0); one beyond the list answers InvalidArgs.
  void Remove(uint index, const QDBusMessage& call);

 private:
  void keep(std::vector<alarms::Alarm> list, const QDBusMessage& call);

  alarms::AlarmClock& clock_;
};

}  // namespace desktop_bus
