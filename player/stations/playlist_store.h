#pragma once
// The station list kept in the playlist favorites.m3u beside the player.
//
// Each edit rewrites the file whole, by a new file and a rename, the previous version
// kept as favorites.m3u.bak. The lines of stations that did not change keep their
// bytes, and so do comments and lines the player does not know; changed and new
// stations are written in the file's form (tagged with group-title, or the simple
// "#EXTINF:-1," form, which holds no groups). A change that would not read back as it
// was meant (a text the file's encoding cannot hold) is written as UTF-8, or refused.
// Another program's write since the last read or write shows as a difference of the
// file's fingerprint. A station added from the station directory keeps its id as the
// radio-browser-uuid attribute of its "#EXTINF:" line.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/playlist_reader.h"
#include "player/stations/station_store.h"

namespace catalogue {
class PlaylistDocument;
}

namespace stations {

inline constexpr char kFavoritesFileName[] = "favorites.m3u";
inline constexpr char kFavoritesBackupFileName[] = "favorites.m3u.bak";

// Used on the UI thread only (it belongs to the station list).
class PlaylistStore : public StationStore {
 public:
  // Reads nothing: until load() the list is empty and cannot be edited.
  explicit PlaylistStore(std::filesystem::path folder);
  ~PlaylistStore() override;

  // Unreadable: the file cannot be opened or read; WrongFormat: it is no extended M3U
  // playlist. Either way the list is empty and the file is never written over, with
  // one exception: where there is no file at all (nothing to lose), the list can be
  // edited, and its first change creates the file in the tagged form.
  LoadResult load() override;

  QString directoryId(int row) const override;
  QString editBlockedReason() const override { return blockedReason_; }
  QString moveBlockedReason() const override { return blockedReason_; }
  bool storesGroups() const override { return form_ == catalogue::PlaylistForm::Tagged; }
  StationInput storedForm(const StationInput& input) const override;

  std::filesystem::path playlistPath() const;

 private:
  // An edit of the playlist: applied to the document and to the lists the file must
  // read as afterwards; returns false with why set when it cannot be applied.
  using PlaylistChange = std::function<bool(catalogue::PlaylistDocument&, catalogue::StationLists&, QString& why)>;

  EditResult add(const catalogue::StationEntry& entry, const QString& directoryId) override;
  EditResult edit(int row, const catalogue::StationEntry& entry) override;
  EditResult remove(int row, RemovedStation& removed) override;
  EditResult restore(const RemovedStation& removed) override;
  EditResult move(int from, int to) override;
  ImportResult import(const std::vector<catalogue::StationEntry>& entries) override;

  // importing: known addresses are skipped; else (Add) one station whose refusal is
  // the result.
  ImportResult append(const std::vector<catalogue::StationEntry>& entries, bool importing,
                      const QString& directoryId = {});
  // Reads the file, applies the change and writes it. On success saved holds the rows
  // of what the file holds now, for the caller to show.
  EditResult save(const PlaylistChange& change, StationRows& saved);
  // Takes the file's bytes as read before a write: true when its stations differ from
  // the rows, which are then reset to them.
  bool refresh(const std::string& bytes);
  // The row of the station the user meant, after the rows may have been read anew; -1
  // with why saying it is gone.
  int locate(int hint, const catalogue::StationEntry& entry, QString& why) const;
  // The directory ids the playlist's bytes keep, by address.
  void readDirectoryIds(std::string_view bytes);

  catalogue::PlaylistForm form_ = catalogue::PlaylistForm::WrongFormat;
  // Fingerprint of the playlist bytes last read or written: another program's write
  // shows as a difference.
  std::size_t fingerprint_ = 0;
  // Why the list cannot be edited; empty when it can.
  QString blockedReason_;
  // There was no file when the list was read: the first write creates it (only while
  // there still is none), with no backup, since there was nothing before.
  bool createsFile_ = false;
  // Directory ids by stored address (a station's row moves, its address stays).
  std::map<std::u16string, QString> directoryIds_;
};

}  // namespace stations
