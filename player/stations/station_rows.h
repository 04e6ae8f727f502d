#pragma once
// The rows of the station list: a playlist's index, whose names, addresses and groups
// are decoded when a row is asked for, or lists held decoded (the station folder's
// names, a playlist that has no byte lines to index). Opening a playlist of a million
// stations costs a look at each line and keeps little more than the file's bytes.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/playlist_reader.h"

namespace stations {

// Used on the UI thread only (it belongs to the station list).
class StationRows {
 public:
  StationRows() = default;
  explicit StationRows(catalogue::StationLists lists) : lists_(std::move(lists)) {}

  // The stations of a playlist's bytes, as ReadPlaylistText reads them.
  static StationRows ofPlaylist(std::string bytes);
  catalogue::PlaylistForm form() const { return form_; }

  std::size_t size() const;
  std::u16string name(std::size_t row) const;
  // name(row) as the list shows it.
  QString nameText(std::size_t row) const;
  // The counts of addresses and group captions the rows hold (the station folder
  // holds neither; the simple playlist form no captions).
  std::size_t addressCount() const;
  std::size_t captionCount() const;
  // Empty at a row past addressCount() or captionCount().
  std::u16string address(std::size_t row) const;
  std::u16string caption(std::size_t row) const;

  // Each row's group (its caption without the caption's words; empty: none) as an
  // index into groupNames(), which lists each group once, in the order it first
  // appears. Made when first asked for and kept.
  const std::vector<std::uint32_t>& groupIds() const;
  const std::vector<std::u16string>& groupNames() const;

  // Every row decoded, as ReadPlaylistText gives them.
  catalogue::StationLists lists() const;
  // The names, decoded and held from now on, to be changed in place (the station
  // folder's rows).
  std::vector<std::u16string>& names();

  // The same stations, row by row.
  bool operator==(const StationRows& other) const;
  // Whether the rows are these lists, row by row.
  bool holds(const catalogue::StationLists& lists) const;

 private:
  std::optional<catalogue::PlaylistIndex> index_;
  // The names of stations whose lines are long, decoded once: a name of megabytes
  // would otherwise be decoded at every repaint of its row. Never more than a few.
  mutable std::map<std::size_t, QString> longNames_;
  // groupIds() and groupNames(); empty until asked for (the station folder, which
  // changes its rows in place, has no groups).
  mutable std::vector<std::uint32_t> groupIds_;
  mutable std::vector<std::u16string> groupNames_;
  catalogue::StationLists lists_;  // unused while index_ holds the rows
  catalogue::PlaylistForm form_ = catalogue::PlaylistForm::WrongFormat;
};

}  // namespace stations
