#pragma once
// A station as the community station directory describes it, after its record has
// been checked field by field (station_records.h).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "player/stations/station.h"

namespace directory {

struct DirectoryStation {
  // The directory's own id of the station, lower-case hex and dashes: it names the
  // station in later calls (refresh, click count) and its icon's file.
  QString uuid;
  // Never empty; free of control characters and line breaks, otherwise as sent.
  QString name;
  // The address the station gave (http or https).
  QString url;
  // The stream address the directory found behind url (playlists followed); empty
  // when it found none.
  QString urlResolved;
  // http or https addresses, or empty.
  QString homepage;
  QString favicon;
  QStringList tags;
  QString country;
  // Two upper-case letters, or empty.
  QString countryCode;
  QString state;
  QStringList languages;
  QStringList languageCodes;
  QString codec;
  // kbit/s; 0 when the directory does not know it.
  int bitrate = 0;
  bool hls = false;
  // False when the stream failed the directory's last check.
  bool lastCheckOk = false;
  int votes = 0;
  int clickCount = 0;
  int clickTrend = 0;
  // UTC; invalid when the directory sent none that reads.
  QDateTime lastChangeTime;

  // The address to play: url_resolved when there is one, else url.
  QString playAddress() const { return urlResolved.isEmpty() ? url : urlResolved; }
};

// The station as the player lists and plays it; its group is its first tag.
stations::Station AsStation(const DirectoryStation& station);

}  // namespace directory
