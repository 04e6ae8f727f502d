#pragma once
// The last station removed from the list, which Ctrl+Z brings back. One only: a
// removal replaces the one before; it is forgotten once brought back, or when the
// list is read anew. A restore that fails keeps it, to be tried again.

#include <QString>

#include <optional>

#include "player/stations/station_store.h"

namespace stations {

// Used on the UI thread only (it belongs to the station list).
class RemovalUndo {
 public:
  // Removes the station at row from store and remembers it.
  EditResult remove(StationStore& store, int row);
  // Puts the last one removed back into store, where it stood.
  EditResult undo(StationStore& store);
  bool canUndo() const { return removed_.has_value(); }
  // The name of the station undo would bring back; empty when none.
  QString name() const;
  void forget() { removed_.reset(); }

 private:
  std::optional<RemovedStation> removed_;
};

}  // namespace stations
