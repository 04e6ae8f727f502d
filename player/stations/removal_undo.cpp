/*
 * Carries out a removal through the store and keeps what is needed to reverse it. remove fills
 * removed_, undo hands it back to the store, and each changes removed_ only when the store reports
 * success.
 */
#include "player/stations/removal_undo.h"

#include <QCoreApplication>

#include <utility>

#include "player/stations/store_failures.h"

namespace stations {

EditResult RemovalUndo::remove(StationStore& store, int row) {
  RemovedStation removed;
  const EditResult result = store.removeStation(row, removed);
  // A failed removal leaves the station remembered before it in place.
  if (result.ok) removed_ = std::move(removed);
  return result;
}

EditResult RemovalUndo::undo(StationStore& store) {
  // Asked first, so a blocked store gives its own reason even when there is nothing to bring back.
  if (const QString why = store.editBlockedReason(); !why.isEmpty()) return Failed(why);
  if (!removed_) return Failed(QCoreApplication::translate("stations::RemovalUndo", "No station was removed."));
  const EditResult result = store.restoreStation(*removed_);
  if (result.ok) removed_.reset();
  return result;
}

QString RemovalUndo::name() const {
  return removed_ ? QString::fromStdU16String(removed_->entry.name) : QString();
}

}  // namespace stations
