#include "player/shell/announcing_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

// Qt's own label interface gives up the label's text once the label has a name of its
// own; this one keeps both: the name says what the label is, the text what it shows.
class AnnouncingLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AnnouncingLabelAccessible(AnnouncingLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return shown();
    return QAccessibleWidget::text(kind);
  }

  // Read only, no caret: nothing to select or move.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}

  QString text(int startOffset, int endOffset) const override {
    const QString all = shown();
    if (endOffset < 0 || endOffset > all.size()) endOffset = all.size();
    if (startOffset < 0 || startOffset >= endOffset) return {};
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(shown().size()); }

  // The label wraps its text; a screen magnifier gets the whole label as the place of
  // any character, which is where it shows.
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
  if (className != QLatin1String(AnnouncingLabel::staticMetaObject.className())) return nullptr;
  return new AnnouncingLabelAccessible(static_cast<AnnouncingLabel*>(object));
}

}  // namespace

AnnouncingLabel::AnnouncingLabel(QWidget* parent) : QLabel(parent) {
  // Once per program: the factory serves every label of this kind.
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleFor);
    return true;
  }();
  (void)installed;
}

void AnnouncingLabel::setText(const QString& text) {
  if (text == QLabel::text()) return;
  const QString before = QLabel::text();
  QLabel::setText(text);
  fitText();
  // Screen readers speak a label's new text only when told: the whole text was replaced.
  QAccessibleTextUpdateEvent changed(this, 0, before, text);
  QAccessible::updateAccessibility(&changed);
}

void AnnouncingLabel::setLineLimit(int lines) {
  lineLimit_ = lines;
  description_ = accessibleDescription();
  fitText();
}

void AnnouncingLabel::fitText() {
  const QString whole = text();
  shown_ = whole;
  if (lineLimit_ > 0 && !whole.isEmpty()) {
    const int width = contentsRect().width();
    const QFontMetrics metrics(font());
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (static_cast<int>(lines.size()) + 1 == lineLimit_) {
        // The last line's room: the rest of the text, cut with an ellipsis where it is longer.
        const QString rest = whole.mid(line.textStart()).simplified();
        const QString fitted = metrics.elidedText(rest, Qt::ElideRight, width);
        cut = fitted != rest;
        lines.push_back(fitted);
        break;
      }
      lines.push_back(whole.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // A text that fits shows as the label itself lays it out.
    if (cut) shown_ = lines.join(QLatin1Char('\n'));
  }
  setToolTip(isElided() ? whole : QString());
  if (lineLimit_ > 0) setAccessibleDescription(isElided() ? whole : description_);
  update();
}

void AnnouncingLabel::paintEvent(QPaintEvent* event) {
  if (!isElided()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), shown_,
                        foregroundRole());
}

void AnnouncingLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fitText();
}

void AnnouncingLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitText();
}
