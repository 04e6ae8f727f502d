#include "player/shell/widgets.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <utility>

#include "player/stations/station_filter_model.h"

void AutoSizeLabel::setText(const QString& text) {
  QLabel::setText(text);
  adjustSize();
}

bool DeviceBox::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool typed = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
                       !text.isEmpty() && text.at(0).isPrint() && !text.trimmed().isEmpty();
    if (typed) {
      event->accept();
      return true;
    }
  }
  return QComboBox::event(event);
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
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (std::exchange(inDoubleClick_, false)) return;
    emit stationClicked(filter_->sourceRow(index.row()));
  });
  connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    inDoubleClick_ = true;
    emit stationDoubleClicked(filter_->sourceRow(index.row()));
  });
}

void StationListView::setStations(QAbstractItemModel* list, stations::StationFilterModel* filter) {
  list_ = list;
  filter_ = filter;
  filter_->setSourceModel(list);
  setModel(filter);
  // A row remembered across an edit of the list might be another station's now.
  const auto forget = [this] { remembered_ = -1; };
  connect(list, &QAbstractItemModel::rowsInserted, this, forget);
  connect(list, &QAbstractItemModel::rowsRemoved, this, forget);
  connect(list, &QAbstractItemModel::rowsMoved, this, forget);
  connect(list, &QAbstractItemModel::modelReset, this, forget);
}

int StationListView::rowCount() const {
  return list_ == nullptr ? 0 : list_->rowCount();
}

int StationListView::selectedRow() const {
  if (selectionModel() == nullptr) return -1;
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : filter_->sourceRow(selected.first().row());
}

void StationListView::selectRow(int row) {
  const QModelIndex index = row < 0 || row >= rowCount() ? QModelIndex() : filter_->mapFromSource(list_->index(row, 0));
  if (!index.isValid()) {
    clearSelection();
    return;
  }
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void StationListView::setFilterText(const QString& text) {
  if (text == filterText_) return;
  // The station selected stays selected while the filter shows it, and is selected
  // again once a filter shows it again.
  if (const int selected = selectedRow(); selected >= 0) remembered_ = selected;
  filterText_ = text;
  filter_->setFilterText(text);
  selectRow(remembered_);
  emit filterTextChanged(text);
}

bool StationListView::event(QEvent* event) {
  // Space and Esc are the window's shortcuts, but while a filter is typed they belong
  // to it: a space in a name, and Esc that clears it.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool typing = !filterText_.isEmpty() && key->modifiers() == Qt::NoModifier;
    // A letter typed finds a station here, though elsewhere in the window it is a key (M mutes).
    if ((typing && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape)) || isFilterText(*key)) {
      event->accept();
      return true;
    }
  }
  return QListView::event(event);
}

bool StationListView::takeFilterKey(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape && !filterText_.isEmpty()) {
    setFilterText(QString());
    return true;
  }
  if (event.key() == Qt::Key_Backspace && !filterText_.isEmpty()) {
    setFilterText(filterText_.chopped(1));
    return true;
  }
  if (!isFilterText(event)) return false;
  setFilterText(filterText_ + event.text());
  return true;
}

bool StationListView::isFilterText(const QKeyEvent& event) const {
  if (filter_ == nullptr) return false;
  if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) return false;
  const QString text = event.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  // A space starts no filter: before one, Space plays or stops.
  return !(filterText_.isEmpty() && text.trimmed().isEmpty());
}

void StationListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit playRequested();
    return;
  }
  if (filter_ != nullptr && takeFilterKey(*event)) return;
  QListView::keyPressEvent(event);
}

void StationListView::mousePressEvent(QMouseEvent* event) {
  inDoubleClick_ = false;
  QListView::mousePressEvent(event);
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
