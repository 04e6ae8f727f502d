#pragma once
// The alarms at work: kept in their file, checked against the wall clock every few
// seconds (so that neither the machine's sleep nor a change of the clock or of summer
// time can hold one up as a single long timer would), and set off: the station plays
// from silence up to the alarm's volume over kRamp. A station that cannot be played,
// or that ends, within kWatch of the alarm while it rings gives way to the player's own
// tone, which plays until the user stops it (later, whoever left it on is long up). The
// alarm rings until the user stops, changes the volume or plays something else. An alarm due while a station is heard
// leaves it playing: whoever listens is awake. One missed by more than kMostLate (the machine asleep, the clock put
// forward) is let go rather than sounding at an hour nobody asked for.
//
// A QObject of the UI thread, over the controller and the station list, which outlive it.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "player/alarms/alarm.h"
#include "player/alarms/alarm_file.h"

namespace control {
class PlayerController;
class SleepTimer;
}  // namespace control
namespace stations {
class StationListModel;
}

namespace alarms {

class AlarmClock : public QObject {
  Q_OBJECT

 public:
  using WallClock = std::function<QDateTime()>;
  using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kRamp{60000};
  static constexpr std::chrono::minutes kMostLate{10};
  static constexpr std::chrono::milliseconds kCheckEvery{5000};
  static constexpr std::chrono::minutes kWatch{60};

  AlarmClock(control::PlayerController& controller, stations::StationListModel& stations, std::filesystem::path file,
             QObject* parent = nullptr);

  // Reads the file and starts the checks; the text of a failure to read, else empty
  // (the alarms then stay as they were).
  QString load();
  const std::vector<Alarm>& alarms() const { return file_.alarms; }
  // Keeps these alarms and writes the file; the text of a failure to write, else empty.
  QString setAlarms(std::vector<Alarm> alarms);
  // When the next alarm on goes off, nothing when none is on.
  std::optional<QDateTime> nextFire() const;
  bool ringing() const { return ringing_; }
  bool playsOwnTone() const { return ringing_ && fellBack_; }

  // What tests give in place of the clocks, the zone, the ramp and the checks' pace.
  void setClocks(WallClock wall, SteadyClock steady);
  void setZone(QTimeZone zone) { zone_ = std::move(zone); }
  // The sleep timer an alarm that rings cancels: its fade would hold the rise down.
  void setSleepTimer(control::SleepTimer* timer) { sleepTimer_ = timer; }
  void setRamp(std::chrono::milliseconds ramp) { ramp_ = ramp; }
  void setCheckInterval(std::chrono::milliseconds interval) { checks_.setInterval(interval); }

  // Sets off the alarm that came due since the last check; the checks' ticks call it.
  void check();
  // Sets the alarm off now.
  void goOff(const Alarm& alarm);
  // Brings the volume up to the ramp's clock; the ramp's ticks call it.
  void rampTick();

 signals:
  // The alarms changed.
  void changed();
  // When the next alarm goes off has changed (the alarms did, or one went off or was let go).
  void nextChanged();
  // An alarm came due; ringing() says whether it rings (it leaves a station heard).
  void wentOff(const alarms::Alarm& alarm);

 private:
  QTimeZone zone() const { return zone_.isValid() ? zone_ : QTimeZone::systemTimeZone(); }
  // The station failed or ended: the tone takes over while the alarm is watched.
  void stationLost();
  void playOwnTone();
  // The user has taken over: the ramp ends and the volume set is heard.
  void stopRinging();
  // Says nextChanged when nextFire() is another than it was.
  void noteNext();

  // UI thread only, like everything here.
  control::PlayerController& controller_;
  stations::StationListModel& stations_;
  control::SleepTimer* sleepTimer_ = nullptr;  // outlives it, when given
  const std::filesystem::path path_;
  AlarmFile file_;
  WallClock wall_ = [] { return QDateTime::currentDateTimeUtc(); };
  SteadyClock steady_ = [] { return std::chrono::steady_clock::now(); };
  QTimeZone zone_;
  std::chrono::milliseconds ramp_ = kRamp;
  QTimer checks_;
  QTimer rampTicks_;
  QDateTime lastCheck_;
  std::optional<QDateTime> lastNext_;
  bool ringing_ = false;
  bool fellBack_ = false;
  // While the clock itself plays or sets the volume, the controller's news is its own.
  bool acting_ = false;
  std::chrono::steady_clock::time_point rampStart_;
};

}  // namespace alarms
