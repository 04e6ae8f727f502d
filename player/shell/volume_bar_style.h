#pragma once
// How the volume bar is drawn: as the Fusion style draws a scroll bar, whatever style the
// desktop gives the rest of the window. The bar is a level, and it has to show one:
// styles that draw scroll bars as a slim pill with no groove and no arrows (Adwaita's,
// among others) leave nothing to read the level against. On a light palette it is
// Fusion's bar as it is. On a dark one Fusion takes the handle's outline from the
// window's colour made darker, which melts into a dark groove (in a high-contrast
// palette, black on black): there the outline is drawn again in a colour of the
// palette that stands out from the groove.

#include <QProxyStyle>

class QScrollBar;

// Used on the UI thread only, like every style.
class VolumeBarStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // The least contrast of the handle's outline against the groove, as for text: the
  // handle is all the bar says.
  static constexpr double kOutlineContrast = 4.5;

  VolumeBarStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// Draws bar with a VolumeBarStyle owned by owner, which must outlive the bar's painting:
// a parent of the bar made before it, or the bar's window when the style is made after
// the bar (Qt deletes children in the order they were made).
void UseVolumeBarStyle(QScrollBar& bar, QObject& owner);
