#pragma once
// The station icons saved before in the program's "station_icons" folder, for the
// station list's rows and the desktop's picture of what plays. Only what is on disk:
// nothing here asks the directory.
//
// UI thread only.

#include <QHash>
#include <QIcon>
#include <QString>
#include <QVariant>

namespace directory {

class SavedIcons {
 public:
  // programFolder: the folder that holds "station_icons".
  explicit SavedIcons(const QString& programFolder);

  // The icon of the station with that directory id, or an empty variant. One saved
  // later (a station just added) is found the next time it is asked for.
  QVariant icon(const QString& id);
  // The file:// address of the icon, or empty.
  QString artUrl(const QString& id) const;

 private:
  QString folder_;
  QHash<QString, QIcon> known_;
};

}  // namespace directory
