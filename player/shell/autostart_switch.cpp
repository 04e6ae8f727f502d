/*
 * Ties a checkable menu action to the autostart entry on disk. A click writes or removes the
 * entry, and the check is then set from a fresh read, so the file and not the click decides what
 * is shown.
 */
#include "player/shell/autostart_switch.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <optional>
#include <utility>

#include "player/shell/desktop_services.h"

AutostartSwitch::AutostartSwitch(AutostartEntry entry, QString program, DesktopServices& desktop, QWidget& window)
    : QObject(&window), entry_(std::move(entry)), program_(std::move(program)), desktop_(desktop), window_(window) {
  action_ = new QAction(tr("Start &with the desktop"), this);
  action_->setObjectName(QStringLiteral("startWithDesktopAction"));
  action_->setCheckable(true);
  action_->setToolTip(tr("Starts Quillon in the notification area when you log in"));
  // Only the user's click writes: a check set from the file changes nothing.
  connect(action_, &QAction::triggered, this, &AutostartSwitch::set);
  refresh();
}

void AutostartSwitch::followIn(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, &AutostartSwitch::refresh);
}

void AutostartSwitch::refresh() {
  action_->setChecked(entry_.read().startsWithDesktop);
}

void AutostartSwitch::set(bool on) {
  const std::optional<QString> failure = on ? entry_.write(program_) : entry_.remove();
  // Before the box: the click has already flipped the check, and this puts it back to what the
  // file says while a failure is being told.
  refresh();
  if (!failure) return;
  // A hidden or minimized window cannot carry a modal box, so the box then stands on its own.
  QWidget* owner = window_.isVisible() && !window_.isMinimized() ? &window_ : nullptr;
  desktop_.showMessage(owner, {QString::fromLatin1(kProgramTitle), *failure, Message::Icon::Error});
}
