// The directory's JSON answers (player/directory/station_records): every record is
// counted, kept or dropped, and a kept one has passed its checks: an id in the
// directory's form, a name on one line, web addresses only.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "fuzz/fuzz_check.h"
#include "player/directory/station_records.h"

using namespace directory;

namespace {

// Control characters such as tab, carriage return and line feed fall under Other_Control. The line
// and paragraph separators have Unicode categories of their own, so they are tested by name.
bool OneLine(const QString& text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      return false;
  return true;
}

bool WebAddress(const QString& text) {
  const QString scheme = QUrl(text).scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void CheckStation(const DirectoryStation& station) {
  FUZZ_CHECK(IsStationUuid(station.uuid));
  FUZZ_CHECK(!station.name.isEmpty() && OneLine(station.name));
  FUZZ_CHECK(WebAddress(station.url));
  // These three may be missing from a record, unlike url, which must be a web address in every
  // kept station.
  for (const QString* address : {&station.urlResolved, &station.homepage, &station.favicon})
    FUZZ_CHECK(address->isEmpty() || WebAddress(*address));
  FUZZ_CHECK(WebAddress(station.playAddress()));
  FUZZ_CHECK(station.countryCode.isEmpty() || station.countryCode.size() == 2);
  FUZZ_CHECK(station.bitrate >= 0);
  for (const QString* text : {&station.country, &station.state, &station.codec}) FUZZ_CHECK(OneLine(*text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString why;
  if (const std::optional<StationRecords> records = ReadStations(json, &why)) {
    // Nothing may vanish silently: with 5 records received and 2 dropped, exactly 3 stations must
    // be left.
    FUZZ_CHECK(records->stations.size() + records->dropped == records->received);
    for (const DirectoryStation& station : records->stations) CheckStation(station);
  } else {
    FUZZ_CHECK(!why.isEmpty());
  }
  // The same bytes are read once with an empty field name and once with a named field; a refusal
  // is fine, but values that are returned must be non-empty and on one line.
  for (const QString field : {QString(), QStringLiteral("iso_3166_1")}) {
    QString whyNot;
    if (const auto values = ReadFilterValues(json, field, &whyNot)) {
      for (const FilterValue& value : *values) FUZZ_CHECK(!value.name.isEmpty() && OneLine(value.name));
    }
  }
  QString whyNot;
  if (const std::optional<ClickAnswer> click = ReadClickAnswer(json, &whyNot))
    FUZZ_CHECK(click->url.isEmpty() || WebAddress(click->url));
  return 0;
}
