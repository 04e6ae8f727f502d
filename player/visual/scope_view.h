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
  // Copies the pixels of picture in changed (the picture's own pixels) into the one
  // kept, and repaints them; all of it when the size or form differs.
  void copyPicture(const QImage& picture, const QRect& changed);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void coverWithPicture();

  QImage picture_;
};

}  // namespace visual
