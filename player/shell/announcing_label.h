#pragma once
// A label whose text assistive technology reads and hears change.

#include <QLabel>

// A label of the "Currently playing" frame. Its accessible name says what it shows
// ("Title"), its text reaches a screen reader through AT-SPI's text interface, and
// every new text is announced as it is set.
//
// With a line limit it shows no more lines than that, so that a long text never runs
// into the label below it: the last line ends in an ellipsis, and the whole text is the
// tooltip and the accessible description (text() stays the whole text).
class AnnouncingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AnnouncingLabel(QWidget* parent);

  // Shows at most lines lines; the accessible description set before is the one kept
  // while the whole text shows.
  void setLineLimit(int lines);
  // The text as shown: the whole text, or its lines up to the limit with an ellipsis.
  const QString& shownText() const { return shown_; }
  bool isElided() const { return shown_ != text(); }

 public slots:
  // Hides QLabel::setText so that every change reaches assistive technology.
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fitText();

  int lineLimit_ = 0;
  QString description_;
  QString shown_;
};
