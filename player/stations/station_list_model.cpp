#include "player/stations/station_list_model.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "catalogue/playlist_document.h"
#include "catalogue/playlist_export.h"
#include "catalogue/playlist_import.h"
#include "catalogue/station_file_edit.h"
#include "catalogue/station_folder.h"
#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace stations {

namespace {

using catalogue::PlaylistDocument;
using catalogue::PlaylistForm;
using catalogue::StationEntry;
using catalogue::StationLists;

// A list has no entry at the row asked for.
class ListIndexError : public std::out_of_range {
 public:
  explicit ListIndexError(int row) : std::out_of_range("List index out of bounds (" + std::to_string(row) + ")") {}
};

// The row, checked against a count of entries.
std::size_t Checked(int row, std::size_t count) {
  if (row < 0 || static_cast<std::size_t>(row) >= count) throw ListIndexError(row);
  return static_cast<std::size_t>(row);
}

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}
std::u16string U16(const QString& text) {
  return text.toStdU16String();
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(fileio::FullPath(path).string());
}

// The reason of a failed step in words: a file-size limit or a quota is a full disk to
// the user.
QString Reason(const std::exception& e) {
  if (const auto* io = dynamic_cast<const fileio::EInOutError*>(&e)) {
    if (io->ErrorCode() == EFBIG || io->ErrorCode() == EDQUOT)
      return QString::fromStdString(fileio::InOutMessage(fileio::kDiskFull));
    if (io->ErrorCode() == fileio::kInvalidFilename) {
      return QStringLiteral("Invalid filename (the name is too long, or the file system refuses it)");
    }
    if (io->ErrorCode() == EEXIST) return QStringLiteral("a file of that name exists");
  }
  return QString::fromStdString(e.what());
}

EditResult Failed(QString message, bool reloaded = false) {
  return {false, std::move(message), reloaded};
}

const QString kBadAddress = QStringLiteral("The address must begin with http:// or https://.");

std::size_t Fingerprint(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes) ^ bytes.size();
}

// The name a playlist lists for an entry: its title, or its address when the title
// comes out empty.
std::u16string ListedName(const StationEntry& stored) {
  return stored.name.empty() ? stored.address : stored.name;
}

template <typename T>
void MoveItem(std::vector<T>& list, std::size_t from, std::size_t to) {
  if (from >= list.size() || to >= list.size()) return;
  T item = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

template <typename T>
void EraseItem(std::vector<T>& list, std::size_t at) {
  if (at < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
}

template <typename T>
void InsertItem(std::vector<T>& list, std::size_t at, T item) {
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), std::move(item));
}

}  // namespace

StationListModel::StationListModel(std::filesystem::path folder, QObject* parent)
    : QAbstractListModel(parent),
      folder_(std::move(folder)),
      blockedReason_(QStringLiteral("The station list has not been read.")) {}

StationListModel::~StationListModel() = default;

std::filesystem::path StationListModel::stationFolder() const {
  return folder_ / catalogue::kStationFolderName;
}
std::filesystem::path StationListModel::playlistPath() const {
  return folder_ / kFavoritesFileName;
}

bool StationListModel::load() {
  source_ = StationSource::None;
  blockedReason_ = QStringLiteral("The station list could not be read, so it is not changed.");
  removed_.reset();
  StationRows rows;
  bool rightForm = true;
  if (catalogue::IsStationFolder(stationFolder())) {
    catalogue::StationLists lists;
    lists.names = catalogue::ScanStationNames(stationFolder());
    rows = StationRows(std::move(lists));
    source_ = StationSource::Folder;
    blockedReason_.clear();
  } else {
    std::string bytes = fileio::ReadWholeFile(playlistPath());
    playlistHash_ = Fingerprint(bytes);
    readDirectoryIds(bytes);
    rows = StationRows::OfPlaylist(std::move(bytes));
    form_ = rows.form();
    rightForm = form_ != catalogue::PlaylistForm::WrongFormat;
    if (rightForm) {
      source_ = StationSource::Playlist;
      blockedReason_.clear();
    } else {
      blockedReason_ = QStringLiteral("\"%1\" is not an extended M3U playlist, so it is not written over.")
                           .arg(PathText(playlistPath()));
    }
  }
  // A row's text is made only when the view shows it: a playlist of a million
  // stations costs little more than the file's own bytes.
  replaceRows(std::move(rows));
  return rightForm;
}

void StationListModel::replaceRows(StationRows rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int StationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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

QString StationListModel::directoryId(int row) const {
  if (source_ != StationSource::Playlist || directoryIds_.empty()) return {};
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.addressCount()) return {};
  const auto found = directoryIds_.find(rows_.address(static_cast<std::size_t>(row)));
  return found == directoryIds_.end() ? QString() : found->second;
}

void StationListModel::setDecorationLookup(DecorationLookup lookup) {
  decorationLookup_ = std::move(lookup);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

void StationListModel::readDirectoryIds(std::string_view bytes) {
  directoryIds_.clear();
  // Most lists keep no id: they are not parsed a second time. A UTF-16 file hides the
  // attribute's bytes from this look.
  const bool wide = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!wide && bytes.find("radio-browser-uuid=\"") == std::string_view::npos) return;
  const std::optional<PlaylistDocument> doc = PlaylistDocument::Parse(bytes);
  if (!doc) return;
  const catalogue::StationLists lists = catalogue::ReadPlaylistText(bytes).lists;
  for (std::size_t i = 0; i < doc->StationCount() && i < lists.urls.size(); ++i) {
    std::u16string id = doc->Attribute(i, kDirectoryIdAttribute);
    if (!id.empty()) directoryIds_[lists.urls[i]] = Text(id);
  }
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
  return rows_.nameText(Checked(row, rows_.size()));
}

QString StationListModel::groupName(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.captionCount()) return {};
  return Text(catalogue::GroupOfCaption(rows_.caption(static_cast<std::size_t>(row))));
}

Station StationListModel::station(int row) const {
  Station station{name(row), {}, std::nullopt};
  if (catalogue::IsStationFolder(stationFolder())) {
    station.address =
        Text(catalogue::ReadStationUrl(catalogue::StationFilePath(stationFolder(), station.name.toStdU16String())));
    return station;
  }
  station.address = Text(rows_.address(Checked(row, rows_.addressCount())));
  if (rows_.captionCount() > 0) station.group = Text(rows_.caption(Checked(row, rows_.captionCount())));
  station.directoryId = directoryId(row);
  return station;
}

QStringList StationListModel::groups() const {
  QStringList groups;
  for (const std::u16string& group : rows_.groupNames()) {
    if (!group.empty()) groups << Text(group);
  }
  return groups;
}

std::vector<int> StationListModel::firstRowsOfEachGroup(int most) const {
  std::vector<int> rows;
  const std::vector<std::uint32_t>& groups = rows_.groupIds();
  std::vector<int> shown(rows_.groupNames().size() + 1, 0);
  for (int row = 0; row < rowCount(); ++row) {
    // Rows past the captions have no group: the last counter.
    const std::size_t group = static_cast<std::size_t>(row) < groups.size() ? groups[row] : shown.size() - 1;
    if (shown[group] >= most) continue;
    ++shown[group];
    rows.push_back(row);
  }
  return rows;
}

QString StationListModel::editBlockedReason() const {
  return blockedReason_;
}

QString StationListModel::moveBlockedReason() const {
  if (!blockedReason_.isEmpty()) return blockedReason_;
  if (source_ == StationSource::Folder) {
    return QStringLiteral("The stations folder keeps no order: it lists a file per station, by its name.");
  }
  return {};
}

bool StationListModel::storesGroups() const {
  return source_ == StationSource::Playlist && form_ == PlaylistForm::Tagged;
}

StationInput StationListModel::storedForm(const StationInput& input) const {
  const StationEntry entry{U16(input.name), U16(input.address), U16(input.group)};
  if (source_ == StationSource::Folder) {
    return {Text(catalogue::StoredStationName(entry.name)), Text(catalogue::StoredAddress(entry.address)), {}};
  }
  const StationEntry stored = catalogue::StoredPlaylistEntry(entry, form_);
  return {Text(stored.name), Text(stored.address), Text(stored.group)};
}

StationEntry StationListModel::entryAt(int row) const {
  StationEntry entry;
  const std::size_t at = Checked(row, rows_.size());
  entry.name = rows_.name(at);
  entry.address = rows_.address(at);
  entry.group = catalogue::GroupOfCaption(rows_.caption(at));
  return entry;
}

int StationListModel::findRow(int hint, const StationEntry& entry) const {
  auto matches = [&](int row) {
    if (row < 0 || row >= rowCount() || rows_.name(static_cast<std::size_t>(row)) != entry.name) return false;
    return source_ == StationSource::Folder || (static_cast<std::size_t>(row) < rows_.addressCount() &&
                                                rows_.address(static_cast<std::size_t>(row)) == entry.address);
  };
  if (matches(hint)) return hint;
  // The nearest one to where it stood: stations may repeat.
  for (int distance = 1; distance <= rowCount(); ++distance) {
    if (matches(hint - distance)) return hint - distance;
    if (matches(hint + distance)) return hint + distance;
  }
  return -1;
}

int StationListModel::locate(int hint, const StationEntry& entry, QString& why) const {
  const int at = findRow(hint, entry);
  if (at >= 0) return at;
  why = source_ == StationSource::Folder ? QStringLiteral(
                                               "The station \"%1\" is no longer in the stations folder (another "
                                               "program removed it). The list shows what the folder holds now.")
                                               .arg(Text(entry.name))
                                         : QStringLiteral(
                                               "\"%1\" was changed by another program, and the station \"%2\" is no "
                                               "longer in it. The list shows what the file holds now.")
                                               .arg(PathText(playlistPath()), Text(entry.name));
  return -1;
}

bool StationListModel::refreshFromPlaylist(const std::string& bytes) {
  const std::size_t fingerprint = Fingerprint(bytes);
  if (fingerprint == playlistHash_) return false;
  StationRows onDisk = StationRows::OfPlaylist(bytes);
  playlistHash_ = fingerprint;
  form_ = onDisk.form();
  readDirectoryIds(bytes);
  if (onDisk == rows_) return false;
  replaceRows(std::move(onDisk));
  return true;
}

bool StationListModel::refreshFromFolder() {
  std::vector<std::u16string> names = catalogue::ScanStationNames(stationFolder());
  if (names == rows_.names()) return false;
  StationLists lists;
  lists.names = std::move(names);
  replaceRows(StationRows(std::move(lists)));
  return true;
}

// Reads the file, applies the change to what it holds and writes it back, so that
// what another program wrote since is kept. The new bytes are read back before they
// are written: a change that would read differently (say, a text the file's encoding
// cannot hold) is never stored.
EditResult StationListModel::savePlaylist(const PlaylistChange& change) {
  const std::filesystem::path path = playlistPath();
  std::string bytes;
  try {
    bytes = fileio::ReadWholeFile(path);
  } catch (const std::exception& e) {
    return Failed(QStringLiteral("%1. Nothing was changed.").arg(Reason(e)));
  }
  std::optional<PlaylistDocument> doc = PlaylistDocument::Parse(bytes);
  if (!doc) {
    return Failed(
        QStringLiteral("\"%1\" is no longer an extended M3U playlist (another program changed it); nothing was saved.")
            .arg(PathText(path)));
  }
  const bool reloaded = refreshFromPlaylist(bytes);
  StationLists after = rows_.lists();
  QString why;
  if (!change(*doc, after, why)) return Failed(why, reloaded);

  std::string written = doc->Bytes();
  // An import that added nothing leaves the file, and its backup, alone.
  if (written == bytes) {
    saved_ = StationRows::OfPlaylist(std::move(bytes));
    return {true, {}, reloaded};
  }
  // The rows the candidate reads as, kept when they are the ones meant: they become the
  // list's rows once the file is written.
  std::optional<StationRows> read;
  auto readsBack = [&](const std::string& candidate) {
    read = StationRows::OfPlaylist(candidate);
    if (read->form() == form_ && read->holds(after)) return true;
    read.reset();
    return false;
  };
  if (!readsBack(written)) written = doc->BytesAsUtf8();
  if (!readsBack(written)) {
    return Failed(QStringLiteral(
                      "The change cannot be stored in \"%1\" so that it reads back as it was meant; nothing was saved.")
                      .arg(PathText(path)),
                  reloaded);
  }
  try {
    fileio::ReplaceFileAtomically(folder_ / kFavoritesBackupFileName, bytes);
    fileio::ReplaceFileAtomically(path, written);
  } catch (const std::exception& e) {
    return Failed(QStringLiteral("Could not save \"%1\": %2. The file is as it was, and the list shows what it holds.")
                      .arg(PathText(path), Reason(e)),
                  reloaded);
  }
  playlistHash_ = Fingerprint(written);
  readDirectoryIds(written);
  saved_ = std::move(*read);
  return {true, {}, reloaded};
}

// --- add ---

EditResult StationListModel::addStation(const StationInput& input) {
  if (!canEdit()) return Failed(blockedReason_);
  const StationEntry entry{U16(input.name), U16(input.address), U16(input.group)};
  if (catalogue::StoredAddress(entry.address).empty()) return Failed(kBadAddress);
  if (source_ == StationSource::Folder) return addToFolder(entry);
  return importToPlaylist({entry}, false, input.directoryId).result;
}

void StationListModel::appendFolderRows(std::vector<std::u16string> names) {
  if (names.empty()) return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(names.size()) - 1);
  std::vector<std::u16string>& rows = rows_.names();
  rows.insert(rows.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
  endInsertRows();
}

ImportResult StationListModel::importToPlaylist(const std::vector<StationEntry>& entries, bool importing,
                                                const QString& directoryId) {
  std::vector<std::pair<std::u16string, std::u16string>> attributes;
  if (!directoryId.isEmpty()) attributes.emplace_back(kDirectoryIdAttribute, U16(directoryId));
  ImportResult import;
  StationLists added;
  const EditResult saved = savePlaylist([&](PlaylistDocument& doc, StationLists& lists, QString& why) {
    std::set<std::u16string> addresses(lists.urls.begin(), lists.urls.end());
    import.skipped = 0;
    added = StationLists{};
    for (const StationEntry& entry : entries) {
      const StationEntry stored = doc.Stored(entry);
      const bool known = !addresses.insert(stored.address).second;
      if (stored.address.empty() || (importing && known)) {
        ++import.skipped;
        continue;
      }
      doc.Append(stored, attributes);
      added.names.push_back(ListedName(stored));
      added.urls.push_back(stored.address);
      if (form_ == PlaylistForm::Tagged) added.groups.push_back(catalogue::GroupCaption(stored.group));
    }
    if (!importing && added.names.empty()) {
      why = kBadAddress;
      return false;
    }
    lists.names.insert(lists.names.end(), added.names.begin(), added.names.end());
    lists.urls.insert(lists.urls.end(), added.urls.begin(), added.urls.end());
    lists.groups.insert(lists.groups.end(), added.groups.begin(), added.groups.end());
    return true;
  });
  import.result = saved;
  if (!saved.ok) {
    import.skipped = 0;
    return import;
  }
  import.added = static_cast<int>(added.names.size());
  if (import.added == 0) return import;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + import.added - 1);
  rows_ = std::move(saved_);
  endInsertRows();
  return import;
}

EditResult StationListModel::addToFolder(const StationEntry& entry) {
  return importToFolder({entry}, false).result;
}

// --- edit ---

EditResult StationListModel::editStation(int row, const StationInput& input) {
  if (!canEdit()) return Failed(blockedReason_);
  if (row < 0 || row >= rowCount()) return Failed(QStringLiteral("There is no station at row %1.").arg(row));
  const StationEntry entry{U16(input.name), U16(input.address), U16(input.group)};
  if (catalogue::StoredAddress(entry.address).empty()) return Failed(kBadAddress);
  if (source_ == StationSource::Folder) return editInFolder(row, entry);

  const StationEntry old = entryAt(row);
  int at = row;
  const EditResult saved = savePlaylist([&](PlaylistDocument& doc, StationLists& lists, QString& why) {
    at = locate(row, old, why);
    if (at < 0) return false;
    StationEntry current = entryAt(at);
    StationEntry stored = doc.Stored(entry);
    // A station without a title of its own is listed by its address. The dialog
    // shows that as its name; left so, it stays without a title (and follows its
    // address), and a name left as it was is never filtered again.
    if (entry.name == current.name) stored.name = current.name == current.address ? std::u16string() : current.name;
    if (current.name == current.address) current.name.clear();
    doc.Replace(static_cast<std::size_t>(at), current, stored);
    lists.names[at] = ListedName(stored);
    lists.urls[at] = stored.address;
    if (form_ == PlaylistForm::Tagged) lists.groups[at] = catalogue::GroupCaption(stored.group);
    return true;
  });
  if (!saved.ok) return saved;
  rows_ = std::move(saved_);
  emit dataChanged(index(at), index(at));
  return saved;
}

// --- remove and undo ---

EditResult StationListModel::removeStation(int row) {
  if (!canEdit()) return Failed(blockedReason_);
  if (row < 0 || row >= rowCount()) return Failed(QStringLiteral("There is no station at row %1.").arg(row));
  if (source_ == StationSource::Folder) return removeFromFolder(row);

  const StationEntry old = entryAt(row);
  int at = row;
  Removed removed;
  const EditResult saved = savePlaylist([&](PlaylistDocument& doc, StationLists& lists, QString& why) {
    at = locate(row, old, why);
    if (at < 0) return false;
    removed = Removed{at,
                      entryAt(at),
                      doc.StationBytes(static_cast<std::size_t>(at)),
                      {},
                      doc.BlockIndex(static_cast<std::size_t>(at)),
                      0};
    doc.Remove(static_cast<std::size_t>(at));
    EraseItem(lists.names, static_cast<std::size_t>(at));
    EraseItem(lists.urls, static_cast<std::size_t>(at));
    EraseItem(lists.groups, static_cast<std::size_t>(at));
    return true;
  });
  if (!saved.ok) return saved;
  beginRemoveRows(QModelIndex(), at, at);
  rows_ = std::move(saved_);
  endRemoveRows();
  removed.fingerprint = playlistHash_;
  removed_ = std::move(removed);
  return saved;
}

QString StationListModel::undoRemoveName() const {
  return removed_ ? Text(removed_->entry.name) : QString();
}

EditResult StationListModel::undoRemove() {
  if (!canEdit()) return Failed(blockedReason_);
  if (!removed_) return Failed(QStringLiteral("No station was removed."));
  if (source_ == StationSource::Folder) return restoreToFolder();

  const Removed& removed = *removed_;
  int at = 0;
  const EditResult saved = savePlaylist([&](PlaylistDocument& doc, StationLists& lists, QString&) {
    at = std::min(removed.row, static_cast<int>(lists.names.size()));
    // Untouched since the removal: back to exactly where it stood.
    if (playlistHash_ == removed.fingerprint) {
      doc.InsertAtBlock(removed.block, removed.bytes);
    } else {
      doc.Insert(static_cast<std::size_t>(at), removed.bytes);
    }
    InsertItem(lists.names, static_cast<std::size_t>(at), removed.entry.name);
    InsertItem(lists.urls, static_cast<std::size_t>(at), removed.entry.address);
    if (form_ == PlaylistForm::Tagged)
      InsertItem(lists.groups, static_cast<std::size_t>(at), catalogue::GroupCaption(removed.entry.group));
    return true;
  });
  if (!saved.ok) return saved;
  beginInsertRows(QModelIndex(), at, at);
  rows_ = std::move(saved_);
  endInsertRows();
  removed_.reset();
  return saved;
}

// --- move ---

EditResult StationListModel::moveStation(int from, int to) {
  if (!canMove()) return Failed(moveBlockedReason());
  const int count = rowCount();
  if (from < 0 || from >= count || to < 0 || to >= count)
    return Failed(QStringLiteral("There is no row to move it to."));
  if (from == to) return {};
  const StationEntry old = entryAt(from);
  int at = from;
  int target = to;
  const EditResult saved = savePlaylist([&](PlaylistDocument& doc, StationLists& lists, QString& why) {
    at = locate(from, old, why);
    if (at < 0) return false;
    // Moved by as many rows as the user asked, from where it stands now.
    target = std::clamp(at + (to - from), 0, static_cast<int>(lists.names.size()) - 1);
    doc.Move(static_cast<std::size_t>(at), static_cast<std::size_t>(target));
    MoveItem(lists.names, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
    MoveItem(lists.urls, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
    MoveItem(lists.groups, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
    return true;
  });
  if (!saved.ok || at == target) {
    if (saved.ok) rows_ = std::move(saved_);
    return saved;
  }
  beginMoveRows(QModelIndex(), at, at, QModelIndex(), target > at ? target + 1 : target);
  rows_ = std::move(saved_);
  endMoveRows();
  return saved;
}

// --- the station folder ---

EditResult StationListModel::editInFolder(int row, const StationEntry& entry) {
  const StationEntry old = entryAt(row);
  const bool reloaded = refreshFromFolder();
  QString why;
  const int at = locate(row, old, why);
  if (at < 0) return Failed(why, reloaded);
  const std::u16string name = catalogue::StoredStationName(entry.name);
  if (name.empty()) return Failed(QStringLiteral("A station in the stations folder needs a name."), reloaded);
  const std::filesystem::path file = catalogue::StationFilePath(stationFolder(), old.name);
  const std::filesystem::path renamed = stationFolder() / codepage::EncodeAnsi(name);
  try {
    const std::string bytes =
        catalogue::StationFileBytes(catalogue::StoredAddress(entry.address), fileio::ReadWholeFile(file));
    if (name == old.name) {
      catalogue::ReplaceStationFile(file, bytes, folder_);
    } else {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(renamed, ec))) {
        return Failed(QStringLiteral("A station named \"%1\" is already in the stations folder.").arg(Text(name)),
                      reloaded);
      }
      catalogue::RenameStationFile(file, renamed, bytes, folder_);
    }
  } catch (const std::exception& e) {
    return Failed(QStringLiteral("Could not write the station file \"%1\": %2. The station is as it was.")
                      .arg(PathText(name == old.name ? file : renamed), Reason(e)),
                  reloaded);
  }
  rows_.names()[static_cast<std::size_t>(at)] = name;
  emit dataChanged(index(at), index(at));
  return {true, {}, reloaded};
}

EditResult StationListModel::removeFromFolder(int row) {
  const StationEntry old = entryAt(row);
  const bool reloaded = refreshFromFolder();
  QString why;
  const int at = locate(row, old, why);
  if (at < 0) return Failed(why, reloaded);
  const std::filesystem::path file = catalogue::StationFilePath(stationFolder(), old.name);
  Removed removed{at, old, {}, file, 0, 0};
  try {
    removed.bytes = fileio::ReadWholeFile(file);
    catalogue::RemoveStationFile(file);
  } catch (const std::exception& e) {
    return Failed(QStringLiteral("Could not delete the station file \"%1\": %2. The station is as it was.")
                      .arg(PathText(file), Reason(e)),
                  reloaded);
  }
  beginRemoveRows(QModelIndex(), at, at);
  rows_.names().erase(rows_.names().begin() + at);
  endRemoveRows();
  removed_ = std::move(removed);
  return {true, {}, reloaded};
}

EditResult StationListModel::restoreToFolder() {
  const Removed& removed = *removed_;
  const bool reloaded = refreshFromFolder();
  try {
    catalogue::CreateStationFile(removed.file, removed.bytes, folder_);
  } catch (const std::exception& e) {
    return Failed(
        QStringLiteral("Could not write the station file \"%1\" back: %2.").arg(PathText(removed.file), Reason(e)),
        reloaded);
  }
  const int at = std::min(removed.row, rowCount());
  beginInsertRows(QModelIndex(), at, at);
  InsertItem(rows_.names(), static_cast<std::size_t>(at), removed.entry.name);
  endInsertRows();
  removed_.reset();
  return {true, {}, reloaded};
}

ImportResult StationListModel::importToFolder(const std::vector<StationEntry>& entries, bool importing) {
  ImportResult import;
  import.result.reloaded = refreshFromFolder();
  // The addresses of the stations there, each read from its file.
  std::set<std::u16string> addresses;
  for (const std::u16string& name : rows_.names()) {
    try {
      addresses.insert(catalogue::ReadStationUrl(catalogue::StationFilePath(stationFolder(), name)));
    } catch (const std::exception&) {
      // A file that cannot be read holds no address to compare with.
    }
  }
  std::set<std::u16string> taken(rows_.names().begin(), rows_.names().end());
  StationLists added;
  for (const StationEntry& entry : entries) {
    const std::u16string address = catalogue::StoredAddress(entry.address);
    if (!importing && address.empty()) {
      import.result = Failed(kBadAddress, import.result.reloaded);
      return import;
    }
    if (address.empty() || (importing && addresses.contains(address))) {
      ++import.skipped;
      continue;
    }
    std::u16string base = catalogue::StoredStationName(entry.name);
    if (!importing && base.empty()) {
      import.result = Failed(QStringLiteral("A station in the stations folder needs a name."), import.result.reloaded);
      return import;
    }
    if (base.empty()) base = catalogue::StoredStationName(address);
    std::u16string name = base;
    std::error_code ec;
    for (int n = 2; taken.contains(name) || std::filesystem::exists(std::filesystem::symlink_status(
                                                stationFolder() / codepage::EncodeAnsi(name), ec));
         ++n) {
      if (!importing) {
        import.result =
            Failed(QStringLiteral("A station named \"%1\" is already in the stations folder.").arg(Text(base)),
                   import.result.reloaded);
        return import;
      }
      name = base + u" (" + U16(QString::number(n)) + u")";
    }
    const std::filesystem::path file = stationFolder() / codepage::EncodeAnsi(name);
    try {
      catalogue::CreateStationFile(file, catalogue::StationFileBytes(address, {}), folder_);
    } catch (const std::exception& e) {
      import.result =
          Failed(QStringLiteral("Could not write the station file \"%1\": %2.").arg(PathText(file), Reason(e)),
                 import.result.reloaded);
      break;
    }
    addresses.insert(address);
    taken.insert(name);
    added.names.push_back(name);
  }
  import.added = static_cast<int>(added.names.size());
  appendFolderRows(std::move(added.names));
  return import;
}

// --- import and export ---

ImportResult StationListModel::importPlaylist(const QByteArray& bytes) {
  ImportResult import;
  if (!canEdit()) {
    import.result = Failed(blockedReason_);
    return import;
  }
  const std::vector<StationEntry> entries =
      catalogue::ReadImportedPlaylist(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (entries.empty()) {
    const bool stream =
        catalogue::IsStreamPlaylist(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    import.result = Failed(
        stream ? QStringLiteral(
                     "This is the playlist of one stream (HLS), not a list of stations: add its address as a station.")
               : QStringLiteral("The playlist holds no stations."));
    return import;
  }
  return source_ == StationSource::Folder ? importToFolder(entries, true) : importToPlaylist(entries, true);
}

QByteArray StationListModel::exportPlaylist(const std::optional<QString>& group) const {
  std::vector<StationEntry> stations;
  for (int row = 0; row < rowCount(); ++row) {
    if (group && groupName(row) != *group) continue;
    try {
      const Station s = station(row);
      stations.push_back({U16(s.name), U16(s.address), U16(groupName(row))});
    } catch (const std::exception&) {
      // A station whose address cannot be read has nothing to export.
    }
  }
  const std::string text = catalogue::WriteExtendedPlaylist(stations);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

EditResult StationListModel::exportPlaylistTo(const std::filesystem::path& path,
                                              const std::optional<QString>& group) const {
  const QByteArray bytes = exportPlaylist(group);
  try {
    fileio::ReplaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    return Failed(QStringLiteral("Could not write \"%1\": %2.").arg(PathText(path), Reason(e)));
  }
  return {};
}

}  // namespace stations
