#pragma once
// How the stores word what failed: one text per failure, in words a user can act on.

#include <QString>

#include <exception>
#include <filesystem>

#include "player/stations/station_store.h"

namespace stations {

QString BadAddressText();

// The full path, as messages name a file.
QString PathText(const std::filesystem::path& path);

// The reason of a failed step in words, in the user's language: a file-size limit or a
// quota is a full disk to the user, a name the file system refuses an invalid file name.
// The file layer's own messages ("Disk full", "Cannot open file ...") are translated;
// any other text stays as it is.
QString FailureReason(const std::exception& e);

inline EditResult Failed(QString message, bool reloaded = false) {
  return {false, std::move(message), reloaded};
}

}  // namespace stations
