/*
 * Maps proxy rows to source rows in two modes, chosen by whether needle_ is empty. With an empty
 * needle the row numbers are equal and row insertions, removals and moves are relayed. Otherwise
 * rows_ is the mapping, which filterAll derives from the keys buildKeys lays out, and a change of
 * the source runs through sourceChangeBegins and sourceChangeEnds. An empty keyStart_ marks the
 * keys as stale, so whatever alters the source has to clear it before buildKeys runs again.
 */
#include "player/stations/station_filter_model.h"

#include <algorithm>

#include "player/stations/search_key.h"

namespace stations {

StationFilterModel::StationFilterModel(QObject* parent) : QAbstractProxyModel(parent) {}

void StationFilterModel::setSourceModel(QAbstractItemModel* source) {
  beginResetModel();
  // The old source may live on, and its signals would otherwise still change the rows here.
  if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
  QAbstractProxyModel::setSourceModel(source);
  keyText_.clear();
  keyStart_.clear();
  // Reads sourceModel(), so it has to follow the base class call that sets it.
  connectSource();
  if (!passesAll()) {
    buildKeys();
    filterAll();
  }
  endResetModel();
}

void StationFilterModel::connectSource() {
  QAbstractItemModel* source = sourceModel();
  if (!source) return;
  connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid()) return;
            // In this mode rowCount() reads the source live, so the insertion is opened here,
            // before the source grows, and closed in rowsInserted.
            if (passesAll()) return beginInsertRows(QModelIndex(), first, last);
            sourceChangeBegins();
          });
  connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
    if (parent.isValid()) return;
    if (passesAll()) {
      // Left filled, keyStart_ would make buildKeys return early with the keys of the old rows.
      keyStart_.clear();
      return endInsertRows();
    }
    sourceChangeEnds();
  });
  connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (parent.isValid()) return;
            if (passesAll()) return beginRemoveRows(QModelIndex(), first, last);
            sourceChangeBegins();
          });
  connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
    if (parent.isValid()) return;
    if (passesAll()) {
      keyStart_.clear();
      return endRemoveRows();
    }
    sourceChangeEnds();
  });
  connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
          [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
            if (from.isValid() || to.isValid()) return;
            if (passesAll()) {
              // The source already gives the destination as the row the block goes before, which
              // is the form beginMoveRows takes.
              beginMoveRows(QModelIndex(), first, last, QModelIndex(), row);
              return;
            }
            sourceChangeBegins();
          });
  connect(source, &QAbstractItemModel::rowsMoved, this, [this](const QModelIndex& from) {
    if (from.isValid()) return;
    if (passesAll()) {
      keyStart_.clear();
      return endMoveRows();
    }
    sourceChangeEnds();
  });
  // A reset or a new layout can renumber any row, so both become a reset here, with or without a
  // text.
  connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &StationFilterModel::sourceChangeBegins);
  connect(source, &QAbstractItemModel::modelReset, this, &StationFilterModel::sourceChangeEnds);
  connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &StationFilterModel::sourceChangeBegins);
  connect(source, &QAbstractItemModel::layoutChanged, this, &StationFilterModel::sourceChangeEnds);
  connect(source, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            keyStart_.clear();
            if (passesAll()) {
              emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0), roles);
              return;
            }
            // A changed name may pass the filter now, or no longer.
            sourceChangeBegins();
            sourceChangeEnds();
          });
}

void StationFilterModel::sourceChangeBegins() {
  // A second begin must not open another reset, since sourceChangeEnds closes just one.
  if (resetting_) return;
  resetting_ = true;
  beginResetModel();
}

void StationFilterModel::sourceChangeEnds() {
  // Names and row numbers may both have changed, so keys and rows are made again from nothing.
  keyText_.clear();
  keyStart_.clear();
  rows_.clear();
  if (!passesAll()) {
    buildKeys();
    filterAll();
  }
  if (!resetting_) return;
  resetting_ = false;
  endResetModel();
}

int StationFilterModel::sourceCount() const {
  return sourceModel() ? sourceModel()->rowCount() : 0;
}

void StationFilterModel::buildKeys() {
  // Filled keys still fit the source. Even a source without rows leaves one entry, the closing 0,
  // so it is not read again.
  if (!keyStart_.empty() || !sourceModel()) return;
  const int count = sourceCount();
  keyText_.clear();
  keyStart_.reserve(static_cast<std::size_t>(count) + 1);
  for (int row = 0; row < count; ++row) {
    keyStart_.push_back(static_cast<int>(keyText_.size()));
    keyText_ += SearchKey(sourceModel()->index(row, 0).data(Qt::DisplayRole).toString());
  }
  // The closing entry gives the last row an end too: the keys "radio" and "bbc" make the starts 0,
  // 5, 8, and row 1 is the slice from 5 to 8.
  keyStart_.push_back(static_cast<int>(keyText_.size()));
}

bool StationFilterModel::matches(int row) const {
  const auto start = keyStart_[static_cast<std::size_t>(row)];
  const auto end = keyStart_[static_cast<std::size_t>(row) + 1];
  // Searching one row's slice keeps a match from running across two names: with the keys "jazz"
  // and "fm" side by side, "zf" finds neither.
  return QStringView(keyText_).mid(start, end - start).contains(needle_);
}

void StationFilterModel::filterAll() {
  rows_.clear();
  // There is one entry more than rows. Without a source keyStart_ is empty, the count is -1 and
  // the loop does not run.
  const int count = static_cast<int>(keyStart_.size()) - 1;
  for (int row = 0; row < count; ++row) {
    if (matches(row)) rows_.push_back(row);
  }
}

void StationFilterModel::setFilterText(const QString& text) {
  const QString needle = SearchKey(text);
  // Kept even when the key stays the same: going from "Jazz" to "jazz" changes filterText() but
  // resets nothing.
  text_ = text;
  if (needle == needle_) return;
  beginResetModel();
  // Every row that holds the longer text holds the shorter one too.
  const bool narrowing = !needle_.isEmpty() && needle.contains(needle_) && !keyStart_.empty();
  // Set between the two uses: narrowing compares with the old needle, while passesAll and matches
  // read the new one.
  needle_ = needle;
  if (passesAll()) {
    rows_.clear();
  } else if (narrowing) {
    // Erasing keeps the remaining rows ascending, which the binary search in mapFromSource relies
    // on.
    std::erase_if(rows_, [this](int row) { return !matches(row); });
  } else {
    buildKeys();
    filterAll();
  }
  endResetModel();
}

int StationFilterModel::sourceRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return passesAll() ? row : rows_[static_cast<std::size_t>(row)];
}

QModelIndex StationFilterModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= rowCount()) return {};
  return createIndex(row, column);
}

QModelIndex StationFilterModel::parent(const QModelIndex&) const {
  return {};
}

int StationFilterModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return passesAll() ? sourceCount() : static_cast<int>(rows_.size());
}

int StationFilterModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

QModelIndex StationFilterModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || !sourceModel()) return {};
  const int row = sourceRow(proxyIndex.row());
  return row < 0 ? QModelIndex() : sourceModel()->index(row, 0);
}

QModelIndex StationFilterModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel()) return {};
  if (passesAll()) return index(sourceIndex.row(), 0);
  // With rows_ holding 2, 5, 9, source row 5 is found at proxy row 1; source row 6 lands on 9,
  // which differs, so it is not shown and has no proxy index.
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), sourceIndex.row());
  if (at == rows_.end() || *at != sourceIndex.row()) return {};
  return index(static_cast<int>(at - rows_.begin()), 0);
}

bool StationFilterModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                  const QModelIndex& destinationParent, int destinationChild) {
  if (!passesAll() || !sourceModel() || sourceParent.isValid() || destinationParent.isValid()) return false;
  // Every row passes here, so the row numbers need no mapping.
  return sourceModel()->moveRows(QModelIndex(), sourceRow, count, QModelIndex(), destinationChild);
}

Qt::ItemFlags StationFilterModel::flags(const QModelIndex& index) const {
  if (!sourceModel()) return Qt::NoItemFlags;
  // An invalid index stands for the space outside the rows, where the station list allows drops,
  // so the source is asked about that too.
  Qt::ItemFlags flags =
      index.isValid() ? sourceModel()->flags(mapToSource(index)) : sourceModel()->flags(QModelIndex());
  if (!passesAll()) flags &= ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
  return flags;
}

}  // namespace stations
