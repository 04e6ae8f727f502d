#include "player/shell/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Start first: where both ends cannot be inside, the start is.
int Within(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The size the window will show at: its layout may grow it to hold what it holds.
QRect SizedFrame(QWidget& window) {
  window.ensurePolished();
  if (QLayout* layout = window.layout()) layout->activate();
  return window.frameGeometry();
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
  window.move(CentredWithin(SizedFrame(window), available, available));
}

namespace {

// Centres its window over the owner when the window first shows, sized as it shows then.
class CentreAtFirstShow : public QObject {
 public:
  CentreAtFirstShow(QWidget& window, const QWidget& owner) : QObject(&window), window_(window), owner_(&owner) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      if (owner_ != nullptr) {
        window_.move(CentredWithin(SizedFrame(window_), owner_->frameGeometry(), AvailableAround(*owner_)));
      }
      window_.removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  QPointer<const QWidget> owner_;
};

}  // namespace

void CentreOver(QWidget& window, const QWidget& owner) {
  new CentreAtFirstShow(window, owner);
}
