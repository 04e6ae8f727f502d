#pragma once
// The station list: the stations of the folder "stations" beside the player, or else
// of its playlist "favorites.m3u", as a Qt list model of their names, and the editor
// that keeps them where they came from.
//
// Editing (all on the UI thread; each call writes to disk before the list changes):
//   addStation, editStation, removeStation (+ undoRemove), moveStation / moveUp /
//   moveDown (and moveRows, which a QListView's internal drag and drop calls),
//   importPlaylist, exportPlaylist.
// Each returns an EditResult: ok, or what failed in words a user can act on. After a
// failure the list shows what is stored. The model emits the usual signals (rows
// inserted, removed, moved, data changed), or a reset when it had to read the storage
// again because another program changed it.
//
// Where each edit goes:
//   favorites.m3u: rewritten whole, by a new file and a rename, the previous version
//     kept as favorites.m3u.bak. The lines of stations that did not change keep their
//     bytes; changed and new ones are written in the file's form (tagged with
//     group-title, or the simple "#EXTINF:-1," form, which holds no groups).
//   stations/: one file per station: added, rewritten, renamed, deleted (undo writes it
//     back). The folder keeps no order, so Move is refused there (moveBlockedReason).
// Before each write the storage is read again: when another program changed it since,
// the list is read anew, the edit is applied to what is there (the station found by
// its name and address), or the result says it could not be.

#include <QAbstractListModel>
#include <QByteArray>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/playlist_reader.h"
#include "catalogue/station_entry.h"
#include "player/stations/station.h"
#include "player/stations/station_rows.h"

namespace catalogue {
class PlaylistDocument;
}

namespace stations {

inline constexpr char kFavoritesFileName[] = "favorites.m3u";
inline constexpr char kFavoritesBackupFileName[] = "favorites.m3u.bak";

// The message of a playlist that is not an extended M3U playlist.
inline constexpr char kWrongFormatText[] = "Wrong format m3u";

// A row shows at most this many characters of a name, then an ellipsis; name() gives
// it whole.
inline constexpr qsizetype kShownNameChars = 1000;

// What an editing dialog gives: the group is its title alone (no caption words).
struct StationInput {
  QString name;
  QString address;
  QString group;
  // The station directory's id of a station added from it, kept so that its record
  // can be read again later; empty for others. Only favorites.m3u in its tagged form
  // keeps it (as the "#EXTINF:" line's radio-browser-uuid attribute).
  QString directoryId = {};
};

// The "#EXTINF:" attribute that holds a station's directory id.
inline constexpr char16_t kDirectoryIdAttribute[] = u"radio-browser-uuid";

struct EditResult {
  bool ok = true;
  // Empty when ok; else what failed and what the list shows now.
  QString message;
  // The storage was read anew before the edit, since another program had changed it.
  bool reloaded = false;
};

struct ImportResult {
  EditResult result;
  int added = 0;
  // Entries whose address is in the list already (or came earlier in the same
  // playlist), and entries without an address the list can hold.
  int skipped = 0;
};

enum class StationSource { None, Folder, Playlist };

// Lives on the UI thread.
class StationListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // folder is the player's folder, which holds the station folder and the playlist.
  explicit StationListModel(std::filesystem::path folder, QObject* parent = nullptr);
  ~StationListModel() override;

  // Fills the list from the station folder when there is one, else from the playlist.
  // Throws fileio::EFOpenError, or fileio::EInOutError, when the playlist
  // cannot be read, and returns false, with the list empty, when it has the wrong form.
  bool load();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;
  // One row at a time, as a list view's internal move asks: destinationChild is the
  // row it goes before. False (nothing moved) where moving is not possible or the
  // write failed; lastError() then says why.
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                int destinationChild) override;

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

  // The station directory's id kept for the station at row; empty when none is.
  QString directoryId(int row) const;
  // What the list shows beside a station that has a directory id (its icon), or an
  // invalid value for none; called while the view paints.
  using DecorationLookup = std::function<QVariant(const QString& directoryId)>;
  void setDecorationLookup(DecorationLookup lookup);

  // The group titles of the list, each once, in the order they first appear.
  QStringList groups() const;
  // The rows in list order, at most most of each group (the stations without a group
  // count as one more group): what a menu of the stations by group can show.
  std::vector<int> firstRowsOfEachGroup(int most) const;

  // --- Editing ---
  StationSource source() const { return source_; }
  // Empty when the list can be edited; else why not (a playlist that could not be
  // read, or one of the wrong form, is never written over).
  QString editBlockedReason() const;
  bool canEdit() const { return editBlockedReason().isEmpty(); }
  // Empty when rows can be moved; else why not, for the menu to show.
  QString moveBlockedReason() const;
  bool canMove() const { return moveBlockedReason().isEmpty(); }
  // Whether the storage keeps a station's group (the simple playlist form and the
  // station folder do not).
  bool storesGroups() const;
  // The station as it would be stored: the name as the list will show it, the address
  // as it will be written (empty when it is no address the list can hold), the group
  // as kept (empty where none is stored).
  StationInput storedForm(const StationInput& input) const;

  // Appends a station (an address already in the list is allowed). Refused with a
  // reason for an empty name where a file needs one, a name another station file has,
  // or an address that does not begin with http:// or https://.
  EditResult addStation(const StationInput& input);
  EditResult editStation(int row, const StationInput& input);
  // Removes the station at row; undoRemove brings the last one removed back.
  EditResult removeStation(int row);
  bool canUndoRemove() const { return removed_.has_value(); }
  // The name of the station undoRemove would bring back.
  QString undoRemoveName() const;
  EditResult undoRemove();
  // The station at from ends up at row to.
  EditResult moveStation(int from, int to);
  EditResult moveUp(int row) { return moveStation(row, row - 1); }
  EditResult moveDown(int row) { return moveStation(row, row + 1); }

  // Appends the entries of a playlist (the bytes of an M3U, extended M3U, PLS, XSPF or
  // ASX file, or of a download of one) in their order, passing over addresses that are
  // in the list already. In the station folder a name that is taken gets " (2)",
  // " (3)", ... after it.
  ImportResult importPlaylist(const QByteArray& bytes);
  // The whole list, or the stations of one group, as extended M3U (see
  // catalogue::WriteExtendedPlaylist). A station whose file cannot be read is left out.
  QByteArray exportPlaylist(const std::optional<QString>& group = std::nullopt) const;
  // exportPlaylist written to path (a new file, then a rename).
  EditResult exportPlaylistTo(const std::filesystem::path& path,
                              const std::optional<QString>& group = std::nullopt) const;

  // What the last failed moveRows said.
  QString lastError() const { return lastError_; }

 private:
  struct Removed {
    int row = 0;
    catalogue::StationEntry entry;  // as it was listed; group without caption words
    std::string bytes;              // its lines in the playlist, or its station file
    std::filesystem::path file;     // its station file; empty for the playlist
    std::size_t block = 0;          // where its lines stood in the playlist
    std::size_t fingerprint = 0;    // of the playlist as the removal left it
  };
  // An edit of the playlist: applied to the document and to the lists the file must
  // read as afterwards; returns false with why set when it cannot be applied.
  using PlaylistChange = std::function<bool(catalogue::PlaylistDocument&, catalogue::StationLists&, QString& why)>;

  std::filesystem::path stationFolder() const;
  std::filesystem::path playlistPath() const;
  catalogue::StationEntry entryAt(int row) const;
  void replaceRows(StationRows rows);
  // Reads the storage again; true when what it holds differs from the list, which is
  // then reset to it.
  bool refreshFromPlaylist(const std::string& bytes);
  bool refreshFromFolder();
  // On success saved_ holds the rows of what the file holds now.
  EditResult savePlaylist(const PlaylistChange& change);
  // The row of the station the user meant, after the list may have been read anew.
  int findRow(int hint, const catalogue::StationEntry& entry) const;
  // findRow, or -1 with why saying the station is gone.
  int locate(int hint, const catalogue::StationEntry& entry, QString& why) const;
  void appendFolderRows(std::vector<std::u16string> names);

  EditResult addToFolder(const catalogue::StationEntry& entry);
  EditResult editInFolder(int row, const catalogue::StationEntry& entry);
  EditResult removeFromFolder(int row);
  EditResult restoreToFolder();
  // importing: duplicates are skipped and a taken name numbered; else (Add) one
  // station whose refusal is the result.
  ImportResult importToFolder(const std::vector<catalogue::StationEntry>& entries, bool importing);
  ImportResult importToPlaylist(const std::vector<catalogue::StationEntry>& entries, bool importing,
                                const QString& directoryId = {});
  // The directory ids the playlist's bytes keep, by address.
  void readDirectoryIds(std::string_view bytes);

  std::filesystem::path folder_;
  // The names are the rows; the station folder keeps no addresses or groups in them.
  StationRows rows_;
  // The playlist's rows as the last savePlaylist left the file.
  StationRows saved_;
  StationSource source_ = StationSource::None;
  catalogue::PlaylistForm form_ = catalogue::PlaylistForm::WrongFormat;
  // Fingerprint of the playlist bytes last read or written: another program's write
  // shows as a difference.
  std::size_t playlistHash_ = 0;
  std::optional<Removed> removed_;
  // Why the list cannot be edited; empty when it can.
  QString blockedReason_;
  QString lastError_;
  // Directory ids by stored address (a station's row moves, its address stays).
  std::map<std::u16string, QString> directoryIds_;
  DecorationLookup decorationLookup_;
};

}  // namespace stations
