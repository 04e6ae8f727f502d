#include "player/visual/scope_view.h"

#include <QPainter>

#include <cstring>

namespace visual {

void ScopeView::setPicture(const QImage& picture) {
  picture_ = picture;
  coverWithPicture();
  update();
}

void ScopeView::coverWithPicture() {
  // A picture that covers the whole view hides what lies beneath it: Qt then paints
  // only the picture at each frame, not the window's background under it first.
  const QSizeF covered = picture_.deviceIndependentSize();
  setAttribute(Qt::WA_OpaquePaintEvent, covered.width() >= width() && covered.height() >= height());
}

void ScopeView::copyPicture(const QImage& picture, const QRect& changed) {
  if (picture_.size() != picture.size() || picture_.format() != picture.format() ||
      picture_.devicePixelRatio() != picture.devicePixelRatio() || picture.depth() != 32) {
    picture_ = picture.copy();
    coverWithPicture();
    update();
    return;
  }
  const QRect area = changed & picture.rect();
  if (area.isEmpty()) return;
  const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memcpy(reinterpret_cast<QRgb*>(picture_.scanLine(y)) + area.left(),
                reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + area.left(), bytes);
  }
  // Painted at once, from the render tick: a posted update would take the event loop
  // round once more each frame. The picture's pixels as the view's points, whole
  // points around them.
  const qreal ratio = picture.devicePixelRatio();
  repaint(QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio).toAlignedRect());
}

void ScopeView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  coverWithPicture();
}

void ScopeView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // The picture carries its pixel ratio: it covers the view's points one to one.
  painter.drawImage(0, 0, picture_);
}

}  // namespace visual
