/*
 * Offers the sleep timer's commands as menu entries that call the timer straight away. The menu
 * keeps no timer state: the entries' text and enabled state are read from the timer again on each
 * opening and each change signal.
 */
#include "player/shell/sleep_timer_menu.h"

#include <chrono>

#include "player/control/sleep_timer.h"

SleepTimerMenu::SleepTimerMenu(control::SleepTimer& timer, QWidget* parent)
    : QMenu(tr("Sleep &timer"), parent), timer_(timer) {
  setObjectName(QStringLiteral("sleepTimerMenu"));
  for (const int minutes : {15, 30, 45, 60, 90}) {
    // minutes is captured by value because the loop variable is gone when the entry is chosen.
    addAction(tr("%1 minutes").arg(minutes), this, [this, minutes] { timer_.start(std::chrono::minutes(minutes)); });
  }
  afterTitle_ = addAction(tr("After this &title"), this, [this] { timer_.startAtEndOfTitle(); });
  addSeparator();
  cancel_ = addAction(tr("&Cancel the sleep timer"), this, [this] { timer_.cancel(); });
  connect(this, &QMenu::aboutToShow, this, &SleepTimerMenu::refresh);
  connect(&timer_, &control::SleepTimer::changed, this, &SleepTimerMenu::refresh);
  refresh();
}

void SleepTimerMenu::refresh() {
  cancel_->setEnabled(timer_.isActive());
  cancel_->setText(timer_.isActive() ? tr("&Cancel the sleep timer (%1)").arg(timer_.text())
                                     : tr("&Cancel the sleep timer"));
  afterTitle_->setEnabled(!timer_.atEndOfTitle());
}
