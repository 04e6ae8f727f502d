#pragma once
// The oscilloscope: a trace of 257 sample points composed off-screen and copied to
// the paint box in one block, so the picture never flickers.

#include <QImage>

#include <array>
#include <cstdint>

class TPaintBox;

// 2049 words of sample data; each holds two signed 16-bit samples, one in the low
// and one in the high half (a stereo frame: left low, right high).
using TWaveData = std::array<std::uint32_t, 2049>;

// A colour with red in the low byte, green in the next and blue in the third.
using TColor = std::uint32_t;

// Draw modes.
inline constexpr std::int32_t kScopeLines = 0;
inline constexpr std::int32_t kScopeBars = 1;
inline constexpr std::int32_t kScopeDots = 2;

// Used on the UI thread only.
class TOcilloScope {
 public:
  TOcilloScope(std::int32_t Width, std::int32_t Height);

  // Composes the trace of data with its left end at X and its zero line on row Y,
  // and copies the whole picture to target at (0, 0).
  void Draw(TPaintBox& target, const TWaveData& WaveData, std::int32_t X, std::int32_t Y);
  // Draws BkgCanvas into the background picture at (0, 0), at its own size, and
  // makes clearing use that picture when Active.
  void SetBackGround(bool Active, const QImage& BkgCanvas);

  TColor BackColor() const { return BkgColor; }
  void SetBackColor(TColor value) { BkgColor = value; }
  std::int32_t Offset() const { return ScopeOff; }
  void SetOffset(std::int32_t value) { ScopeOff = value; }
  TColor Pen() const { return PenColor; }
  void SetPen(TColor value) { PenColor = value; }
  std::int32_t Mode() const { return DrawType; }
  void SetMode(std::int32_t value) { DrawType = value; }
  std::int32_t Res() const { return DrawRes; }
  void SetRes(std::int32_t value) { DrawRes = value; }
  bool FrameClear() const { return FrmClear; }
  void SetFrameClear(bool value) { FrmClear = value; }

  // The picture as last composed.
  const QImage& Picture() const { return VisBuff; }

 private:
  // The row offset of a word: the sum of its halves scaled to ScopeOff, toward zero.
  std::int32_t ValueOf(std::uint32_t word) const;
  void Clear();
  void Plot(std::int32_t x, std::int32_t y);
  void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

  QImage VisBuff;
  QImage BackBmp;
  TColor BkgColor = 0;
  std::int32_t ScopeOff = 50;
  TColor PenColor = 0xFFFFFF;
  std::int32_t DrawType = kScopeLines;
  std::int32_t DrawRes = 1;
  bool FrmClear = true;
  bool UseBkg = false;
};

// The Qt colour of a TColor.
QRgb ToRgb(TColor color);
