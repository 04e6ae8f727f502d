#pragma once
// One station as the player plays it.

#include <QString>

#include <optional>

namespace stations {

struct Station {
  // The name it has in the list, shown while it plays when it sends no name of its own.
  QString name;
  // The stream address; empty when the list holds none for it.
  QString address;
  // The group caption to show while it plays; nothing when the list has no groups.
  std::optional<QString> group;
  // The station directory's id, for a station found there; empty for others.
  QString directoryId = {};
};

}  // namespace stations
