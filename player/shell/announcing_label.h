#pragma once
// A label whose text assistive technology reads and hears change.

#include <QLabel>

// A label of the "Currently playing" frame. Its accessible name says what it shows
// ("Title"), its text reaches a screen reader through AT-SPI's text interface, and
// every new text is announced as it is set.
class AnnouncingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AnnouncingLabel(QWidget* parent);

 public slots:
  // Hides QLabel::setText so that every change reaches assistive technology.
  void setText(const QString& text);
};
