#include "player/shell/pictures.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "player/shell/contrast.h"

namespace {

// A new QPixmap holds undefined pixels, so without the fill the area around the shapes could show
// garbage.
QPixmap Transparent(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A picture's rim: its dark colour on a light backdrop, its light one on a dark backdrop.
QColor Rim(Backdrop backdrop, QColor dark, QColor light) {
  return backdrop == Backdrop::Dark ? light : dark;
}

}  // namespace

Backdrop BackdropOf(const QColor& colour) {
  return IsDark(colour) ? Backdrop::Dark : Backdrop::Light;
}

QPixmap PlayPicture(int size, Backdrop backdrop) {
  QPixmap pixmap = Transparent(size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPainterPath triangle;
  triangle.moveTo(0.25 * s, 0.15 * s);
  triangle.lineTo(0.85 * s, 0.5 * s);
  triangle.lineTo(0.25 * s, 0.85 * s);
  triangle.closeSubpath();
  painter.setPen(QPen(Rim(backdrop, QColor(0x1B, 0x7A, 0x2E), QColor(0x8F, 0xE3, 0xA1)), s / 16.0));
  painter.setBrush(QColor(0x2E, 0xB8, 0x4B));
  painter.drawPath(triangle);
  return pixmap;
}

QPixmap StopPicture(int size, Backdrop backdrop) {
  QPixmap pixmap = Transparent(size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  painter.setPen(QPen(Rim(backdrop, QColor(0x8E, 0x1B, 0x1B), QColor(0xFF, 0xC8, 0xC8)), s / 16.0));
  painter.setBrush(QColor(0xD6, 0x3A, 0x3A));
  painter.drawRoundedRect(QRectF(0.2 * s, 0.2 * s, 0.6 * s, 0.6 * s), s / 16.0, s / 16.0);
  return pixmap;
}

QPixmap RadioPicture(int size, Backdrop) {
  QPixmap pixmap = Transparent(size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // A blue disc with a white transmitter dot and two waves on each side.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x24, 0x5F, 0xC9));
  painter.drawEllipse(QRectF(0.02 * s, 0.02 * s, 0.96 * s, 0.96 * s));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.1 * s, 0.1 * s);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, std::max(1.0, s / 14.0), Qt::SolidLine, Qt::RoundCap));
  for (const qreal r : {0.22, 0.36}) {
    const QRectF arc(0.5 * s - r * s, 0.5 * s - r * s, 2 * r * s, 2 * r * s);
    painter.drawArc(arc, -40 * 16, 80 * 16);
    painter.drawArc(arc, 140 * 16, 80 * 16);
  }
  return pixmap;
}

QIcon IconOf(QPixmap (*picture)(int size, Backdrop backdrop), int size, Backdrop backdrop) {
  // Each size as its own drawing: a screen of high density takes the larger ones
  // instead of a small picture blown up.
  QIcon icon;
  for (const int scale : {1, 2, 3, 4}) icon.addPixmap(picture(size * scale, backdrop));
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(RadioPicture(size));
  return icon;
}
