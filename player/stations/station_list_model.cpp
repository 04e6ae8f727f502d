#include "player/stations/station_list_model.h"

#include <utility>

#include "catalogue/station_entry.h"
#include "catalogue/station_folder.h"
#include "player/stations/folder_store.h"
#include "player/stations/playlist_store.h"

namespace stations {

StationListModel::StationListModel(std::filesystem::path folder, QObject* parent)
    : QAbstractListModel(parent), folder_(std::move(folder)), store_(std::make_unique<PlaylistStore>(folder_)) {}

StationListModel::~StationListModel() = default;

LoadResult StationListModel::load() {
  undo_.forget();
  beginResetModel();
  if (catalogue::IsStationFolder(folder_ / catalogue::kStationFolderName)) {
    store_ = std::make_unique<FolderStore>(folder_);
  } else {
    store_ = std::make_unique<PlaylistStore>(folder_);
  }
  const LoadResult loaded = store_->load();
  endResetModel();
  store_->setRowChangeHandler(
      [this](const RowChange& change, const std::function<void()>& apply) { applyChange(change, apply); });
  return loaded;
}

void StationListModel::applyChange(const RowChange& change, const std::function<void()>& apply) {
  switch (change.kind) {
    case RowChange::Kind::Reset:
      beginResetModel();
      apply();
      endResetModel();
      return;
    case RowChange::Kind::Inserted:
      beginInsertRows(QModelIndex(), change.row, change.row + change.count - 1);
      apply();
      endInsertRows();
      return;
    case RowChange::Kind::Removed:
      beginRemoveRows(QModelIndex(), change.row, change.row);
      apply();
      endRemoveRows();
      return;
    case RowChange::Kind::Moved:
      beginMoveRows(QModelIndex(), change.row, change.row, QModelIndex(),
                    change.to > change.row ? change.to + 1 : change.to);
      apply();
      endMoveRows();
      return;
    case RowChange::Kind::Changed:
      apply();
      emit dataChanged(index(change.row), index(change.row));
      return;
  }
}

int StationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : store_->rowCount();
}

QVariant StationListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DecorationRole) {
    const QString id = directoryId(index.row());
    return id.isEmpty() || !decorationLookup_ ? QVariant() : decorationLookup_(id);
  }
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  // A row shows a few dozen characters: laying out a name of megabytes for it at every
  // repaint would hold the window for seconds.
  const QString shown = name(index.row());
  if (shown.size() <= kShownNameChars) return shown;
  return QString(shown.left(kShownNameChars)).append(QChar(0x2026));
}

Qt::ItemFlags StationListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractListModel::flags(index);
  if (!canMove()) return flags;
  // Rows are dragged, and dropped between rows, never onto one.
  return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags | Qt::ItemIsDropEnabled;
}

Qt::DropActions StationListModel::supportedDropActions() const {
  return canMove() ? Qt::MoveAction : Qt::IgnoreAction;
}

bool StationListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                const QModelIndex& destinationParent, int destinationChild) {
  if (sourceParent.isValid() || destinationParent.isValid() || count != 1) return false;
  const int to = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
  const EditResult result = moveStation(sourceRow, to);
  lastError_ = result.message;
  return result.ok;
}

QString StationListModel::name(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return store_->rows().nameText(static_cast<std::size_t>(row));
}

QString StationListModel::groupName(int row) const {
  const StationRows& rows = store_->rows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.captionCount()) return {};
  return QString::fromStdU16String(catalogue::GroupOfCaption(rows.caption(static_cast<std::size_t>(row))));
}

StationLookup StationListModel::station(int row) const {
  return store_->station(row);
}

QString StationListModel::directoryId(int row) const {
  return store_->directoryId(row);
}

void StationListModel::setDecorationLookup(DecorationLookup lookup) {
  decorationLookup_ = std::move(lookup);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

QStringList StationListModel::groups() const {
  QStringList groups;
  for (const std::u16string& group : store_->rows().groupNames()) {
    if (!group.empty()) groups << QString::fromStdU16String(group);
  }
  return groups;
}

std::vector<int> StationListModel::firstRowsOfEachGroup(int most) const {
  std::vector<int> rows;
  const std::vector<std::uint32_t>& groups = store_->rows().groupIds();
  std::vector<int> shown(store_->rows().groupNames().size() + 1, 0);
  for (int row = 0; row < rowCount(); ++row) {
    // Rows past the captions have no group: the last counter.
    const std::size_t group = static_cast<std::size_t>(row) < groups.size() ? groups[row] : shown.size() - 1;
    if (shown[group] >= most) continue;
    ++shown[group];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace stations
