#pragma once
// Where the oscilloscope's picture is shown: the widget paints the last picture given
// to it and nothing else, so the window's background shows until the first one.

#include <QImage>
#include <QWidget>

namespace visual {

class ScopeView : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  void setPicture(const QImage& picture);
  // Copies picture's pixels into the one kept, reusing its memory when the size
  // matches, and repaints.
  void copyPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace visual
