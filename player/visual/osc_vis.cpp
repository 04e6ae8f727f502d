/*
 * Draws a waveform into an off-screen image and hands the finished image to a paint box. Draw()
 * clears the image if asked, turns each word it samples into a row through ValueOf(), and sets
 * pixels through Line() or Plot(), so the clipping in Plot() covers every trace pixel. Colours,
 * mode and stride are only stored when set and take effect at the next Draw().
 */
#include "player/visual/osc_vis.h"

#include <QPainter>

#include <cstdlib>

#include "player/shell/controls.h"

namespace {

constexpr int kTracePoints = 256;
constexpr std::int32_t kLargestStride = 8;  // 256 words apart 8 still lie within the 2049

std::int16_t LowHalf(std::uint32_t word) { return static_cast<std::int16_t>(word & 0xFFFF); }
std::int16_t HighHalf(std::uint32_t word) { return static_cast<std::int16_t>(word >> 16); }

}  // namespace

// TColor 0x0000FF is red and becomes qRgb(255, 0, 0).
QRgb ToRgb(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TOcilloScope::TOcilloScope(std::int32_t Width, std::int32_t Height)
    : VisBuff(Width, Height, QImage::Format_RGB32), BackBmp(Width, Height, QImage::Format_RGB32) {
  // A new QImage holds undefined pixels until it is filled.
  VisBuff.fill(ToRgb(BkgColor));
  BackBmp.fill(ToRgb(BkgColor));
}

std::int32_t TOcilloScope::ValueOf(std::uint32_t word) const {
  // Two halves of 32767 sum to 65534, which at a ScopeOff of 50 gives just under 25 and is cut to
  // 24 rows.
  const double sum = static_cast<double>(LowHalf(word)) + HighHalf(word);
  return static_cast<std::int32_t>(sum / 131070.0 * ScopeOff);
}

void TOcilloScope::Clear() {
  if (UseBkg) {
    QPainter painter(&VisBuff);
    // Source mode replaces the old pixels instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, BackBmp);
    return;
  }
  VisBuff.fill(ToRgb(BkgColor));
}

void TOcilloScope::Plot(std::int32_t x, std::int32_t y) {
  // Points outside the picture are cut off.
  if (x < 0 || y < 0 || x >= VisBuff.width() || y >= VisBuff.height()) return;
  VisBuff.setPixel(x, y, ToRgb(PenColor));
}

// A one-pixel line with both ends drawn (Bresenham), so the picture is the same on
// every platform and font or style setting.
void TOcilloScope::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int32_t dx = std::abs(x1 - x0);
  const std::int32_t dy = -std::abs(y1 - y0);
  const std::int32_t sx = x0 < x1 ? 1 : -1;
  const std::int32_t sy = y0 < y1 ? 1 : -1;
  // From (0, 0) to (2, 1) the error starts at 1 and the pixels are (0, 0), (1, 1) and (2, 1).
  std::int32_t error = dx + dy;
  for (;;) {
    Plot(x0, y0);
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

void TOcilloScope::Draw(TPaintBox& target, const TWaveData& WaveData, std::int32_t X, std::int32_t Y) {
  if (FrmClear) Clear();
  // A stride outside 1..8 would read past the data or never advance.
  const std::int32_t stride = DrawRes >= 1 && DrawRes <= kLargestStride ? DrawRes : 1;
  std::int32_t penX = X;
  std::int32_t penY = Y + ValueOf(WaveData[0]);
  for (int i = 1; i <= kTracePoints; ++i) {
    const std::int32_t x = X + i;
    // At stride 8 the last point reads word 2048, the final one of the array.
    const std::int32_t y = Y + ValueOf(WaveData[static_cast<std::size_t>(i * stride)]);
    switch (DrawType) {
      case kScopeLines:
        Line(penX, penY, x, y);
        break;
      case kScopeBars:
        Line(x, Y, x, y);
        break;
      case kScopeDots:
        Plot(x, y);
        break;
      default:
        break;
    }
    penX = x;
    penY = y;
  }
  target.CopyPicture(VisBuff);
}

void TOcilloScope::SetBackGround(bool Active, const QImage& BkgCanvas) {
  UseBkg = Active;
  QPainter painter(&BackBmp);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // A canvas smaller than the background leaves the earlier pixels around it.
  painter.drawImage(0, 0, BkgCanvas);
}
