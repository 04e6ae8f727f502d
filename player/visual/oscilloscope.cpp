/*
 * Draws a wave trace into an in-memory picture and passes the changed part to the view. Each draw
 * erases the area of the last trace if frames are cleared, plots the new one and copies the union
 * of both areas. plot() collects that area in traced_, which the next draw relies on. Positions
 * are computed in points and turned into pixels just before drawing.
 */
#include "player/visual/oscilloscope.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "player/visual/scope_view.h"

namespace visual {

namespace {

constexpr int kTracePoints = 256;
constexpr std::int32_t kLargestStride = 8;  // 256 words apart 8 still lie within the 2049

std::int16_t LowHalf(std::uint32_t word) {
  return static_cast<std::int16_t>(word & 0xFFFF);
}
std::int16_t HighHalf(std::uint32_t word) {
  return static_cast<std::int16_t>(word >> 16);
}

}  // namespace

QRgb ToRgb(Colour colour) {
  return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Oscilloscope::Oscilloscope(std::int32_t width, std::int32_t height, qreal pixelRatio)
    : pixelRatio_(pixelRatio > 0 ? pixelRatio : 1.0),
      penWidth_(std::max(1, static_cast<std::int32_t>(std::lround(pixelRatio_)))) {
  const QSize pixels(static_cast<int>(std::ceil(width * pixelRatio_)),
                     static_cast<int>(std::ceil(height * pixelRatio_)));
  // Both images need the same size and format, because clear() copies rows of one straight into
  // the other.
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
  // Dividing as double keeps the fraction until the final cast, which cuts toward zero. With
  // scale_ 50, two halves of 32767 give 24.9996 and so 24; two of -32768 give -25. Positive values
  // lie below the zero line, as rows count downward.
  return static_cast<std::int32_t>(sum / 131070.0 * scale_);
}

void Oscilloscope::clear(const QRect& area) {
  const QRect rows = area & picture_.rect();
  if (rows.isEmpty()) return;
  const std::size_t bytes = static_cast<std::size_t>(rows.width()) * sizeof(QRgb);
  const QRgb colour = ToRgb(backgroundColour_);
  // QRect::bottom() is the last row inside the area, hence the <=.
  for (int y = rows.top(); y <= rows.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y)) + rows.left();
    if (useBackground_) {
      std::memcpy(line, reinterpret_cast<const QRgb*>(background_.constScanLine(y)) + rows.left(), bytes);
    } else {
      std::fill_n(line, rows.width(), colour);
    }
  }
}

void Oscilloscope::plot(std::int32_t x, std::int32_t y) {
  // Pixels outside the picture are cut off.
  const QRect square = QRect(x, y, penWidth_, penWidth_) & picture_.rect();
  if (square.isEmpty()) return;
  const QRgb pen = ToRgb(penColour_);
  for (int row = square.top(); row <= square.bottom(); ++row) {
    std::fill_n(reinterpret_cast<QRgb*>(picture_.scanLine(row)) + square.left(), square.width(), pen);
  }
  // Only the clipped part is added, and pixels drawn without being added here would survive the
  // next partial clear.
  traced_ |= square;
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
    // Taken once, so that both tests see the same error. From (0,0) to (3,1) the error starts at 2
    // and the points are (0,0), (1,0), (2,1), (3,1).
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
  // Only the last trace differs from a cleared picture, unless the background changed
  // or traces piled up since the picture was last cleared whole.
  QRect changed;
  if (clearsEachFrame_) {
    changed = clearsWhole_ ? picture_.rect() : traced_;
    clear(changed);
    clearsWhole_ = false;
  }
  // Reset only after clear() has used the old area; plot() then gathers the new one.
  traced_ = QRect();
  // A stride outside 1..8 would read past the data or never advance.
  const std::int32_t stride = stride_ >= 1 && stride_ <= kLargestStride ? stride_ : 1;
  std::int32_t penX = x;
  // The first sample only starts the line in line mode. Bars and dots begin with the next sample,
  // at x + 1.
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
  // The erased area has to be copied too, or the old trace would stay on view.
  target.copyPicture(picture_, changed | traced_);
}

void Oscilloscope::setBackground(bool active, const QImage& image) {
  useBackground_ = active;
  // The new background may differ anywhere, so clearing just the last trace would leave old pixels
  // around it.
  clearsWhole_ = true;
  QPainter painter(&background_);
  // Source mode replaces pixels instead of blending them with the earlier background. Parts the
  // image does not cover keep what they had.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
}

}  // namespace visual
