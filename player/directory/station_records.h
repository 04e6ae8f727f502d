#pragma once
// Reads the directory's JSON answers. Every field of a record is checked: a record
// with a wrong field is dropped and counted, the rest of the answer is kept; only an
// answer that is no JSON of the expected shape at all is refused whole.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "player/directory/directory_station.h"

namespace directory {

struct StationRecords {
  QList<DirectoryStation> stations;
  // Records in the answer, the dropped ones included: paging goes by this count.
  int received = 0;
  int dropped = 0;
};

// One entry of a filter list (tags, countries, languages).
struct FilterValue {
  QString name;
  // The country's ISO 3166-1 or the language's ISO 639 code; empty for tags and
  // where the directory has none.
  QString code;
  int stationCount = 0;
};

// What the directory says when a start is counted.
struct ClickAnswer {
  bool ok = false;
  QString message;
  // The stream address it hands out with the count; empty when it sent none usable.
  QString url;
};

// Each returns nothing, and says why in *why, when the answer as a whole is unusable.
std::optional<StationRecords> ReadStations(const QByteArray& json, QString* why);
// codeField: "iso_3166_1" for countries, "iso_639" for languages, "" for tags.
std::optional<QList<FilterValue>> ReadFilterValues(const QByteArray& json, const QString& codeField, QString* why);
std::optional<ClickAnswer> ReadClickAnswer(const QByteArray& json, QString* why);

// True for a station id in the directory's form (hex digits and dashes, 36 long):
// ids become file names and parts of addresses, so nothing else may pass.
bool IsStationUuid(const QString& text);

}  // namespace directory
