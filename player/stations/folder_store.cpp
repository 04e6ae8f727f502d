/*
 * Keeps a station list as one file per station: the disk holds the truth, and the rows in memory
 * are a list of names that follows it. Adding, importing, editing, removing and restoring all
 * begin with a fresh scan that resets the rows if the names on disk differ, then write or delete
 * the file, and only then announce the row change. A file operation that throws becomes a failed
 * result and leaves its row alone. Edits and removals remember the station before that scan, since
 * its row may have shifted, and look it up again by name.
 */
#include "player/stations/folder_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "catalogue/station_file_edit.h"
#include "catalogue/station_folder.h"
#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "player/stations/store_failures.h"

namespace stations {

namespace {

using catalogue::StationEntry;

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

QString NameNeededText() {
  return QCoreApplication::translate("stations::FolderStore", "A station in the stations folder needs a name.");
}

QString NameTakenText(const std::u16string& name) {
  return QCoreApplication::translate("stations::FolderStore",
                                     "A station named \"%1\" is already in the stations folder.")
      .arg(Text(name));
}

// True for a link whose target is gone too, since symlink_status does not follow links, so such a
// name counts as occupied. A path whose state cannot be determined counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

FolderStore::FolderStore(std::filesystem::path folder) : StationStore(std::move(folder)) {}

FolderStore::~FolderStore() = default;

LoadResult FolderStore::load() {
  catalogue::StationLists lists;
  // Only names are filled in. Addresses stay in the files, and create reads them when it needs to
  // compare.
  lists.names = catalogue::ScanStationNames(stationFolder());
  replaceRows(StationRows(std::move(lists)));
  return {};
}

QString FolderStore::moveBlockedReason() const {
  return QCoreApplication::translate("stations::FolderStore",
                                     "The stations folder keeps no order: it lists a file per station, by its name.");
}

// The group comes back empty whatever was typed, since this store keeps none.
StationInput FolderStore::storedForm(const StationInput& input) const {
  return {Text(catalogue::StoredStationName(input.name.toStdU16String())),
          Text(catalogue::StoredAddress(input.address.toStdU16String())),
          {}};
}

// Compares names only, so a file whose address was changed by another program does not count as a
// difference. With rows B, A a scan giving A, B returns false; a scan giving A, B, C resets the
// rows and returns true.
bool FolderStore::refresh() {
  std::vector<std::u16string> names = catalogue::ScanStationNames(stationFolder());
  // The folder keeps no order: the same files in another order (a station added here
  // is listed last, the file system may list it first) are the same list, which keeps
  // the order it shows.
  std::vector<std::u16string> sorted = names;
  // A copy, so that sorting it leaves the shown order alone.
  std::vector<std::u16string> listed = rowsToChange().names();
  std::sort(sorted.begin(), sorted.end());
  std::sort(listed.begin(), listed.end());
  if (sorted == listed) return false;
  catalogue::StationLists lists;
  // The unsorted scan is stored, so after a reset the rows stand in the order the scan gave.
  lists.names = std::move(names);
  replaceRows(StationRows(std::move(lists)));
  return true;
}

// Call it after refresh, with the entry taken before it: hint may by then point at another
// station.
int FolderStore::locate(int hint, const StationEntry& entry, QString& why) const {
  // The folder's rows are names alone: a file is its station.
  const int at = findRow(hint, [&](int row) { return rows().name(static_cast<std::size_t>(row)) == entry.name; });
  if (at >= 0) return at;
  why = QCoreApplication::translate(
            "stations::FolderStore",
            "The station \"%1\" is no longer in the stations folder (another program removed it). The list shows "
            "what the folder holds now.")
            .arg(Text(entry.name));
  return -1;
}

void FolderStore::appendRows(std::vector<std::u16string> names) {
  // Without this an import that added nothing would announce an insertion of zero rows.
  if (names.empty()) return;
  changeRows({RowChange::Kind::Inserted, rowCount(), static_cast<int>(names.size())}, [&] {
    std::vector<std::u16string>& rows = rowsToChange().names();
    rows.insert(rows.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
  });
}

// The directory id is dropped, as a station file here is written from its address alone.
EditResult FolderStore::add(const StationEntry& entry, const QString&) {
  return create({entry}, false).result;
}

ImportResult FolderStore::import(const std::vector<StationEntry>& entries) {
  return create(entries, true);
}

// Add passes a single entry, so its early returns leave no written file without a row. An import
// may write many files, and their rows are appended together at the end.
ImportResult FolderStore::create(const std::vector<StationEntry>& entries, bool importing) {
  ImportResult imported;
  const bool reloaded = refresh();
  imported.result.reloaded = reloaded;
  const std::vector<std::u16string>& listed = rowsToChange().names();
  // The addresses of the stations there, each read from its file.
  std::set<std::u16string> addresses;
  for (const std::u16string& name : listed) {
    try {
      addresses.insert(catalogue::ReadStationUrl(catalogue::StationFilePath(stationFolder(), name)));
    } catch (const std::exception&) {
      // A file that cannot be read holds no address to compare with.
    }
  }
  // A copy that also collects the names written in this run, while the rows stay unchanged until
  // appendRows.
  std::set<std::u16string> taken(listed.begin(), listed.end());
  std::vector<std::u16string> added;
  for (const StationEntry& entry : entries) {
    const std::u16string address = catalogue::StoredAddress(entry.address);
    if (!importing && address.empty()) {
      imported.result = Failed(BadAddressText(), reloaded);
      return imported;
    }
    // Addresses written earlier in the same import count as well, so a station given twice is
    // added once. Add lets a known address through and refuses only an empty one.
    if (address.empty() || (importing && addresses.contains(address))) {
      ++imported.skipped;
      continue;
    }
    std::u16string base = catalogue::StoredStationName(entry.name);
    if (!importing && base.empty()) {
      imported.result = Failed(NameNeededText(), reloaded);
      return imported;
    }
    // An imported station without a usable name is named after its address.
    if (base.empty()) base = catalogue::StoredStationName(address);
    std::u16string name = base;
    // Numbers are put on base, not on the last attempt: with "Jazz" and "Jazz (2)" taken, the
    // result is "Jazz (3)". The disk is asked too, since something not listed as a station may
    // hold the name.
    for (int n = 2; taken.contains(name) || Exists(stationFolder() / codepage::EncodeAnsi(name)); ++n) {
      if (!importing) {
        imported.result = Failed(NameTakenText(base), reloaded);
        return imported;
      }
      name = base + u" (" + QString::number(n).toStdU16String() + u")";
    }
    const std::filesystem::path file = stationFolder() / codepage::EncodeAnsi(name);
    try {
      catalogue::CreateStationFile(file, catalogue::StationFileBytes(address, {}), programFolder());
    } catch (const std::exception& e) {
      // One arg call fills both places at once, so a path that itself contains "%2" is not filled
      // in again.
      imported.result =
          Failed(QCoreApplication::translate("stations::FolderStore", "Could not write the station file \"%1\": %2.")
                     .arg(PathText(file), FailureReason(e)),
                 reloaded);
      // Stops the import but does not return: the files written so far still get their rows and
      // are counted.
      break;
    }
    addresses.insert(address);
    taken.insert(name);
    added.push_back(name);
  }
  // Counted before the names are moved away.
  imported.added = static_cast<int>(added.size());
  appendRows(std::move(added));
  return imported;
}

EditResult FolderStore::edit(int row, const StationEntry& entry) {
  // Read before refresh, which may put another station at this row.
  const StationEntry old = entryAt(row);
  const bool reloaded = refresh();
  QString why;
  const int at = locate(row, old, why);
  if (at < 0) return Failed(why, reloaded);
  const std::u16string name = catalogue::StoredStationName(entry.name);
  if (name.empty()) return Failed(NameNeededText(), reloaded);
  const std::filesystem::path file = catalogue::StationFilePath(stationFolder(), old.name);
  const std::filesystem::path renamed = stationFolder() / codepage::EncodeAnsi(name);
  try {
    const std::string bytes =
        catalogue::StationFileBytes(catalogue::StoredAddress(entry.address), fileio::ReadWholeFile(file));
    // An unchanged name skips the check for an existing file, which would find the station's own.
    if (name == old.name) {
      catalogue::ReplaceStationFile(file, bytes, programFolder());
    } else {
      if (Exists(renamed)) return Failed(NameTakenText(name), reloaded);
      catalogue::RenameStationFile(file, renamed, bytes, programFolder());
    }
  } catch (const std::exception& e) {
    return Failed(QCoreApplication::translate("stations::FolderStore",
                                              "Could not write the station file \"%1\": %2. The station is as it was.")
                      .arg(PathText(name == old.name ? file : renamed), FailureReason(e)),
                  reloaded);
  }
  // Announced even when only the address changed and the name is the same.
  changeRows({RowChange::Kind::Changed, at}, [&] { rowsToChange().names()[static_cast<std::size_t>(at)] = name; });
  return {true, {}, reloaded};
}

EditResult FolderStore::remove(int row, RemovedStation& removed) {
  const StationEntry old = entryAt(row);
  const bool reloaded = refresh();
  QString why;
  const int at = locate(row, old, why);
  if (at < 0) return Failed(why, reloaded);
  const std::filesystem::path file = catalogue::StationFilePath(stationFolder(), old.name);
  // The last two fields stay 0: they serve the playlist store's undo, while here the path and the
  // bytes are enough.
  RemovedStation taken{at, old, {}, file, 0, 0};
  try {
    // The bytes must be read before the file is deleted, as restore writes them back.
    taken.bytes = fileio::ReadWholeFile(file);
    catalogue::RemoveStationFile(file);
  } catch (const std::exception& e) {
    return Failed(QCoreApplication::translate("stations::FolderStore",
                                              "Could not delete the station file \"%1\": %2. The station is as it was.")
                      .arg(PathText(file), FailureReason(e)),
                  reloaded);
  }
  changeRows({RowChange::Kind::Removed, at}, [&] {
    std::vector<std::u16string>& names = rowsToChange().names();
    names.erase(names.begin() + at);
  });
  // Set only on success, so a failed removal leaves the caller's value untouched.
  removed = std::move(taken);
  return {true, {}, reloaded};
}

EditResult FolderStore::restore(const RemovedStation& removed) {
  const bool reloaded = refresh();
  try {
    catalogue::CreateStationFile(removed.file, removed.bytes, programFolder());
  } catch (const std::exception& e) {
    return Failed(
        QCoreApplication::translate("stations::FolderStore", "Could not write the station file \"%1\" back: %2.")
            .arg(PathText(removed.file), FailureReason(e)),
        reloaded);
  }
  // The list may have become shorter since: a station removed from row 9 goes to row 5, the end,
  // when 5 rows are left.
  const int at = std::min(removed.row, rowCount());
  changeRows({RowChange::Kind::Inserted, at}, [&] {
    std::vector<std::u16string>& names = rowsToChange().names();
    names.insert(names.begin() + at, removed.entry.name);
  });
  return {true, {}, reloaded};
}

// Refused without a scan, so neither the folder nor the rows are touched.
EditResult FolderStore::move(int, int) {
  return Failed(moveBlockedReason());
}

}  // namespace stations
