#pragma once
// Where the program's windows open: the main window in the middle of the screen's
// available area, the windows it opens (Recent titles, Find stations) centred over it,
// each kept within that area. A window larger than the area (a large scale factor)
// keeps its top left corner, its title bar, inside.

#include <QPoint>
#include <QRect>

class QWidget;

// The top left corner for a window of size's rectangle centred on over, moved into
// available as far as it fits.
QPoint CentredWithin(const QRect& window, const QRect& over, const QRect& available);

// Moves window (not yet shown) to the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
// Moves window over owner's middle, within the available area of owner's screen, when
// it first shows (at the size it shows at).
void CentreOver(QWidget& window, const QWidget& owner);
