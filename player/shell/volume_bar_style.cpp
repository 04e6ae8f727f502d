/*
 * Lets Fusion paint the whole control first, then strokes a fresh outline over a scroll bar's
 * handle when the groove is dark. A helper gives this style to a single bar.
 */
#include "player/shell/volume_bar_style.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include "player/shell/contrast.h"

// The proxy takes ownership of this Fusion instance; with no base style given it would follow the
// application's style.
VolumeBarStyle::VolumeBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void VolumeBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider)) return;
  // Fusion fills the groove with a shade of the button colour.
  const QColor groove = option->palette.color(QPalette::Button);
  if (!IsDark(groove)) return;
  const QRect handle = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
  if (handle.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(LegibleOn(groove, option->palette.color(QPalette::ButtonText), kOutlineContrast));
  // A one-pixel pen paints one pixel beyond the rectangle's width and height, so a 10 by 20 handle
  // is passed as 9 by 19 to keep the outline inside it.
  painter->drawRect(handle.adjusted(0, 0, -1, -1));
  painter->restore();
}

void UseVolumeBarStyle(QScrollBar& bar, QObject& owner) {
  auto* style = new VolumeBarStyle;
  // QWidget::setStyle does not take ownership, so the parent is what deletes the style.
  style->setParent(&owner);
  bar.setStyle(style);
}
