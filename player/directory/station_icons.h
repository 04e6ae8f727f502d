#pragma once
// The stations' icons: each favicon fetched once, read with Qt's image readers,
// scaled to fit a square and kept as PNG in a folder (beside the program), where the
// desktop's media controls can read it too. An icon that cannot be fetched, is too
// large or does not decode is a missing icon; it is tried again after a day.
// UI thread only.

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "player/directory/directory_station.h"
#include "player/directory/limited_fetch.h"

class QNetworkAccessManager;

namespace directory {

struct IconOptions {
  // Empty: no icons at all.
  QString folder;
  qint64 maxBytes = 512 * 1024;
  // Pictures larger than this on a side are refused before they are decoded.
  int maxSourceSide = 4096;
  // The side of the square the saved icon fits into.
  int side = 64;
  std::chrono::milliseconds deadline{10000};
};

class StationIcons : public QObject {
  Q_OBJECT
 public:
  // path: the saved PNG, or empty when the station has no icon.
  using Ready = std::function<void(const QString& path)>;

  // network and requests must outlive the object (the directory client owns all three).
  StationIcons(IconOptions options, QNetworkAccessManager& network, const RequestSettings& requests,
               QObject* parent = nullptr);
  ~StationIcons() override;

  // The saved icon of a station, empty when there is none (yet).
  QString cachedPath(const QString& uuid) const;
  QImage image(const QString& uuid) const;
  QIcon icon(const QString& uuid) const;

  // Calls back later with the icon's path: at once when it is saved, after a fetch
  // when it is not, with an empty path when there is none. One fetch serves every
  // caller waiting for the same station.
  void fetch(const QString& uuid, const QString& favicon, Ready ready);
  void fetch(const DirectoryStation& station, Ready ready) { fetch(station.uuid, station.favicon, std::move(ready)); }

 private:
  struct Pending;
  QString fileFor(const QString& uuid, const char* suffix) const;
  bool knownMissing(const QString& uuid) const;
  void fetched(const QString& uuid, const FetchOutcome& outcome);
  QString save(const QString& uuid, const QByteArray& bytes);
  void answer(const QString& uuid, const QString& path);

  IconOptions options_;
  QNetworkAccessManager& network_;
  const RequestSettings& requests_;
  std::map<QString, std::unique_ptr<Pending>> pending_;
};

// The folder beside the program that keeps the icons.
inline constexpr char kIconFolderName[] = "station_icons";

// The PNG file a station's icon is kept in within folder; empty when uuid is no
// station id (ids come from files a user may edit, and must not name other paths).
QString IconFile(const QString& folder, const QString& uuid);

// Reads a picture that is at most maxSide on each side and scales it to fit a square
// of side; a null image for anything else.
QImage ReadIcon(const QByteArray& bytes, int maxSide, int side);

}  // namespace directory
