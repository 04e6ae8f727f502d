#pragma once
// The stations a directory search found, as the rows of the "Find stations" table:
// name (with the station's icon), country, tags, codec and bitrate, votes. The rows
// grow a page at a time: a view that scrolls to the end asks for more (fetchMore),
// and an icon is asked for once, when its row is first shown.

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>

#include <functional>

#include "player/directory/directory_station.h"

// UI thread only.
class DirectoryResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { NameColumn, CountryColumn, TagsColumn, FormatColumn, VotesColumn, ColumnCount };

  using StationWanted = std::function<void(const directory::DirectoryStation& station)>;

  explicit DirectoryResultsModel(QObject* parent = nullptr);

  // Called when a row shows a station whose icon was not asked for yet.
  void setIconWanted(StationWanted wanted) { iconWanted_ = std::move(wanted); }
  // Called when a view wants rows beyond the last while more may come.
  void setMoreWanted(std::function<void()> wanted) { moreWanted_ = std::move(wanted); }

  // The first page of a new search in place of what was shown.
  void replace(const QList<directory::DirectoryStation>& stations);
  void append(const QList<directory::DirectoryStation>& stations);
  // Whether the directory may have more rows to give, and no page is on its way.
  void setMayHaveMore(bool more) { mayHaveMore_ = more; }
  bool mayHaveMore() const { return mayHaveMore_; }
  void setIcon(const QString& uuid, const QIcon& icon);

  const directory::DirectoryStation& station(int row) const { return stations_.at(row); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  QVariant text(const directory::DirectoryStation& station, int column) const;
  QVariant icon(const directory::DirectoryStation& station) const;

  QList<directory::DirectoryStation> stations_;
  QHash<QString, QIcon> icons_;
  // Stations whose icon was asked for: each is asked for once. Painting fills it.
  mutable QSet<QString> iconsAsked_;
  StationWanted iconWanted_;
  std::function<void()> moreWanted_;
  bool mayHaveMore_ = false;
};

// "MP3 128 kbit/s", "AAC+ HLS", or what of it the directory knows.
QString FormatText(const directory::DirectoryStation& station);
