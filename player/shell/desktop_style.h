#pragma once
// The desktop's own style for the whole program, with one habit left out where the
// palette is dark. Fusion, like the classic styles, etches a disabled text: it draws the
// text once more, a pixel down and to the right, in the palette's light colour. On a light
// palette that is a faint engraving. On a dark one the copy is lighter than the text
// itself, so that a disabled menu entry looks bolder than those a user can choose (in a
// high-contrast palette, white under grey).

#include <QProxyStyle>

// Used on the UI thread only, like every style.
class DesktopStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Over the style of that name (QStyleFactory's keys).
  explicit DesktopStyle(const QString& key);

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Puts the application's style, whichever the desktop chose, under a DesktopStyle.
void UseDesktopStyle();
