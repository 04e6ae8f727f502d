#pragma once
// The few control kinds of the main window that Qt does not offer as they are.

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include <vector>

// A label that sizes itself to its text whenever the text is set through it.
class TAutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Hides QLabel::setText so that every caption change resizes the label.
  void setText(const QString& text);
};

// A drop-down list that cannot be edited. A key typed into it opens the list and
// moves within it, so the selection changes only when the user picks an entry.
class TComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A single-selection list box with a fixed item height. Click is raised by a mouse
// click on an item and by a change of the selection from the keyboard, never by a
// selection made in code.
class TListBox : public QListWidget {
  Q_OBJECT

 public:
  TListBox(int itemHeight, QWidget* parent);

  // The selected item's index, -1 when nothing is selected.
  int ItemIndex() const;
  // Selects the item and scrolls it into view; -1 clears the selection.
  void SetItemIndex(int index);

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A paint box: shows the last picture given to it and paints nothing else, so the
// window's background shows until the first picture.
class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  void SetPicture(const QImage& picture);
  // Copies picture's pixels into the one kept, reusing its memory when the size
  // matches, and repaints.
  void CopyPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// A list of equally sized images, addressed by index.
class TImageList : public QObject {
  Q_OBJECT

 public:
  TImageList(int width, int height, QObject* parent);

  void Add(const QPixmap& image);
  int Count() const { return static_cast<int>(images_.size()); }
  QPixmap GetBitmap(int index) const;
  QIcon GetIcon(int index) const;
  QSize ImageSize() const { return size_; }

 private:
  QSize size_;
  std::vector<QPixmap> images_;
};
