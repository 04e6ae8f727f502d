#pragma once
// Where the station list is kept, behind one interface: the playlist favorites.m3u
// (PlaylistStore) or the folder "stations" (FolderStore) beside the player. A store
// holds the list's rows as it last read or wrote them, checks each edit, writes it
// where the stations came from, and only then changes its rows; each change of rows
// goes through the row-change handler, which the list model wraps in Qt's signals.
//
// Errors: nothing throws out of a store (short of memory running out). An edit returns
// an EditResult (ok, or what failed in words a user can act on; the rows then show
// what is stored), a station looked up by row a StationLookup (the station, or the
// failure's text), load() a LoadResult.
//
// Before each write the storage is read again: when another program changed it since,
// the rows are read anew (a Reset), the edit is applied to what is there (the station
// found by its name and address), or the result says it could not be.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/station_entry.h"
#include "player/stations/station.h"
#include "player/stations/station_rows.h"

namespace stations {

// The "#EXTINF:" attribute that holds a station's directory id.
inline constexpr char16_t kDirectoryIdAttribute[] = u"radio-browser-uuid";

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

// What reading the storage found.
struct LoadResult {
  enum class Status {
    Read,
    // favorites.m3u is no extended M3U playlist: the list is empty, and the file is
    // never written over.
    WrongFormat,
    // favorites.m3u cannot be opened or read: the list is empty and cannot be edited,
    // unless there is no such file at all: then its first change creates it.
    Unreadable,
  };
  Status status = Status::Read;
  // WrongFormat: "Wrong format m3u", for a plain box; Unreadable: the failure's text
  // ("Cannot open file ...", or the input/output error's message), for the error box.
  QString message;
  bool ok() const { return status == Status::Read; }
};

// A station looked up by row, its address read anew.
struct StationLookup {
  // Nothing when its address cannot be read.
  std::optional<Station> station;
  // Why not: the input/output message of its station file, or "List index out of
  // bounds (row)" when the list holds no address (or no group) at the row.
  QString error;
};

// A station as its store needs it to put it back where it was.
struct RemovedStation {
  int row = 0;
  catalogue::StationEntry entry;  // as it was listed; group without caption words
  std::string bytes;              // its lines in the playlist, or its station file
  std::filesystem::path file;     // its station file; empty for the playlist
  std::size_t block = 0;          // where its lines stood in the playlist
  std::size_t fingerprint = 0;    // of the playlist as the removal left it
};

// How the rows changed: the list model sends the matching Qt signals around it.
struct RowChange {
  enum class Kind {
    Reset,     // read anew
    Inserted,  // count rows from row on
    Removed,   // the row
    Moved,     // the row now stands at to
    Changed,   // the row's station
  };
  Kind kind = Kind::Reset;
  int row = 0;
  int count = 1;
  int to = 0;
};

// Used on the UI thread only (it belongs to the station list).
class StationStore {
 public:
  // Called for each change of the rows: it calls apply, which changes them, once.
  using RowChangeHandler = std::function<void(const RowChange& change, const std::function<void()>& apply)>;

  // folder is the player's folder, which holds the station folder and the playlist.
  explicit StationStore(std::filesystem::path folder);
  virtual ~StationStore();
  StationStore(const StationStore&) = delete;
  StationStore& operator=(const StationStore&) = delete;

  // Reads the storage: the rows change as one Reset.
  virtual LoadResult load() = 0;

  const StationRows& rows() const { return rows_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Without a handler the rows change and nothing else happens.
  void setRowChangeHandler(RowChangeHandler handler) { handler_ = std::move(handler); }

  // The station at row, its address found anew: from its station file while the
  // station folder exists (it may have appeared or gone since the list was read),
  // else from the rows.
  StationLookup station(int row) const;
  // The station directory's id kept for the station at row; empty when none is.
  virtual QString directoryId(int row) const;
  // The first row whose station has that address, as it would be stored (blanks and the
  // scheme's case make no difference); -1 for none, or for no address the list holds.
  int rowOfAddress(const QString& address) const;

  // Empty when the list can be edited; else why not (a playlist that could not be
  // read, or one of the wrong form, is never written over).
  virtual QString editBlockedReason() const = 0;
  // Empty when rows can be moved; else why not, for the menu to show.
  virtual QString moveBlockedReason() const = 0;
  // Whether the storage keeps a station's group (the simple playlist form and the
  // station folder do not).
  virtual bool storesGroups() const = 0;
  // The station as it would be stored: the name as the list will show it, the address
  // as it will be written (empty when it is no address the list can hold), the group
  // as kept (empty where none is stored).
  virtual StationInput storedForm(const StationInput& input) const = 0;

  // Appends a station (an address already in the list is allowed). Refused with a
  // reason for an empty name where a file needs one, a name another station file has,
  // or an address that does not begin with http:// or https://.
  EditResult addStation(const StationInput& input);
  EditResult editStation(int row, const StationInput& input);
  // On success removed holds what restoreStation needs to put the station back.
  EditResult removeStation(int row, RemovedStation& removed);
  EditResult restoreStation(const RemovedStation& removed);
  // The station at from ends up at row to.
  EditResult moveStation(int from, int to);
  // Appends the entries of a playlist (the bytes of an M3U, extended M3U, PLS, XSPF or
  // ASX file, or of a download of one) in their order, passing over addresses that are
  // in the list already. In the station folder a name that is taken gets " (2)",
  // " (3)", ... after it.
  ImportResult importPlaylist(const QByteArray& bytes);
  // The whole list, or the stations of one group, as extended M3U (see
  // catalogue::WriteExtendedPlaylist). A station whose address cannot be read is left
  // out.
  QByteArray exportPlaylist(const std::optional<QString>& group = std::nullopt) const;
  // exportPlaylist written to path (a new file, then a rename).
  EditResult exportPlaylistTo(const std::filesystem::path& path,
                              const std::optional<QString>& group = std::nullopt) const;

 protected:
  const std::filesystem::path& programFolder() const { return folder_; }
  std::filesystem::path stationFolder() const;
  // The rows change through the handler: apply changes rows_ in place or replaces them.
  void changeRows(const RowChange& change, const std::function<void()>& apply);
  void replaceRows(StationRows rows);
  // The rows as the edits change them; changed only within changeRows' apply, or
  // where the stations they list stay the same.
  StationRows& rowsToChange() { return rows_; }
  catalogue::StationEntry entryAt(int row) const;
  // The row nearest to hint (stations may repeat) that matches; -1 for none.
  int findRow(int hint, const std::function<bool(int row)>& matches) const;

 private:
  // Called once the common checks have passed: the list can be edited, a row is one
  // of the list's, an address is one the list can hold.
  virtual EditResult add(const catalogue::StationEntry& entry, const QString& directoryId) = 0;
  virtual EditResult edit(int row, const catalogue::StationEntry& entry) = 0;
  virtual EditResult remove(int row, RemovedStation& removed) = 0;
  virtual EditResult restore(const RemovedStation& removed) = 0;
  // from and to are different rows of the list, which keeps an order.
  virtual EditResult move(int from, int to) = 0;
  // entries is not empty.
  virtual ImportResult import(const std::vector<catalogue::StationEntry>& entries) = 0;

  std::filesystem::path folder_;
  // The names are the rows; the station folder keeps no addresses or groups in them.
  StationRows rows_;
  RowChangeHandler handler_;
};

}  // namespace stations
