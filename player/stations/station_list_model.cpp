/*
 * Serves station names to a list view and resolves one row into a playable station. load() fills
 * the lists from the station folder or the playlist, and rowCount() and data() then answer from
 * those lists in memory. station() goes back to the disk for the folder, so its address can be
 * newer than the row it belongs to.
 */
#include "player/stations/station_list_model.h"

#include <stdexcept>
#include <utility>

#include "catalogue/station_folder.h"

namespace stations {

namespace {

// A list has no entry at the row asked for.
class ListIndexError : public std::out_of_range {
 public:
  explicit ListIndexError(int row) : std::out_of_range("List index out of bounds (" + std::to_string(row) + ")") {}
};

const std::u16string& EntryAt(const std::vector<std::u16string>& list, int row) {
  // A list of 3 entries accepts rows 0 to 2; -1 and 3 throw.
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) throw ListIndexError(row);
  return list[static_cast<std::size_t>(row)];
}

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

StationListModel::StationListModel(std::filesystem::path folder, QObject* parent)
    : QAbstractListModel(parent), folder_(std::move(folder)) {}

bool StationListModel::load() {
  const std::filesystem::path stationFolder = folder_ / catalogue::kStationFolderName;
  catalogue::StationLists lists;
  bool rightForm = true;
  if (catalogue::IsStationFolder(stationFolder)) {
    lists.names = catalogue::ScanStationNames(stationFolder);
  } else {
    // The result is gathered in a local, so a read that throws leaves the rows on show as they
    // were.
    catalogue::PlaylistReadResult result = catalogue::ReadPlaylistFile(folder_ / kFavoritesFileName);
    rightForm = result.form != catalogue::PlaylistForm::WrongFormat;
    lists = std::move(result.lists);
  }
  // The names stay as read: a row's text is made only when the view shows it, so a
  // list of 100,000 stations costs no more than the file's own text.
  beginResetModel();
  lists_ = std::move(lists);
  endResetModel();
  return rightForm;
}

int StationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lists_.names.size());
}

QVariant StationListModel::data(const QModelIndex& index, int role) const {
  // Tested here because name() throws for a row past the end, while a view expects an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return name(index.row());
}

QString StationListModel::name(int row) const { return Text(EntryAt(lists_.names, row)); }

QString StationListModel::groupName(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= lists_.groups.size()) return {};
  static constexpr char16_t kCaption[] = u"Group Title: ";
  QString caption = Text(lists_.groups[row]);
  // "Group Title: Jazz" becomes "Jazz"; a caption that does not start with these words comes back
  // whole.
  if (caption.startsWith(QStringView(kCaption))) caption.remove(0, QStringView(kCaption).size());
  return caption;
}

Station StationListModel::station(int row) const {
  // name() throws for a bad row before the disk is touched.
  Station station{name(row), {}, std::nullopt};
  const std::filesystem::path stationFolder = folder_ / catalogue::kStationFolderName;
  if (catalogue::IsStationFolder(stationFolder)) {
    station.address = Text(catalogue::ReadStationUrl(catalogue::StationFilePath(stationFolder, station.name.toStdU16String())));
    return station;
  }
  station.address = Text(EntryAt(lists_.urls, row));
  // The caption stays whole here, unlike in groupName().
  if (!lists_.groups.empty()) station.group = Text(EntryAt(lists_.groups, row));
  return station;
}

}  // namespace stations
