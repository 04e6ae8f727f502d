/*
 * Small Qt subclasses that adapt sizing, key handling, selection signals and painting. The list
 * box reads its index from the selection and reports user choices through Click. The paint box
 * only stores a picture and schedules a repaint; drawing follows in paintEvent.
 */
#include "player/shell/controls.h"

#include <cstring>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

void TAutoSizeLabel::setText(const QString& text) {
  QLabel::setText(text);
  adjustSize();
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Arrows, Enter and Tab carry no printable text and keep the base handling; "b" opens the list
  // and searches there.
  if (text.isEmpty() || !text.at(0).isPrint()) {
    QComboBox::keyPressEvent(event);
    return;
  }
  showPopup();
  view()->keyboardSearch(text);
}

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

}  // namespace

TListBox::TListBox(int itemHeight, QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  // The view does not own its delegate, so the parent frees it.
  setItemDelegate(new FixedHeightDelegate(itemHeight, this));
  connect(this, &QListWidget::clicked, this, &TListBox::Click);
}

int TListBox::ItemIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    // This leaves the current row in place, so ItemIndex asks the selection, not currentRow.
    clearSelection();
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  const int before = ItemIndex();
  QListWidget::keyPressEvent(event);
  // Down from row 2 to 3 raises Click; Down on the last row changes nothing and stays silent.
  if (ItemIndex() != before) emit Click();
}

void TPaintBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TPaintBox::CopyPicture(const QImage& picture) {
  // Rows are copied as raw bytes, so the format must match too. A still null picture_ takes a deep
  // copy.
  if (picture_.size() != picture.size() || picture_.format() != picture.format()) {
    picture_ = picture.copy();
  } else {
    for (int y = 0; y < picture.height(); ++y) {
      std::memcpy(picture_.scanLine(y), picture.constScanLine(y), static_cast<std::size_t>(picture.bytesPerLine()));
    }
  }
  update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

TImageList::TImageList(int width, int height, QObject* parent) : QObject(parent), size_(width, height) {}

// Aspect ratio is not kept: 32x16 put into a 16x16 list is squeezed.
void TImageList::Add(const QPixmap& image) { images_.push_back(image.scaled(size_)); }

QPixmap TImageList::GetBitmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  return images_[static_cast<std::size_t>(index)];
}

QIcon TImageList::GetIcon(int index) const { return QIcon(GetBitmap(index)); }
