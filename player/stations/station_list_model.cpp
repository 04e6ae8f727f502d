/*
 * Presents the rows of whichever store is in use and routes each edit to it. An edit first goes
 * through adoptStarter, which may replace store_ with one over a fresh copy, and then calls the
 * store. The store reports its row changes to the handler set by useStore, and applyChange wraps
 * each in the matching model signals. Reads such as data and groupName go straight to the store's
 * rows, so the model holds no second copy that could differ.
 */
#include "player/stations/station_list_model.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "catalogue/station_entry.h"
#include "catalogue/station_folder.h"
#include "platform/fileio/file_access.h"
#include "player/stations/folder_store.h"
#include "player/stations/playlist_store.h"

namespace stations {

namespace {

bool HoldsList(const std::filesystem::path& folder) {
  // The overload with an error code does not throw: a path that cannot be examined counts as
  // holding no playlist.
  std::error_code ignored;
  return catalogue::IsStationFolder(folder / catalogue::kStationFolderName) ||
         std::filesystem::is_regular_file(folder / kFavoritesFileName, ignored);
}

// The copy is made beside its place and renamed into it, so that a failure half way
// leaves no half list that the next start would take for the user's.
void CopyList(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  // Without a station folder only the playlist is copied, and its replacement is atomic by itself,
  // so it needs no ".part" step.
  if (!catalogue::IsStationFolder(from / catalogue::kStationFolderName)) {
    fileio::ReplaceFileAtomically(to / kFavoritesFileName, fileio::ReadWholeFile(from / kFavoritesFileName));
    return;
  }
  const std::filesystem::path part = to / (std::string(catalogue::kStationFolderName) + ".part");
  // A part left by an interrupted copy would otherwise mix its files into this one.
  std::filesystem::remove_all(part);
  try {
    std::filesystem::copy(from / catalogue::kStationFolderName, part, std::filesystem::copy_options::recursive);
    std::filesystem::rename(part, to / catalogue::kStationFolderName);
  } catch (...) {
    // Cleaning up must not throw, or its error would take the place of the one passed on below.
    std::error_code ignored;
    std::filesystem::remove_all(part, ignored);
    throw;
  }
}

}  // namespace

StationListModel::StationListModel(std::filesystem::path folder, std::filesystem::path starterFolder, QObject* parent)
    : QAbstractListModel(parent),
      folder_(std::move(folder)),
      starterFolder_(std::move(starterFolder)),
      store_(std::make_unique<PlaylistStore>(folder_)) {}

StationListModel::~StationListModel() = default;

std::filesystem::path StationListModel::readFolder() const {
  // The user's folder wins as soon as it holds a list, and also when neither folder holds one, so
  // the starter is read only when it has something to offer.
  if (starterFolder_.empty() || starterFolder_ == folder_ || HoldsList(folder_) || !HoldsList(starterFolder_)) {
    return folder_;
  }
  return starterFolder_;
}

std::unique_ptr<StationStore> StationListModel::storeOver(const std::filesystem::path& folder) const {
  // The station folder takes precedence when a playlist lies beside it.
  if (catalogue::IsStationFolder(folder / catalogue::kStationFolderName)) return std::make_unique<FolderStore>(folder);
  return std::make_unique<PlaylistStore>(folder);
}

LoadResult StationListModel::load() {
  undo_.forget();
  beginResetModel();
  const std::filesystem::path folder = readFolder();
  readsStarter_ = folder != folder_;
  std::unique_ptr<StationStore> store = storeOver(folder);
  const LoadResult loaded = store->load();
  // Taken over only after loading, so no row change can reach applyChange while the reset opened
  // above is still running.
  useStore(std::move(store));
  endResetModel();
  return loaded;
}

void StationListModel::useStore(std::unique_ptr<StationStore> store) {
  store_ = std::move(store);
  // The handler captures this, which is sound because the model owns the store and the store goes
  // with it.
  store_->setRowChangeHandler(
      [this](const RowChange& change, const std::function<void()>& apply) { applyChange(change, apply); });
}

EditResult StationListModel::adoptStarter(bool changeAllowed) {
  // A list that cannot be changed so is not copied: the store then says why.
  if (!readsStarter_ || !changeAllowed) return {};
  try {
    // On failure readsStarter_ stays true and the starter's store stays in use, so the next edit
    // tries the copy again.
    CopyList(starterFolder_, folder_);
  } catch (const std::exception&) {
    return {false, tr("The station list could not be copied to %1, so it is not changed.")
                       .arg(QString::fromStdString(folder_.string()))};
  }
  readsStarter_ = false;
  // The copy holds the same rows: no signal of the model's.
  std::unique_ptr<StationStore> copy = storeOver(folder_);
  copy->load();
  useStore(std::move(copy));
  return {};
}

EditResult StationListModel::addStation(const StationInput& input) {
  if (EditResult adopted = adoptStarter(canEdit()); !adopted.ok) return adopted;
  return store_->addStation(input);
}

EditResult StationListModel::editStation(int row, const StationInput& input) {
  if (EditResult adopted = adoptStarter(canEdit()); !adopted.ok) return adopted;
  return store_->editStation(row, input);
}

EditResult StationListModel::removeStation(int row) {
  if (EditResult adopted = adoptStarter(canEdit()); !adopted.ok) return adopted;
  // store_ is read only after adoptStarter has returned, since that call may have replaced the
  // store.
  return undo_.remove(*store_, row);
}

EditResult StationListModel::undoRemove() {
  if (EditResult adopted = adoptStarter(canEdit()); !adopted.ok) return adopted;
  return undo_.undo(*store_);
}

EditResult StationListModel::moveStation(int from, int to) {
  // Moving has its own condition: a list may allow edits and still refuse a new order, so canMove
  // decides about the copy here.
  if (EditResult adopted = adoptStarter(canMove()); !adopted.ok) return adopted;
  return store_->moveStation(from, to);
}

ImportResult StationListModel::importPlaylist(const QByteArray& bytes) {
  // Nothing has been read from the playlist at this point, so both counts are 0.
  if (EditResult adopted = adoptStarter(canEdit()); !adopted.ok) return {adopted, 0, 0};
  return store_->importPlaylist(bytes);
}

void StationListModel::applyChange(const RowChange& change, const std::function<void()>& apply) {
  switch (change.kind) {
    case RowChange::Kind::Reset:
      beginResetModel();
      apply();
      endResetModel();
      return;
    case RowChange::Kind::Inserted:
      // Qt takes the last row inclusively: 3 stations inserted at row 4 are rows 4 to 6.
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
      // change.to is the row where the station ends up, while Qt wants the row it goes before,
      // counted with the station still in its old place. Moving 2 to 5 passes 6; moving 5 to 2
      // passes 2.
      beginMoveRows(QModelIndex(), change.row, change.row, QModelIndex(),
                    change.to > change.row ? change.to + 1 : change.to);
      apply();
      endMoveRows();
      return;
    case RowChange::Kind::Changed:
      // Applied before the signal, because views read the row again when they receive it.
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
  // The reverse of the step in applyChange: dragging row 2 to before row 6 makes it end up at row
  // 5, as the station leaves a gap above.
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
  // There can be fewer captions than rows; a row past them has no group.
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
  // Only the icons are announced as changed. The check keeps an empty list from asking for row -1.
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
  // One counter for each group name and one more at the end for rows without a group.
  std::vector<int> shown(store_->rows().groupNames().size() + 1, 0);
  for (int row = 0; row < rowCount(); ++row) {
    // Rows past the captions have no group: the last counter.
    const std::size_t group = static_cast<std::size_t>(row) < groups.size() ? groups[row] : shown.size() - 1;
    // With most 2 and the group ids 0, 0, 0, 1 over five rows, the result is 0, 1, 3, 4: row 2 is
    // a third of its group, and row 4 has no id and uses the last counter.
    if (shown[group] >= most) continue;
    ++shown[group];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace stations
