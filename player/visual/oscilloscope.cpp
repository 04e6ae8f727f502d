#include "player/visual/oscilloscope.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "player/visual/scope_view.h"

namespace visual {

namespace {

constexpr int kTracePoints = 256;
constexpr std::int32_t kLargestStride = 8;  // 256 words apart 8 still lie within the 2049

std::int16_t LowHalf(std::uint32_t word) { return static_cast<std::int16_t>(word & 0xFFFF); }
std::int16_t HighHalf(std::uint32_t word) { return static_cast<std::int16_t>(word >> 16); }

}  // namespace

QRgb ToRgb(Colour colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

Oscilloscope::Oscilloscope(std::int32_t width, std::int32_t height, qreal pixelRatio)
    : pixelRatio_(pixelRatio > 0 ? pixelRatio : 1.0),
      penWidth_(std::max(1, static_cast<std::int32_t>(std::lround(pixelRatio_)))) {
  const QSize pixels(static_cast<int>(std::ceil(width * pixelRatio_)), static_cast<int>(std::ceil(height * pixelRatio_)));
  for (QImage* image : {&picture_, &background_}) {
    *image = QImage(pixels, QImage::Format_RGB32);
    image->setDevicePixelRatio(pixelRatio_);
    image->fill(ToRgb(backgroundColour_));
  }
}

std::int32_t Oscilloscope::toPixels(std::int32_t points) const {
  return static_cast<std::int32_t>(std::lround(points * pixelRatio_));
}

std::int32_t Oscilloscope::valueOf(std::uint32_t word) const {
  const double sum = static_cast<double>(LowHalf(word)) + HighHalf(word);
  return static_cast<std::int32_t>(sum / 131070.0 * scale_);
}

void Oscilloscope::clear() {
  if (useBackground_) {
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, background_);
    return;
  }
  picture_.fill(ToRgb(backgroundColour_));
}

void Oscilloscope::plot(std::int32_t x, std::int32_t y) {
  // Pixels outside the picture are cut off.
  const QRgb pen = ToRgb(penColour_);
  for (std::int32_t row = y; row < y + penWidth_; ++row) {
    if (row < 0 || row >= picture_.height()) continue;
    for (std::int32_t column = x; column < x + penWidth_; ++column) {
      if (column >= 0 && column < picture_.width()) picture_.setPixel(column, row, pen);
    }
  }
}

// A one-pixel line with both ends drawn (Bresenham), so the picture is the same on
// every platform and font or style setting.
void Oscilloscope::line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int32_t dx = std::abs(x1 - x0);
  const std::int32_t dy = -std::abs(y1 - y0);
  const std::int32_t sx = x0 < x1 ? 1 : -1;
  const std::int32_t sy = y0 < y1 ? 1 : -1;
  std::int32_t error = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const std::int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Oscilloscope::draw(ScopeView& target, const WaveData& data, std::int32_t x, std::int32_t y) {
  if (clearsEachFrame_) clear();
  // A stride outside 1..8 would read past the data or never advance.
  const std::int32_t stride = stride_ >= 1 && stride_ <= kLargestStride ? stride_ : 1;
  std::int32_t penX = x;
  std::int32_t penY = y + valueOf(data[0]);
  for (int i = 1; i <= kTracePoints; ++i) {
    const std::int32_t pointX = x + i;
    const std::int32_t pointY = y + valueOf(data[static_cast<std::size_t>(i * stride)]);
    switch (mode_) {
      case kScopeLines:
        line(toPixels(penX), toPixels(penY), toPixels(pointX), toPixels(pointY));
        break;
      case kScopeBars:
        line(toPixels(pointX), toPixels(y), toPixels(pointX), toPixels(pointY));
        break;
      case kScopeDots:
        plot(toPixels(pointX), toPixels(pointY));
        break;
      default:
        break;
    }
    penX = pointX;
    penY = pointY;
  }
  target.copyPicture(picture_);
}

void Oscilloscope::setBackground(bool active, const QImage& image) {
  useBackground_ = active;
  QPainter painter(&background_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
}

}  // namespace visual
