#pragma once
// The oscilloscope: a trace of 257 sample points composed off-screen and copied to
// its view in one block, so the picture never flickers. Each frame clears and copies
// only the pixels that can have changed: those under the last trace and the new one. On a screen of high density
// the picture has the screen's own pixels (pixelRatio of them to a point of the
// window), so that the trace stays sharp; positions and sizes are given in points.

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>

namespace visual {

class ScopeView;

// 2049 words of sample data; each holds two signed 16-bit samples, one in the low
// and one in the high half (a stereo frame: left low, right high).
using WaveData = std::array<std::uint32_t, 2049>;

// A colour with red in the low byte, green in the next and blue in the third.
using Colour = std::uint32_t;

// How the trace is drawn; any other mode draws nothing.
inline constexpr std::int32_t kScopeLines = 0;
inline constexpr std::int32_t kScopeBars = 1;
inline constexpr std::int32_t kScopeDots = 2;

// Used on the UI thread only.
class Oscilloscope {
 public:
  Oscilloscope(std::int32_t width, std::int32_t height, qreal pixelRatio = 1.0);

  // Composes the trace of data with its left end at x and its zero line on row y,
  // and copies what changed in the picture to target, at the same place.
  void draw(ScopeView& target, const WaveData& data, std::int32_t x, std::int32_t y);
  // Draws image into the background picture at (0, 0), at its own size, and makes
  // clearing use that picture when active.
  void setBackground(bool active, const QImage& image);

  Colour backgroundColour() const { return backgroundColour_; }
  void setBackgroundColour(Colour value) {
    backgroundColour_ = value;
    clearsWhole_ = true;
  }
  // The amplitude scale in pixels.
  std::int32_t scale() const { return scale_; }
  void setScale(std::int32_t value) { scale_ = value; }
  Colour penColour() const { return penColour_; }
  void setPenColour(Colour value) { penColour_ = value; }
  std::int32_t mode() const { return mode_; }
  void setMode(std::int32_t value) { mode_ = value; }
  // The step between the words used, 1..8.
  std::int32_t stride() const { return stride_; }
  void setStride(std::int32_t value) { stride_ = value; }
  // Clear the picture before each trace; without it traces pile up.
  bool clearsEachFrame() const { return clearsEachFrame_; }
  void setClearsEachFrame(bool value) {
    clearsEachFrame_ = value;
    clearsWhole_ = true;
  }

  // The picture as last composed, in the screen's pixels.
  const QImage& picture() const { return picture_; }
  qreal pixelRatio() const { return pixelRatio_; }

 private:
  // The row offset of a word: the sum of its halves scaled to scale_, toward zero.
  std::int32_t valueOf(std::uint32_t word) const;
  // Clears the pixels of area (the picture's pixels) to the background.
  void clear(const QRect& area);
  // A point of the window at x, y as the screen's pixels.
  std::int32_t toPixels(std::int32_t points) const;
  // These take the screen's pixels.
  void plot(std::int32_t x, std::int32_t y);
  void line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

  qreal pixelRatio_;
  // The side of the square of pixels that one point of the trace covers.
  std::int32_t penWidth_;

  QImage picture_;
  QImage background_;
  Colour backgroundColour_ = 0;
  std::int32_t scale_ = 50;
  Colour penColour_ = 0xFFFFFF;
  std::int32_t mode_ = kScopeLines;
  std::int32_t stride_ = 1;
  bool clearsEachFrame_ = true;
  bool useBackground_ = false;
  // The next clear clears the whole picture: the background changed, or traces piled up.
  bool clearsWhole_ = true;
  // The pixels the last trace drew on, a bounding box; empty before the first.
  QRect traced_;
};

// The Qt colour of a Colour.
QRgb ToRgb(Colour colour);

}  // namespace visual
