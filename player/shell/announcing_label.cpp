#include "player/shell/announcing_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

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
  // Screen readers speak a label's new text only when told: the whole text was replaced.
  QAccessibleTextUpdateEvent changed(this, 0, before, text);
  QAccessible::updateAccessibility(&changed);
}
