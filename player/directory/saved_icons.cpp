/*
 * Looks up station icons on disk by directory id, keeping loaded ones in memory.
 */
#include "player/directory/saved_icons.h"

#include <QFileInfo>
#include <QUrl>

#include "player/directory/station_icons.h"

namespace directory {

SavedIcons::SavedIcons(const QString& programFolder)
    : folder_(programFolder + QLatin1Char('/') + QString::fromLatin1(kIconFolderName)) {}

QVariant SavedIcons::icon(const QString& id) {
  const auto found = known_.constFind(id);
  // A loaded icon is served from memory from then on, so a file replaced later goes unnoticed.
  // Misses are not stored, which is why a new file is found.
  if (found != known_.constEnd()) return *found;
  const QString file = IconFile(folder_, id);
  if (file.isEmpty() || !QFileInfo::exists(file)) return {};
  const QIcon icon(file);
  known_.insert(id, icon);
  return icon;
}

QString SavedIcons::artUrl(const QString& id) const {
  const QString file = IconFile(folder_, id);
  return !file.isEmpty() && QFileInfo::exists(file) ? QUrl::fromLocalFile(file).toString() : QString();
}

}  // namespace directory
