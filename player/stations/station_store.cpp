/*
 * Does the part of station keeping that does not depend on the kind of storage. Public edits run
 * the common checks and then hand over to the private virtual methods, which do the storing.
 * Changes of the rows pass through changeRows, so that a handler can wrap them. Lookup by row
 * chooses between a station's file and the rows at the time of the call, and both the address
 * search and the export build on it.
 */
#include "player/stations/station_store.h"

#include <QCoreApplication>

#include <exception>
#include <string_view>
#include <utility>

#include "catalogue/playlist_export.h"
#include "catalogue/playlist_import.h"
#include "catalogue/station_folder.h"
#include "platform/fileio/file_access.h"
#include "player/stations/store_failures.h"

namespace stations {

namespace {

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

StationLookup OutOfBounds(int row) {
  return {std::nullopt,
          QCoreApplication::translate("stations::StationStore", "List index out of bounds (%1)").arg(row)};
}

// The view owns nothing, so bytes must outlive it and stay unchanged meanwhile.
std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

StationStore::StationStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

StationStore::~StationStore() = default;

std::filesystem::path StationStore::stationFolder() const {
  return folder_ / catalogue::kStationFolderName;
}

void StationStore::changeRows(const RowChange& change, const std::function<void()>& apply) {
  if (handler_) {
    handler_(change, apply);
  } else {
    apply();
  }
}

void StationStore::replaceRows(StationRows rows) {
  // The lambda refers to the local rows and moves them out, so a handler must run apply before it
  // returns, and only once.
  changeRows({RowChange::Kind::Reset}, [&] { rows_ = std::move(rows); });
}

StationLookup StationStore::station(int row) const {
  if (row < 0 || row >= rowCount()) return OutOfBounds(row);
  const auto at = static_cast<std::size_t>(row);
  Station station{rows_.nameText(at), {}, std::nullopt};
  // Checked at every lookup, not remembered. In this branch the name leads to the station's file,
  // and neither group nor directory id is filled in.
  if (catalogue::IsStationFolder(stationFolder())) {
    try {
      station.address =
          Text(catalogue::ReadStationUrl(catalogue::StationFilePath(stationFolder(), station.name.toStdU16String())));
    } catch (const std::exception& e) {
      return {std::nullopt, FailureReason(e)};
    }
    return {std::move(station), {}};
  }
  // Rows listed from the station folder hold names but no addresses, so once the folder is gone a
  // row that exists can still end here.
  if (at >= rows_.addressCount()) return OutOfBounds(row);
  station.address = Text(rows_.address(at));
  // No captions at all means a list without groups, which is no error. If some rows have captions,
  // a row beyond them is out of bounds. The group is the caption as held, whereas entryAt and
  // exportPlaylist pass it through GroupOfCaption.
  if (rows_.captionCount() > 0) {
    if (at >= rows_.captionCount()) return OutOfBounds(row);
    station.group = Text(rows_.caption(at));
  }
  station.directoryId = directoryId(row);
  return {std::move(station), {}};
}

QString StationStore::directoryId(int) const {
  return {};
}

int StationStore::rowOfAddress(const QString& address) const {
  const std::u16string wanted = catalogue::StoredAddress(address.toStdU16String());
  // Without this return, an unusable address would match any station whose own address also has an
  // empty stored form.
  if (wanted.empty()) return -1;
  // station() finds each address where the list keeps it: the playlist, or the station's file.
  for (int row = 0; row < rowCount(); ++row) {
    // While the station folder exists this reads a file for each row tried. A station that cannot
    // be read is passed over and the search goes on.
    const StationLookup found = station(row);
    if (found.station && catalogue::StoredAddress(found.station->address.toStdU16String()) == wanted) return row;
  }
  return -1;
}

// Takes the address from the rows alone, unlike station(), so it is empty where the rows hold
// none.
catalogue::StationEntry StationStore::entryAt(int row) const {
  const auto at = static_cast<std::size_t>(row);
  return {rows_.name(at), rows_.address(at), catalogue::GroupOfCaption(rows_.caption(at))};
}

// Searches outward from hint, trying the lower row first at each distance: hint 5 tries 5, 4, 6,
// 3, 7. The bounds are tested before matches is called, so hint may lie just past the end; with 3
// rows, hint 3 tries 2, 1, 0.
int StationStore::findRow(int hint, const std::function<bool(int row)>& matches) const {
  const auto found = [&](int row) { return row >= 0 && row < rowCount() && matches(row); };
  if (found(hint)) return hint;
  for (int distance = 1; distance <= rowCount(); ++distance) {
    if (found(hint - distance)) return hint - distance;
    if (found(hint + distance)) return hint + distance;
  }
  return -1;
}

EditResult StationStore::addStation(const StationInput& input) {
  if (const QString why = editBlockedReason(); !why.isEmpty()) return Failed(why);
  const catalogue::StationEntry entry{input.name.toStdU16String(), input.address.toStdU16String(),
                                      input.group.toStdU16String()};
  // StoredAddress serves only as a test here. add() receives the address as it was typed.
  if (catalogue::StoredAddress(entry.address).empty()) return Failed(BadAddressText());
  return add(entry, input.directoryId);
}

EditResult StationStore::editStation(int row, const StationInput& input) {
  if (const QString why = editBlockedReason(); !why.isEmpty()) return Failed(why);
  if (row < 0 || row >= rowCount())
    return Failed(QCoreApplication::translate("stations::StationStore", "There is no station at row %1.").arg(row));
  const catalogue::StationEntry entry{input.name.toStdU16String(), input.address.toStdU16String(),
                                      input.group.toStdU16String()};
  if (catalogue::StoredAddress(entry.address).empty()) return Failed(BadAddressText());
  return edit(row, entry);
}

EditResult StationStore::removeStation(int row, RemovedStation& removed) {
  if (const QString why = editBlockedReason(); !why.isEmpty()) return Failed(why);
  if (row < 0 || row >= rowCount())
    return Failed(QCoreApplication::translate("stations::StationStore", "There is no station at row %1.").arg(row));
  return remove(row, removed);
}

EditResult StationStore::restoreStation(const RemovedStation& removed) {
  // The row is not checked here: a station removed from the end has a row equal to the present
  // rowCount(), so restore() has to accept that.
  if (const QString why = editBlockedReason(); !why.isEmpty()) return Failed(why);
  return restore(removed);
}

EditResult StationStore::moveStation(int from, int to) {
  if (const QString why = moveBlockedReason(); !why.isEmpty()) return Failed(why);
  const int count = rowCount();
  if (from < 0 || from >= count || to < 0 || to >= count)
    return Failed(QCoreApplication::translate("stations::StationStore", "There is no row to move it to."));
  // Nothing is written for a move onto itself, and move() can rely on two different rows.
  if (from == to) return {};
  return move(from, to);
}

ImportResult StationStore::importPlaylist(const QByteArray& bytes) {
  ImportResult imported;
  if (const QString why = editBlockedReason(); !why.isEmpty()) {
    imported.result = Failed(why);
    return imported;
  }
  const std::vector<catalogue::StationEntry> entries = catalogue::ReadImportedPlaylist(View(bytes));
  if (entries.empty()) {
    imported.result = Failed(
        catalogue::IsStreamPlaylist(View(bytes))
            ? QCoreApplication::translate(
                  "stations::StationStore",
                  "This is the playlist of one stream (HLS), not a list of stations: add its address as a station.")
            : QCoreApplication::translate("stations::StationStore", "The playlist holds no stations."));
    return imported;
  }
  return import(entries);
}

QByteArray StationStore::exportPlaylist(const std::optional<QString>& group) const {
  std::vector<catalogue::ExportedStation> stations;
  for (int row = 0; row < rowCount(); ++row) {
    const std::u16string groupName = catalogue::GroupOfCaption(rows_.caption(static_cast<std::size_t>(row)));
    // An empty group that is given selects the stations without a group, while no group at all
    // selects every station. The test comes before station(), which may have to read a file.
    if (group && Text(groupName) != *group) continue;
    // A station whose address cannot be read has nothing to export.
    const StationLookup found = station(row);
    if (!found.station) continue;
    catalogue::ExportedStation exported{
        {found.station->name.toStdU16String(), found.station->address.toStdU16String(), groupName}};
    // Read back in, the station can still be looked up in the directory.
    if (!found.station->directoryId.isEmpty()) {
      exported.attributes.emplace_back(kDirectoryIdAttribute, found.station->directoryId.toStdU16String());
    }
    stations.push_back(std::move(exported));
  }
  const std::string text = catalogue::WriteExtendedPlaylist(stations);
  // QByteArray copies the characters, since text ends with this function.
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

EditResult StationStore::exportPlaylistTo(const std::filesystem::path& path,
                                          const std::optional<QString>& group) const {
  // The playlist is composed in full before the target file is touched.
  const QByteArray bytes = exportPlaylist(group);
  try {
    fileio::ReplaceFileAtomically(path, View(bytes));
  } catch (const std::exception& e) {
    return Failed(QCoreApplication::translate("stations::StationStore", "Could not write \"%1\": %2.")
                      .arg(PathText(path), FailureReason(e)));
  }
  return {};
}

}  // namespace stations
