#pragma once
// The station list kept in the folder "stations" beside the player: one file per
// station, named after it, its address on the first line. Each edit adds, rewrites,
// renames or deletes one file (a write shows the file whole or not at all; undo writes
// a removed one back byte for byte). The folder keeps no order, so Move is refused
// (moveBlockedReason), and no groups. Another program's files are seen by scanning the
// folder again before each edit.

#include <QString>

#include <filesystem>
#include <vector>

#include "player/stations/station_store.h"

namespace stations {

// Used on the UI thread only (it belongs to the station list).
class FolderStore : public StationStore {
 public:
  // folder is the program folder, which holds the station folder.
  explicit FolderStore(std::filesystem::path folder);
  ~FolderStore() override;

  // Lists the folder's files; a folder that cannot be searched lists none.
  LoadResult load() override;

  QString editBlockedReason() const override { return {}; }
  QString moveBlockedReason() const override;
  bool storesGroups() const override { return false; }
  StationInput storedForm(const StationInput& input) const override;

 private:
  EditResult add(const catalogue::StationEntry& entry, const QString& directoryId) override;
  EditResult edit(int row, const catalogue::StationEntry& entry) override;
  EditResult remove(int row, RemovedStation& removed) override;
  EditResult restore(const RemovedStation& removed) override;
  EditResult move(int from, int to) override;
  ImportResult import(const std::vector<catalogue::StationEntry>& entries) override;

  // importing: duplicates are skipped and a taken name numbered; else (Add) one
  // station whose refusal is the result.
  ImportResult create(const std::vector<catalogue::StationEntry>& entries, bool importing);
  // Scans the folder again; true when its names differ from the rows, which are then
  // reset to them.
  bool refresh();
  // The row of the station the user meant, after the rows may have been read anew; -1
  // with why saying it is gone.
  int locate(int hint, const catalogue::StationEntry& entry, QString& why) const;
  void appendRows(std::vector<std::u16string> names);
};

}  // namespace stations
