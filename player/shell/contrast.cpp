/*
 * Builds from sRGB channels up to luminance, from two luminances to a contrast ratio, and from
 * that ratio to two choices: whether a background counts as dark, and the faintest blend that
 * still stands out from it.
 */
#include "player/shell/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve for a channel from 0 to 1; the darkest values lie on its straight part.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
  // The two ratios meet at a luminance of about 0.18, well below the middle.
  return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor LegibleOn(const QColor& background, const QColor& toward, double ratio) {
  // Twenty steps are finer than the eye tells apart on a one-pixel edge.
  constexpr int kSteps = 20;
  // From white toward black at ratio 3, step 8 (grey 153) reaches about 2.85 and step 9 (grey 140)
  // about 3.36, so grey 140 is returned.
  for (int step = 1; step < kSteps; ++step) {
    const QColor candidate = Mixed(background, toward, static_cast<double>(step) / kSteps);
    if (ContrastRatio(candidate, background) >= ratio) return candidate;
  }
  return toward;
}
