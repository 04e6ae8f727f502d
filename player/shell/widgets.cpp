/*
 * Adapts Qt's label, combo box and list view to the main window, and shrinks fonts to fit a width.
 * The station list raises its signals from the click connection and the key handler alone, so
 * selectRow stays silent. Its selection lives in Qt's selection model, so nothing can be selected
 * before a model is set.
 */
#include "player/shell/widgets.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyledItemDelegate>

void AutoSizeLabel::setText(const QString& text) {
  QLabel::setText(text);
  adjustSize();
}

void DeviceBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Arrow keys, Enter and the like carry no printable text and keep their usual effect.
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

StationListView::StationListView(int rowHeight, QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row has the same height, so the view never measures the rows it does not show.
  setUniformItemSizes(true);
  setItemDelegate(new FixedHeightDelegate(rowHeight, this));
  connect(this, &QListView::clicked, this, &StationListView::chosen);
}

int StationListView::rowCount() const { return model() == nullptr ? 0 : model()->rowCount(); }

int StationListView::selectedRow() const {
  if (selectionModel() == nullptr) return -1;
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void StationListView::selectRow(int row) {
  // Without a model rowCount() is 0, so model() is not reached below.
  if (row < 0 || row >= rowCount()) {
    clearSelection();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void StationListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit playRequested();
    return;
  }
  // A key that moves nothing, such as Up on the first row, must not raise chosen.
  const int before = selectedRow();
  QListView::keyPressEvent(event);
  if (selectedRow() != before) emit chosen();
}

QFont FontThatFits(const QFont& font, const QString& text, int width) {
  constexpr qreal kStep = 0.5;
  constexpr qreal kSmallest = 6;
  QFont fitted = font;
  // From 7 points the sizes tried are 7, 6.5 and 6; text too wide at 6 stays too wide. A font set
  // in pixels reports -1 points and comes back unchanged.
  while (QFontMetrics(fitted).horizontalAdvance(text) > width && fitted.pointSizeF() - kStep >= kSmallest) {
    fitted.setPointSizeF(fitted.pointSizeF() - kStep);
  }
  return fitted;
}
