/*
 * Serves search results to a table view and calls back to its owner for what it lacks. Painting a
 * row without an icon leads through data() to the icon callback; the owner answers later with
 * setIcon, which has the row painted again. Scrolling to the end leads through fetchMore to the
 * page callback, answered with append and setMayHaveMore.
 */
#include "player/shell/directory_results_model.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

using directory::DirectoryStation;

// Leaves out what is unknown: "MP3", 128 and no HLS give "MP3 128 kbit/s", a bitrate of 0 drops
// out, and a station with none of the three gives an empty text.
QString FormatText(const DirectoryStation& station) {
  QStringList parts;
  if (!station.codec.isEmpty()) parts << station.codec;
  if (station.bitrate > 0)
    parts << QCoreApplication::translate("DirectoryResultsModel", "%1 kbit/s").arg(QLocale().toString(station.bitrate));
  if (station.hls) parts << QStringLiteral("HLS");
  return parts.join(u' ');
}

DirectoryResultsModel::DirectoryResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void DirectoryResultsModel::replace(const QList<DirectoryStation>& stations) {
  beginResetModel();
  // The icons and the record of those asked for stay, so a station found again shows its icon at
  // once.
  stations_ = stations;
  endResetModel();
}

void DirectoryResultsModel::append(const QList<DirectoryStation>& stations) {
  // An empty page would announce a last row before the first, which beginInsertRows does not
  // allow.
  if (stations.isEmpty()) return;
  // Both ends are inclusive and counted before the list grows: 20 stations after 50 rows announce
  // rows 50 to 69.
  beginInsertRows(QModelIndex(), rowCount(), rowCount() + static_cast<int>(stations.size()) - 1);
  stations_ += stations;
  endInsertRows();
}

void DirectoryResultsModel::setIcon(const QString& uuid, const QIcon& icon) {
  // A null icon is not stored, and the station stays marked as asked for, so its row simply
  // remains without one.
  if (icon.isNull()) return;
  icons_.insert(uuid, icon);
  // Goes through the whole list, since a station may stand in more than one row when pages
  // overlap.
  for (int row = 0; row < rowCount(); ++row) {
    if (stations_[row].uuid != uuid) continue;
    const QModelIndex at = index(row, NameColumn);
    emit dataChanged(at, at, {Qt::DecorationRole});
  }
}

int DirectoryResultsModel::rowCount(const QModelIndex& parent) const {
  // A table has no rows below its cells, so a valid parent gets 0.
  return parent.isValid() ? 0 : static_cast<int>(stations_.size());
}

int DirectoryResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant DirectoryResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DirectoryStation& station = stations_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return text(station, index.column());
    case Qt::ToolTipRole:
      return index.column() == TagsColumn ? text(station, TagsColumn) : QVariant();
    case Qt::DecorationRole:
      return index.column() == NameColumn ? icon(station) : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == VotesColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
      return {};
  }
}

QVariant DirectoryResultsModel::text(const DirectoryStation& station, int column) const {
  switch (column) {
    case NameColumn:
      return station.name;
    case CountryColumn:
      return station.country;
    case TagsColumn:
      return station.tags.join(QStringLiteral(", "));
    case FormatColumn:
      return FormatText(station);
    case VotesColumn:
      return station.votes;
    default:
      return {};
  }
}

QVariant DirectoryResultsModel::icon(const DirectoryStation& station) const {
  const auto found = icons_.constFind(station.uuid);
  if (found != icons_.constEnd()) return *found;
  if (station.favicon.isEmpty() || !iconWanted_ || iconsAsked_.contains(station.uuid)) return {};
  // Marked before the call, so that a repaint set off by the callback does not ask a second time.
  iconsAsked_.insert(station.uuid);
  iconWanted_(station);
  return {};
}

QVariant DirectoryResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case NameColumn:
      return tr("Name");
    case CountryColumn:
      return tr("Country");
    case TagsColumn:
      return tr("Tags");
    case FormatColumn:
      return tr("Format");
    case VotesColumn:
      return tr("Votes");
    default:
      return {};
  }
}

bool DirectoryResultsModel::canFetchMore(const QModelIndex& parent) const {
  // Without a callback there is nobody to ask, so the view is told there is no more.
  return !parent.isValid() && mayHaveMore_ && moreWanted_;
}

void DirectoryResultsModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // One page at a time: the window says when more may come again.
  mayHaveMore_ = false;
  // Called after the flag is cleared: a callback that answers at once may set it again, and that
  // must not be overwritten.
  moreWanted_();
}
