/*
 * Sets alarms off by polling: each check takes the wall-clock time passed since the last one,
 * picks the alarm due in it and hands it to goOff, which starts the station silent and lets the
 * ramp's ticks raise the controller's fade. While it rings, signals steer it: a failure leads
 * through stationLost to the tone, and a change the clock did not make itself ends the ringing.
 * acting_ tells the two apart, so it must be raised around calls that start sound or set the
 * volume.
 */
#include "player/alarms/alarm_clock.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <exception>

#include "player/alarms/alarm_tone.h"
#include "player/control/player_controller.h"
#include "player/control/sleep_timer.h"
#include "player/stations/station_list_model.h"

namespace alarms {
namespace {

// Often enough for a rise without audible steps (1 % a step over a minute).
constexpr std::chrono::milliseconds kRampTick{250};

}  // namespace

AlarmClock::AlarmClock(control::PlayerController& controller, stations::StationListModel& stations,
                       std::filesystem::path file, QObject* parent)
    : QObject(parent), controller_(controller), stations_(stations), path_(std::move(file)) {
  checks_.setInterval(kCheckEvery);
  connect(&checks_, &QTimer::timeout, this, &AlarmClock::check);
  rampTicks_.setInterval(kRampTick);
  connect(&rampTicks_, &QTimer::timeout, this, &AlarmClock::rampTick);
  using control::PlayerController;
  // A failure reaches this before the box that tells it, which may wait for its OK.
  connect(&controller_.session(), &playback::Session::failed, this, &AlarmClock::stationLost);
  connect(&controller_, &PlayerController::failed, this, &AlarmClock::stationLost);
  connect(&controller_, &PlayerController::faceChanged, this, [this](control::PlayFace face) {
    if (!acting_ && face == control::PlayFace::Play) stopRinging();
  });
  connect(&controller_, &PlayerController::volumeChanged, this, [this] {
    if (!acting_) stopRinging();
  });
  connect(&controller_, &PlayerController::stationRequested, this, [this] {
    if (!acting_) stopRinging();
  });
}

QString AlarmClock::load() {
  // Started before the file is read, so that a failure to read leaves the checks running. An alarm
  // whose time passed before this moment is not due.
  checks_.start();
  lastCheck_ = wall_();
  try {
    file_ = ReadAlarmFile(path_);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  emit changed();
  noteNext();
  return {};
}

QString AlarmClock::setAlarms(std::vector<Alarm> alarms) {
  file_.alarms = std::move(alarms);
  emit changed();
  noteNext();
  try {
    WriteAlarmFile(path_, file_);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

std::optional<QDateTime> AlarmClock::nextFire() const {
  std::optional<QDateTime> soonest;
  const QDateTime now = wall_();
  for (const Alarm& alarm : file_.alarms) {
    if (!alarm.enabled) continue;
    const std::optional<QDateTime> fire = NextFire(alarm, now, zone());
    if (fire && (!soonest || *fire < *soonest)) soonest = fire;
  }
  return soonest;
}

void AlarmClock::setClocks(WallClock wall, SteadyClock steady) {
  wall_ = std::move(wall);
  steady_ = std::move(steady);
  lastCheck_ = wall_();
}

void AlarmClock::check() {
  const QDateTime now = wall_();
  // Put back, the clock shows again what it showed: nothing is due from before.
  if (!lastCheck_.isValid() || now < lastCheck_) {
    lastCheck_ = now;
    noteNext();
    return;
  }
  const Alarm* due = nullptr;
  QDateTime dueAt;
  for (const Alarm& alarm : file_.alarms) {
    if (!alarm.enabled) continue;
    // The stretch looked at runs from just after lastCheck_ up to now. With checks at 06:44:58 and
    // 06:45:03, an alarm for 06:45 is 3 seconds late and goes off; after a sleep from 06:40 to
    // 06:56 it is 660 seconds late, over the 600 allowed, and is passed over.
    const std::optional<QDateTime> fire = NextFire(alarm, lastCheck_, zone());
    if (!fire || *fire > now || fire->secsTo(now) > std::chrono::seconds(kMostLate).count()) continue;
    if (due == nullptr || *fire > dueAt) {
      due = &alarm;
      dueAt = *fire;
    }
  }
  // Moved on before goOff, whose signals may open a box that waits: a check that runs meanwhile
  // must not find the same alarm due again.
  lastCheck_ = now;
  if (due != nullptr) goOff(*due);
  noteNext();
}

void AlarmClock::noteNext() {
  const std::optional<QDateTime> next = nextFire();
  if (next == lastNext_) return;
  lastNext_ = next;
  emit nextChanged();
}

void AlarmClock::goOff(const Alarm& alarm) {
  // A slot may replace the alarms through setAlarms while this runs, which would leave the
  // reference dangling.
  const Alarm copy = alarm;
  const playback::State state = controller_.session().state();
  if (state == playback::State::Playing || state == playback::State::Connecting) {
    emit wentOff(copy);
    return;
  }
  if (sleepTimer_ != nullptr) sleepTimer_->cancel();
  {
    const QScopedValueRollback<bool> acting(acting_, true);
    // Set before anything plays: a station that fails at once reaches stationLost from inside
    // playRow, and that needs ringing_ and rampStart_ to bring in the tone.
    ringing_ = true;
    fellBack_ = false;
    rampStart_ = steady_();
    controller_.setFade(0);
    controller_.setVolume(copy.volume);
    if (const int row = stations_.rowOfAddress(copy.address); row >= 0) {
      controller_.playRow(row);
    } else {
      controller_.playUnlisted(stations::Station{copy.station, copy.address, std::nullopt});
    }
  }
  rampTicks_.start();
  emit wentOff(copy);
}

void AlarmClock::rampTick() {
  if (!ringing_) return;
  // The share comes from the time passed, not from a count of ticks, so a late tick catches up: 15
  // s into a ramp of 60 s give 0.25, and a volume of 40 plays at 10.
  const auto elapsed = steady_() - rampStart_;
  const double share = std::chrono::duration<double>(elapsed) / std::chrono::duration<double>(ramp_);
  controller_.setFade(std::clamp(share, 0.0, 1.0));
  if (share >= 1) rampTicks_.stop();
}

void AlarmClock::stationLost() {
  // The tone is tried once: its own failure, or a second signal for the same loss, ends here.
  if (!ringing_ || fellBack_) return;
  if (steady_() - rampStart_ > kWatch) {
    stopRinging();
    return;
  }
  playOwnTone();
}

void AlarmClock::playOwnTone() {
  const QScopedValueRollback<bool> acting(acting_, true);
  fellBack_ = true;
  controller_.playSound(QCoreApplication::translate("alarms::AlarmClock", "Alarm tone"), AlarmTone());
}

void AlarmClock::stopRinging() {
  if (!ringing_) return;
  ringing_ = false;
  fellBack_ = false;
  rampTicks_.stop();
  controller_.setFade(1);
}

}  // namespace alarms
