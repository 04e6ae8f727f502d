#include "player/shell/tray_icon.h"

#include <QSystemTrayIcon>

TJvTrayIcon::TJvTrayIcon(const QIcon& icon, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) {
      emit DblClick();
    } else if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick ||
               reason == QSystemTrayIcon::Context) {
      emit Click();
    }
  });
}

void TJvTrayIcon::SetActive(bool active) {
  active_ = active;
  icon_->setVisible(active);
}

void TJvTrayIcon::SetHint(const QString& hint) {
  hint_ = hint;
  icon_->setToolTip(hint);
}

void TJvTrayIcon::BalloonHint(const QString& title, const QString& text, int timeoutMs) {
  if (!active_) return;
  icon_->showMessage(title, text, QSystemTrayIcon::NoIcon, timeoutMs);
  emit BalloonShown(title, text);
}

namespace {
// UI thread only.
std::optional<bool> areaAvailableForTests;
}  // namespace

bool TJvTrayIcon::AreaAvailable() {
  return areaAvailableForTests.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void TJvTrayIcon::SetAreaAvailableForTests(std::optional<bool> available) { areaAvailableForTests = available; }
