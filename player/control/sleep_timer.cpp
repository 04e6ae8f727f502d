/*
 * Stops the station at a set time or once another title is announced. active_ and deadline_
 * together tell the mode: with a deadline the ticks run and tick() compares it with the clock,
 * without one whatPlaysChanged decides. Both ways finish in end(), which cancel() uses too.
 */
#include "player/control/sleep_timer.h"

#include <QCoreApplication>

#include <algorithm>

#include "player/control/player_controller.h"

namespace control {
namespace {

// Often enough for a fade without audible steps at any volume (1 % a step).
constexpr std::chrono::milliseconds kTick{250};

}  // namespace

SleepTimer::SleepTimer(PlayerController& controller, QObject* parent) : QObject(parent), controller_(controller) {
  ticks_.setInterval(kTick);
  connect(&ticks_, &QTimer::timeout, this, &SleepTimer::tick);
  connect(&controller_, &PlayerController::whatPlaysChanged, this, [this](const WhatPlays& what) {
    // An empty title does not count as the next one, so the timer waits through a gap between
    // titles.
    if (atEndOfTitle() && what.title != titleAtStart_ && !what.title.isEmpty()) end(true);
  });
}

void SleepTimer::start(std::chrono::seconds span) {
  // A timer set anew in the middle of a fade begins again at full level.
  controller_.setFade(1);
  active_ = true;
  deadline_ = clock_() + span;
  ticks_.start();
  emit changed();
}

void SleepTimer::startAtEndOfTitle() {
  controller_.setFade(1);
  active_ = true;
  deadline_.reset();
  titleAtStart_ = controller_.whatPlays().title;
  ticks_.stop();
  emit changed();
}

void SleepTimer::cancel() {
  if (active_) end(false);
}

std::optional<std::chrono::seconds> SleepTimer::remaining() const {
  if (!active_ || !deadline_) return std::nullopt;
  // Rounded up: "0:01" is shown until the very end.
  const auto left = std::chrono::ceil<std::chrono::seconds>(*deadline_ - clock_());
  return std::max(left, std::chrono::seconds(0));
}

QString SleepTimer::text() const {
  if (!active_) return {};
  if (!deadline_) return QCoreApplication::translate("control::SleepTimer", "sleep after this title");
  const long long seconds = remaining()->count();
  return QCoreApplication::translate("control::SleepTimer", "sleep in %1:%2")
      .arg(seconds / 60)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void SleepTimer::tick() {
  if (!active_ || !deadline_) return;
  const auto left = *deadline_ - clock_();
  if (left <= std::chrono::steady_clock::duration::zero()) {
    end(true);
    return;
  }
  // With 15 s left this gives 0.5; with 45 s it gives 1.5, which the next line caps at 1.
  const double fade = std::chrono::duration<double>(left) / std::chrono::duration<double>(kFade);
  controller_.setFade(std::min(1.0, fade));
  emit changed();
}

void SleepTimer::end(bool stop) {
  // Cleared before the stop, so that a whatPlaysChanged sent meanwhile cannot end the timer a
  // second time.
  active_ = false;
  deadline_.reset();
  ticks_.stop();
  // Stop first, then lift the fade: the other way round the station would be loud again for a
  // moment.
  if (stop) controller_.stopFromDesktop();
  // The next station is heard at the volume set.
  controller_.setFade(1);
  emit changed();
}

}  // namespace control
