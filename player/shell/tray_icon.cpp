/*
 * Wraps one QSystemTrayIcon, passing calls down to it and reducing its activation reasons to two
 * signals. The active flag and the hint are kept here as well, so they can be read back without
 * asking the icon.
 */
#include "player/shell/tray_icon.h"

#include <QSystemTrayIcon>

TrayIcon::TrayIcon(const QIcon& icon, QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Other reasons, such as the right click that opens the context menu, emit nothing.
    if (reason == QSystemTrayIcon::DoubleClick) {
      emit doubleClicked();
    } else if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick) {
      emit clicked();
    }
  });
}

void TrayIcon::setActive(bool active) {
  active_ = active;
  icon_->setVisible(active);
}

void TrayIcon::setMenu(QMenu* menu) {
  icon_->setContextMenu(menu);
}

QMenu* TrayIcon::menu() const {
  return icon_->contextMenu();
}

void TrayIcon::setHint(const QString& hint) {
  hint_ = hint;
  icon_->setToolTip(hint);
}

void TrayIcon::showBalloon(const QString& title, const QString& text, int timeoutMs) {
  if (!active_) return;
  icon_->showMessage(title, text, QSystemTrayIcon::NoIcon, timeoutMs);
  emit balloonShown(title, text);
}
