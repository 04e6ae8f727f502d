#include "player/shell/desktop_style.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

#include "player/shell/contrast.h"

DesktopStyle::DesktopStyle(const QString& key) : QProxyStyle(key) {}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == SH_EtchDisabledText) {
    const QPalette palette = option != nullptr   ? option->palette
                             : widget != nullptr ? widget->palette()
                                                 : QApplication::palette();
    if (IsDark(palette.color(QPalette::Window))) return 0;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseDesktopStyle() {
  // A new instance by name: the proxy would take over the style it is given, and the
  // application still owns the one it has.
  QApplication::setStyle(new DesktopStyle(QApplication::style()->name()));
}
