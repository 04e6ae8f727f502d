#include "player/stations/playlist_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "catalogue/playlist_document.h"
#include "platform/fileio/file_access.h"
#include "player/stations/store_failures.h"

namespace stations {

namespace {

using catalogue::PlaylistDocument;
using catalogue::PlaylistForm;
using catalogue::StationEntry;
using catalogue::StationLists;

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

std::size_t Fingerprint(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes) ^ bytes.size();
}

// The name a playlist lists for an entry: its title, or its address when the title
// comes out empty.
std::u16string ListedName(const StationEntry& stored) {
  return stored.name.empty() ? stored.address : stored.name;
}

// What a list that had no file starts from: the tagged form keeps groups and ids.
constexpr std::string_view kNewPlaylist = "#EXTM3U\n";

// Nothing at all at the path: not even a link to nothing, which may lead somewhere
// that exists later. Anything else that cannot be read keeps its protection.
bool IsMissing(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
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

PlaylistStore::PlaylistStore(std::filesystem::path folder)
    : StationStore(std::move(folder)),
      blockedReason_(QCoreApplication::translate("stations::PlaylistStore", "The station list has not been read.")) {}

PlaylistStore::~PlaylistStore() = default;

std::filesystem::path PlaylistStore::playlistPath() const {
  return programFolder() / kFavoritesFileName;
}

LoadResult PlaylistStore::load() {
  blockedReason_ = QCoreApplication::translate("stations::PlaylistStore",
                                               "The station list could not be read, so it is not changed.");
  form_ = PlaylistForm::WrongFormat;
  createsFile_ = false;
  directoryIds_.clear();
  std::string bytes;
  try {
    bytes = fileio::ReadWholeFile(playlistPath());
  } catch (const std::exception& e) {
    replaceRows({});
    if (IsMissing(playlistPath())) {
      // A new user's list: still said at start, but it does not stay locked.
      createsFile_ = true;
      form_ = PlaylistForm::Tagged;
      fingerprint_ = Fingerprint(kNewPlaylist);
      blockedReason_.clear();
    }
    return {LoadResult::Status::Unreadable, FailureReason(e)};
  }
  fingerprint_ = Fingerprint(bytes);
  readDirectoryIds(bytes);
  // A row's text is made only when the view shows it: a playlist of a million
  // stations costs little more than the file's own bytes.
  StationRows rows = StationRows::ofPlaylist(std::move(bytes));
  form_ = rows.form();
  replaceRows(std::move(rows));
  if (form_ == PlaylistForm::WrongFormat) {
    blockedReason_ = QCoreApplication::translate("stations::PlaylistStore",
                                                 "\"%1\" is not an extended M3U playlist, so it is not written over.")
                         .arg(PathText(playlistPath()));
    return {LoadResult::Status::WrongFormat,
            QCoreApplication::translate("stations::PlaylistStore", "Wrong format m3u")};
  }
  blockedReason_.clear();
  return {};
}

QString PlaylistStore::directoryId(int row) const {
  if (directoryIds_.empty() || row < 0 || static_cast<std::size_t>(row) >= rows().addressCount()) return {};
  const auto found = directoryIds_.find(rows().address(static_cast<std::size_t>(row)));
  return found == directoryIds_.end() ? QString() : found->second;
}

void PlaylistStore::readDirectoryIds(std::string_view bytes) {
  directoryIds_.clear();
  // Most lists keep no id: they are not parsed a second time. A UTF-16 file hides the
  // attribute's bytes from this look.
  const bool wide = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!wide && bytes.find("radio-browser-uuid=\"") == std::string_view::npos) return;
  const std::optional<PlaylistDocument> doc = PlaylistDocument::Parse(bytes);
  if (!doc) return;
  const StationLists lists = catalogue::ReadPlaylistText(bytes).lists;
  for (std::size_t i = 0; i < doc->StationCount() && i < lists.urls.size(); ++i) {
    std::u16string id = doc->Attribute(i, kDirectoryIdAttribute);
    if (!id.empty()) directoryIds_[lists.urls[i]] = Text(id);
  }
}

StationInput PlaylistStore::storedForm(const StationInput& input) const {
  const StationEntry stored = catalogue::StoredPlaylistEntry(
      {input.name.toStdU16String(), input.address.toStdU16String(), input.group.toStdU16String()}, form_);
  return {Text(stored.name), Text(stored.address), Text(stored.group)};
}

int PlaylistStore::locate(int hint, const StationEntry& entry, QString& why) const {
  const int at = findRow(hint, [&](int row) {
    const auto r = static_cast<std::size_t>(row);
    return rows().name(r) == entry.name && r < rows().addressCount() && rows().address(r) == entry.address;
  });
  if (at >= 0) return at;
  why = QCoreApplication::translate(
            "stations::PlaylistStore",
            "\"%1\" was changed by another program, and the station \"%2\" is no longer in it. The list shows what "
            "the file holds now.")
            .arg(PathText(playlistPath()), Text(entry.name));
  return -1;
}

bool PlaylistStore::refresh(const std::string& bytes) {
  const std::size_t fingerprint = Fingerprint(bytes);
  if (fingerprint == fingerprint_) return false;
  StationRows onDisk = StationRows::ofPlaylist(bytes);
  fingerprint_ = fingerprint;
  form_ = onDisk.form();
  readDirectoryIds(bytes);
  if (onDisk == rows()) return false;
  replaceRows(std::move(onDisk));
  return true;
}

// Reads the file, applies the change to what it holds and writes it back, so that
// what another program wrote since is kept. The new bytes are read back before they
// are written: a change that would read differently (say, a text the file's encoding
// cannot hold) is never stored.
EditResult PlaylistStore::save(const PlaylistChange& change, StationRows& saved) {
  const std::filesystem::path path = playlistPath();
  std::string bytes;
  const bool creating = createsFile_ && IsMissing(path);
  try {
    bytes = creating ? std::string(kNewPlaylist) : fileio::ReadWholeFile(path);
  } catch (const std::exception& e) {
    return Failed(
        QCoreApplication::translate("stations::PlaylistStore", "%1. Nothing was changed.").arg(FailureReason(e)));
  }
  std::optional<PlaylistDocument> doc = PlaylistDocument::Parse(bytes);
  if (!doc) {
    return Failed(QCoreApplication::translate(
                      "stations::PlaylistStore",
                      "\"%1\" is no longer an extended M3U playlist (another program changed it); nothing was saved.")
                      .arg(PathText(path)));
  }
  const bool reloaded = refresh(bytes);
  StationLists after = rows().lists();
  QString why;
  if (!change(*doc, after, why)) return Failed(why, reloaded);

  std::string written = doc->Bytes();
  // An import that added nothing leaves the file, and its backup, alone.
  if (written == bytes) {
    saved = StationRows::ofPlaylist(std::move(bytes));
    return {true, {}, reloaded};
  }
  // The rows the candidate reads as, kept when they are the ones meant: they become the
  // list's rows once the file is written.
  std::optional<StationRows> read;
  auto readsBack = [&](const std::string& candidate) {
    read = StationRows::ofPlaylist(candidate);
    if (read->form() == form_ && read->holds(after)) return true;
    read.reset();
    return false;
  };
  if (!readsBack(written)) written = doc->BytesAsUtf8();
  if (!readsBack(written)) {
    return Failed(QCoreApplication::translate(
                      "stations::PlaylistStore",
                      "The change cannot be stored in \"%1\" so that it reads back as it was meant; nothing was saved.")
                      .arg(PathText(path)),
                  reloaded);
  }
  try {
    if (!creating) fileio::ReplaceFileAtomically(programFolder() / kFavoritesBackupFileName, bytes);
    fileio::ReplaceFileAtomically(path, written);
  } catch (const std::exception& e) {
    return Failed(QCoreApplication::translate(
                      "stations::PlaylistStore",
                      "Could not save \"%1\": %2. The file is as it was, and the list shows what it holds.")
                      .arg(PathText(path), FailureReason(e)),
                  reloaded);
  }
  fingerprint_ = Fingerprint(written);
  createsFile_ = false;
  readDirectoryIds(written);
  saved = std::move(*read);
  return {true, {}, reloaded};
}

EditResult PlaylistStore::add(const StationEntry& entry, const QString& directoryId) {
  return append({entry}, false, directoryId).result;
}

ImportResult PlaylistStore::import(const std::vector<StationEntry>& entries) {
  return append(entries, true);
}

ImportResult PlaylistStore::append(const std::vector<StationEntry>& entries, bool importing,
                                   const QString& directoryId) {
  std::vector<std::pair<std::u16string, std::u16string>> attributes;
  if (!directoryId.isEmpty()) attributes.emplace_back(kDirectoryIdAttribute, directoryId.toStdU16String());
  ImportResult imported;
  StationLists added;
  StationRows saved;
  const EditResult result = save(
      [&](PlaylistDocument& doc, StationLists& lists, QString& why) {
        std::set<std::u16string> addresses(lists.urls.begin(), lists.urls.end());
        imported.skipped = 0;
        added = StationLists{};
        for (const StationEntry& entry : entries) {
          const StationEntry stored = doc.Stored(entry);
          const bool known = !addresses.insert(stored.address).second;
          if (stored.address.empty() || (importing && known)) {
            ++imported.skipped;
            continue;
          }
          doc.Append(stored, attributes);
          added.names.push_back(ListedName(stored));
          added.urls.push_back(stored.address);
          if (form_ == PlaylistForm::Tagged) added.groups.push_back(catalogue::GroupCaption(stored.group));
        }
        if (!importing && added.names.empty()) {
          why = BadAddressText();
          return false;
        }
        lists.names.insert(lists.names.end(), added.names.begin(), added.names.end());
        lists.urls.insert(lists.urls.end(), added.urls.begin(), added.urls.end());
        lists.groups.insert(lists.groups.end(), added.groups.begin(), added.groups.end());
        return true;
      },
      saved);
  imported.result = result;
  if (!result.ok) {
    imported.skipped = 0;
    return imported;
  }
  imported.added = static_cast<int>(added.names.size());
  if (imported.added == 0) return imported;
  changeRows({RowChange::Kind::Inserted, rowCount(), imported.added}, [&] { rowsToChange() = std::move(saved); });
  return imported;
}

EditResult PlaylistStore::edit(int row, const StationEntry& entry) {
  const StationEntry old = entryAt(row);
  int at = row;
  StationRows saved;
  const EditResult result = save(
      [&](PlaylistDocument& doc, StationLists& lists, QString& why) {
        at = locate(row, old, why);
        if (at < 0) return false;
        StationEntry current = entryAt(at);
        StationEntry stored = doc.Stored(entry);
        // A station without a title of its own is listed by its address. The dialog
        // shows that as its name; left so, it stays without a title (and follows its
        // address), and a name left as it was is never filtered again.
        if (entry.name == current.name) {
          stored.name = current.name == current.address ? std::u16string() : current.name;
        }
        if (current.name == current.address) current.name.clear();
        doc.Replace(static_cast<std::size_t>(at), current, stored);
        lists.names[at] = ListedName(stored);
        lists.urls[at] = stored.address;
        if (form_ == PlaylistForm::Tagged) lists.groups[at] = catalogue::GroupCaption(stored.group);
        return true;
      },
      saved);
  if (!result.ok) return result;
  changeRows({RowChange::Kind::Changed, at}, [&] { rowsToChange() = std::move(saved); });
  return result;
}

EditResult PlaylistStore::remove(int row, RemovedStation& removed) {
  const StationEntry old = entryAt(row);
  int at = row;
  RemovedStation taken;
  StationRows saved;
  const EditResult result = save(
      [&](PlaylistDocument& doc, StationLists& lists, QString& why) {
        at = locate(row, old, why);
        if (at < 0) return false;
        const auto station = static_cast<std::size_t>(at);
        taken = RemovedStation{at, entryAt(at), doc.StationBytes(station), {}, doc.BlockIndex(station), 0};
        doc.Remove(station);
        EraseItem(lists.names, station);
        EraseItem(lists.urls, station);
        EraseItem(lists.groups, station);
        return true;
      },
      saved);
  if (!result.ok) return result;
  changeRows({RowChange::Kind::Removed, at}, [&] { rowsToChange() = std::move(saved); });
  taken.fingerprint = fingerprint_;
  removed = std::move(taken);
  return result;
}

EditResult PlaylistStore::restore(const RemovedStation& removed) {
  int at = 0;
  StationRows saved;
  const EditResult result = save(
      [&](PlaylistDocument& doc, StationLists& lists, QString&) {
        at = std::min(removed.row, static_cast<int>(lists.names.size()));
        // Untouched since the removal: back to exactly where it stood.
        if (fingerprint_ == removed.fingerprint) {
          doc.InsertAtBlock(removed.block, removed.bytes);
        } else {
          doc.Insert(static_cast<std::size_t>(at), removed.bytes);
        }
        InsertItem(lists.names, static_cast<std::size_t>(at), removed.entry.name);
        InsertItem(lists.urls, static_cast<std::size_t>(at), removed.entry.address);
        if (form_ == PlaylistForm::Tagged) {
          InsertItem(lists.groups, static_cast<std::size_t>(at), catalogue::GroupCaption(removed.entry.group));
        }
        return true;
      },
      saved);
  if (!result.ok) return result;
  changeRows({RowChange::Kind::Inserted, at}, [&] { rowsToChange() = std::move(saved); });
  return result;
}

EditResult PlaylistStore::move(int from, int to) {
  const StationEntry old = entryAt(from);
  int at = from;
  int target = to;
  StationRows saved;
  const EditResult result = save(
      [&](PlaylistDocument& doc, StationLists& lists, QString& why) {
        at = locate(from, old, why);
        if (at < 0) return false;
        // Moved by as many rows as the user asked, from where it stands now.
        target = std::clamp(at + (to - from), 0, static_cast<int>(lists.names.size()) - 1);
        doc.Move(static_cast<std::size_t>(at), static_cast<std::size_t>(target));
        MoveItem(lists.names, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
        MoveItem(lists.urls, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
        MoveItem(lists.groups, static_cast<std::size_t>(at), static_cast<std::size_t>(target));
        return true;
      },
      saved);
  if (!result.ok) return result;
  if (at == target) {
    // Nothing moved: the same stations, read from what the file holds.
    rowsToChange() = std::move(saved);
    return result;
  }
  changeRows({RowChange::Kind::Moved, at, 1, target}, [&] { rowsToChange() = std::move(saved); });
  return result;
}

}  // namespace stations
