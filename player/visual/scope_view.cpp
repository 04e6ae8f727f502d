#include "player/visual/scope_view.h"

#include <QPainter>

#include <cstring>

namespace visual {

void ScopeView::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void ScopeView::copyPicture(const QImage& picture) {
  if (picture_.size() != picture.size() || picture_.format() != picture.format() ||
      picture_.devicePixelRatio() != picture.devicePixelRatio()) {
    picture_ = picture.copy();
  } else {
    for (int y = 0; y < picture.height(); ++y) {
      std::memcpy(picture_.scanLine(y), picture.constScanLine(y), static_cast<std::size_t>(picture.bytesPerLine()));
    }
  }
  update();
}

void ScopeView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // The picture carries its pixel ratio: it covers the view's points one to one.
  painter.drawImage(0, 0, picture_);
}

}  // namespace visual
