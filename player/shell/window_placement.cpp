#include "player/shell/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Start first: where both ends cannot be inside, the start is.
int Within(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QRect AvailableAround(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect() : screen->availableGeometry();
}

}  // namespace

QPoint CentredWithin(const QRect& window, const QRect& over, const QRect& available) {
  const QPoint centred = over.center() - QRect(QPoint(0, 0), window.size()).center();
  if (available.isEmpty()) return centred;
  return {Within(centred.x(), window.width(), available.left(), available.width()),
          Within(centred.y(), window.height(), available.top(), available.height())};
}

void CentreOnScreen(QWidget& window) {
  const QRect available = AvailableAround(window);
  if (available.isEmpty()) return;
  window.move(CentredWithin(window.frameGeometry(), available, available));
}

void CentreOver(QWidget& window, const QWidget& owner) {
  window.move(CentredWithin(window.frameGeometry(), owner.frameGeometry(), AvailableAround(owner)));
}
