#pragma once
// How well one colour reads against another, by the measure of the Web Content
// Accessibility Guidelines: the ratio of the lighter colour's relative luminance to the
// darker's, each plus 0.05, from 1 (the same) to 21 (black and white). Text wants 4.5,
// the edges of a control or a picture 3.

#include <QColor>

// The relative luminance of colour, 0 (black) to 1 (white); alpha is ignored.
double RelativeLuminance(const QColor& colour);

double ContrastRatio(const QColor& a, const QColor& b);

// True when white reads better than black on background: a dark palette's windows,
// buttons and bases.
bool IsDark(const QColor& background);

// The colour nearest to background on the way from background to toward that reaches
// ratio against it; toward itself when nothing before it does.
QColor LegibleOn(const QColor& background, const QColor& toward, double ratio);
