#pragma once
// The station list: the stations of the folder "stations" beside the player, or else
// of its playlist "favorites.m3u", as a Qt list model of their names.

#include <QAbstractListModel>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/playlist_reader.h"
#include "player/stations/station.h"

namespace stations {

inline constexpr char kFavoritesFileName[] = "favorites.m3u";

// The message of a playlist that is not an extended M3U playlist.
inline constexpr char kWrongFormatText[] = "Wrong format m3u";

// Lives on the UI thread.
class StationListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // folder is the player's folder, which holds the station folder and the playlist.
  explicit StationListModel(std::filesystem::path folder, QObject* parent = nullptr);

  // Fills the list from the station folder when there is one, else from the playlist.
  // Throws fileio::EFOpenError, or fileio::EInOutError, when the playlist
  // cannot be read, and returns false, with the list empty, when it has the wrong form.
  bool load();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  QString name(int row) const;
  // The group the playlist puts the station at row in, without the caption's words;
  // empty when it has none.
  QString groupName(int row) const;
  // The station at row, its address found anew: from its station file while the
  // station folder exists (it may have appeared or gone since the list was read),
  // else from the playlist. Throws when the station file cannot be read, and a
  // std::out_of_range ("List index out of bounds (row)") when the playlist holds no
  // address, or no group while it has groups, at row.
  Station station(int row) const;

 private:
  std::filesystem::path folder_;
  // Paired by position only: a playlist may give more names than addresses.
  // The names are the rows; addresses and groups stay empty for the station folder.
  catalogue::StationLists lists_;
};

}  // namespace stations
