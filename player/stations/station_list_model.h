#pragma once
// The station list: the stations of the folder "stations" beside the player, or else
// of its playlist "favorites.m3u", as a Qt list model of their names. Where they are
// kept and how an edit is written is the store's (station_store.h, with
// PlaylistStore and FolderStore); the last removal is RemovalUndo's. The model turns
// the store's changes of rows into the usual signals (rows inserted, removed, moved,
// data changed, or a reset when the storage was read again because another program
// changed it).
//
// Editing (all on the UI thread; each call writes to disk before the list changes):
//   addStation, editStation, removeStation (+ undoRemove), moveStation / moveUp /
//   moveDown (and moveRows, which a QListView's internal drag and drop calls),
//   importPlaylist, exportPlaylist.
// Nothing throws: each edit returns an EditResult (ok, or what failed in words a user
// can act on; the list then shows what is stored), station() a StationLookup, load()
// a LoadResult.

#include <QAbstractListModel>
#include <QByteArray>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "player/stations/removal_undo.h"
#include "player/stations/station.h"
#include "player/stations/station_store.h"

namespace stations {

// A row shows at most this many characters of a name, then an ellipsis; name() gives
// it whole.
inline constexpr qsizetype kShownNameChars = 1000;

// Lives on the UI thread.
class StationListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // folder holds the user's station folder or playlist. While it has neither, those of
  // starterFolder (the program's own, when it is not folder) are read instead, and
  // copied into folder before the first change: the user's list is never written back
  // there.
  explicit StationListModel(std::filesystem::path folder, std::filesystem::path starterFolder = {},
                            QObject* parent = nullptr);
  ~StationListModel() override;

  // Fills the list from the station folder when there is one, else from the playlist.
  // A playlist that cannot be read, or has the wrong form, leaves the list empty; the
  // result says which, with the text to show.
  LoadResult load();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;
  // One row at a time, as a list view's internal move asks: destinationChild is the
  // row it goes before. False (nothing moved) where moving is not possible or the
  // write failed; lastError() then says why.
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                int destinationChild) override;

  // The name at row; empty for a row the list does not have.
  QString name(int row) const;
  // The group the playlist puts the station at row in, without the caption's words;
  // empty when it has none.
  QString groupName(int row) const;
  // The station at row, its address found anew: from its station file while the
  // station folder exists (it may have appeared or gone since the list was read),
  // else from the playlist; or the failure's text (see StationLookup).
  StationLookup station(int row) const;

  // The station directory's id kept for the station at row; empty when none is.
  QString directoryId(int row) const;
  // The first row listing that address (see StationStore::rowOfAddress); -1 for none.
  int rowOfAddress(const QString& address) const { return store_->rowOfAddress(address); }
  // What the list shows beside a station that has a directory id (its icon), or an
  // invalid value for none; called while the view paints.
  using DecorationLookup = std::function<QVariant(const QString& directoryId)>;
  void setDecorationLookup(DecorationLookup lookup);

  // The group titles of the list, each once, in the order they first appear.
  QStringList groups() const;
  // The rows in list order, at most most of each group (the stations without a group
  // count as one more group): what a menu of the stations by group can show.
  std::vector<int> firstRowsOfEachGroup(int most) const;

  // --- Editing (see StationStore) ---
  QString editBlockedReason() const { return store_->editBlockedReason(); }
  bool canEdit() const { return editBlockedReason().isEmpty(); }
  QString moveBlockedReason() const { return store_->moveBlockedReason(); }
  bool canMove() const { return moveBlockedReason().isEmpty(); }
  bool storesGroups() const { return store_->storesGroups(); }
  StationInput storedForm(const StationInput& input) const { return store_->storedForm(input); }

  EditResult addStation(const StationInput& input);
  EditResult editStation(int row, const StationInput& input);
  // Removes the station at row; undoRemove brings the last one removed back.
  EditResult removeStation(int row);
  bool canUndoRemove() const { return undo_.canUndo(); }
  // The name of the station undoRemove would bring back.
  QString undoRemoveName() const { return undo_.name(); }
  EditResult undoRemove();
  // The station at from ends up at row to.
  EditResult moveStation(int from, int to);
  EditResult moveUp(int row) { return moveStation(row, row - 1); }
  EditResult moveDown(int row) { return moveStation(row, row + 1); }

  ImportResult importPlaylist(const QByteArray& bytes);
  QByteArray exportPlaylist(const std::optional<QString>& group = std::nullopt) const {
    return store_->exportPlaylist(group);
  }
  EditResult exportPlaylistTo(const std::filesystem::path& path,
                              const std::optional<QString>& group = std::nullopt) const {
    return store_->exportPlaylistTo(path, group);
  }

  // What the last failed moveRows said.
  QString lastError() const { return lastError_; }

 private:
  // The store's change of rows between the signals that announce it.
  void applyChange(const RowChange& change, const std::function<void()>& apply);
  // The folder whose list is read: the user's, or the starter's while the user has none.
  std::filesystem::path readFolder() const;
  std::unique_ptr<StationStore> storeOver(const std::filesystem::path& folder) const;
  // Takes store, its rows' changes announced from now on.
  void useStore(std::unique_ptr<StationStore> store);
  // Before the first change of a list read from the starter folder, when that change
  // is allowed: copies it into the user's folder and goes on over the copy, whose rows
  // are the same.
  EditResult adoptStarter(bool changeAllowed);

  std::filesystem::path folder_;
  std::filesystem::path starterFolder_;
  // The list shown is the starter's, not yet copied.
  bool readsStarter_ = false;
  // Never null: before load() a playlist store that has read nothing.
  std::unique_ptr<StationStore> store_;
  RemovalUndo undo_;
  QString lastError_;
  DecorationLookup decorationLookup_;
};

}  // namespace stations
