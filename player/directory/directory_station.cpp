/*
 * Maps a directory record onto the player's own station type, taking the address from
 * playAddress().
 */
#include "player/directory/directory_station.h"

namespace directory {

stations::Station AsStation(const DirectoryStation& station) {
  stations::Station listed{station.name, station.playAddress(), std::nullopt};
  if (!station.tags.isEmpty()) listed.group = station.tags.first();
  return listed;
}

}  // namespace directory
