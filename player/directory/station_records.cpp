/*
 * Turns the directory's JSON answers into checked C++ records. ReadJson parses the bytes and tests
 * the outermost shape, and only then do the three public readers look at single entries. Field
 * readers such as ReadText and ReadNumber keep two cases apart: a missing or null field gives a
 * default, a field of the wrong kind gives nullopt. The caller decides what nullopt costs: a
 * station or filter entry is left out, while a click answer falls back to defaults. Accepted texts
 * are then normalised by OneLine, WebAddress and CommaList.
 */
#include "player/directory/station_records.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace directory {
namespace {

// A text field: missing or null reads as empty, a number as its digits; an array, an
// object or a true/false is a wrong field.
std::optional<QString> ReadText(const QJsonObject& record, const char* key) {
  const QJsonValue value = record.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return QString();
  if (value.isString()) return value.toString();
  // Seventeen significant digits carry a double without loss, and the g format leaves no trailing
  // zeros: 128 reads as "128".
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
  return std::nullopt;
}

// Counts beyond what an int holds are only very large, not wrong.
std::optional<int> WholeNumber(double number) {
  // The test for finite comes first because a text such as "nan" or "inf" also converts to a
  // double. A fraction such as 12.5 is refused, not rounded.
  if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
  constexpr double kMost = std::numeric_limits<int>::max();
  // Clamping has to come before the cast, since casting a double outside the range of int is
  // undefined. 3000000000 becomes 2147483647.
  return static_cast<int>(std::clamp(number, -kMost, kMost));
}

// A number field: a JSON number or a text holding one ("128"); missing, null or an
// empty text read as 0.
std::optional<int> ReadNumber(const QJsonObject& record, const char* key) {
  const QJsonValue value = record.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return 0;
  if (value.isDouble()) return WholeNumber(value.toDouble());
  if (!value.isString()) return std::nullopt;
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return 0;
  bool ok = false;
  // The text is read as a double, not as an int, so that WholeNumber applies the same rules to
  // both forms: "3000000000" is clamped and "12.5" refused, just as the bare numbers are.
  const double number = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return WholeNumber(number);
}

// A yes/no field: 0/1 as a number or a text, or true/false; missing or null is no.
std::optional<bool> ReadFlag(const QJsonObject& record, const char* key) {
  const QJsonValue value = record.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return false;
  if (value.isBool()) return value.toBool();
  // An array or object leaves text empty and so ends in nullopt. An empty string does too, unlike
  // in ReadNumber, where it counts as 0.
  QString text;
  if (value.isDouble())
    text = QString::number(value.toDouble());
  else if (value.isString())
    text = value.toString().trimmed().toLower();
  if (text == u"1" || text == u"true") return true;
  if (text == u"0" || text == u"false") return false;
  return std::nullopt;
}

// Control characters and line breaks would break a one-line label and the lines of
// a playlist the name is saved into.
QString OneLine(const QString& text) {
  QString line;
  line.reserve(text.size());
  for (const QChar ch : text) {
    const auto category = ch.category();
    const bool breaks =
        category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
    // The replacement is a space, not nothing, so that words on both sides of a break stay apart.
    // simplified() then trims the ends and joins runs of spaces: "A", CR, LF, "B" becomes "A B".
    line.append(breaks ? QChar(u' ') : ch);
  }
  return line.simplified();
}

// An http or https address, made fully encoded; nothing for anything else.
std::optional<QString> WebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::TolerantMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  if (url.scheme() != u"http" && url.scheme() != u"https") return std::nullopt;
  return url.toString(QUrl::FullyEncoded);
}

// Splits at commas, cleans each item and keeps the first of equal ones in their order. The
// comparison minds case: "rock, ,Rock,rock" gives "rock" and "Rock".
QStringList CommaList(const QString& text) {
  QStringList items;
  for (const QString& item : text.split(u',')) {
    const QString clean = OneLine(item);
    if (!clean.isEmpty() && !items.contains(clean)) items.append(clean);
  }
  return items;
}

// Only two ASCII letters pass: " de " gives "DE", while "DEU" gives an empty code and does not
// cost the station its place. The size is tested first, so the indexing never runs past a shorter
// text.
QString CountryCode(const QString& text) {
  const QString code = text.trimmed().toUpper();
  const bool letters = code.size() == 2 && code[0] >= u'A' && code[0] <= u'Z' && code[1] >= u'A' && code[1] <= u'Z';
  return letters ? code : QString();
}

// Prefers the ISO form and falls back to the plain one. When neither can be read the result is an
// invalid QDateTime, which does not drop the record.
QDateTime ChangeTime(const QString& iso, const QString& plain) {
  QDateTime time = QDateTime::fromString(iso.trimmed(), Qt::ISODate);
  if (!time.isValid()) {
    time = QDateTime::fromString(plain.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The plain form names no zone and is parsed as local time. Setting the spec relabels it as
    // UTC without moving the clock, so 12:00:00 stays 12:00:00.
    time.setTimeSpec(Qt::UTC);
  }
  return time.isValid() ? time.toUTC() : QDateTime();
}

// The raw texts of one record, before cleaning. Keeping them apart lets the type of each text
// field be checked before a station is built.
struct TextFields {
  QString uuid, name, url, urlResolved, homepage, favicon, tags, country, countryCode, state, language, languageCodes,
      codec, changeIso, changePlain;
};

std::optional<TextFields> ReadTextFields(const QJsonObject& record) {
  TextFields f;
  // Pairs each JSON key with the member it fills. The pointers lead into the local f, so the table
  // must not outlive this call.
  const std::pair<const char*, QString*> fields[] = {{"stationuuid", &f.uuid},
                                                     {"name", &f.name},
                                                     {"url", &f.url},
                                                     {"url_resolved", &f.urlResolved},
                                                     {"homepage", &f.homepage},
                                                     {"favicon", &f.favicon},
                                                     {"tags", &f.tags},
                                                     {"country", &f.country},
                                                     {"countrycode", &f.countryCode},
                                                     {"state", &f.state},
                                                     {"language", &f.language},
                                                     {"languagecodes", &f.languageCodes},
                                                     {"codec", &f.codec},
                                                     {"lastchangetime_iso8601", &f.changeIso},
                                                     {"lastchangetime", &f.changePlain}};
  for (const auto& [key, target] : fields) {
    auto text = ReadText(record, key);
    // A wrong type in an optional field, such as a list under "favicon", also drops the whole
    // record.
    if (!text) return std::nullopt;
    *target = *text;
  }
  return f;
}

// Builds one station or returns nullopt. The id, a non-empty name and a web address in url are
// required; the other addresses, the country code and the change time become empty when their text
// is unusable.
std::optional<DirectoryStation> ReadStation(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject record = value.toObject();
  const auto text = ReadTextFields(record);
  // The id is trimmed and lowered before the test because IsStationUuid knows only lower-case hex
  // digits. The same form is stored, so one station has one spelling.
  if (!text || !IsStationUuid(text->uuid.trimmed().toLower())) return std::nullopt;
  DirectoryStation station;
  station.uuid = text->uuid.trimmed().toLower();
  station.name = OneLine(text->name);
  const auto url = WebAddress(text->url);
  if (station.name.isEmpty() || !url) return std::nullopt;
  station.url = *url;
  // A resolved address that is not one falls back to url, as an empty one does.
  station.urlResolved = WebAddress(text->urlResolved).value_or(QString());
  station.homepage = WebAddress(text->homepage).value_or(QString());
  station.favicon = WebAddress(text->favicon).value_or(QString());
  station.tags = CommaList(text->tags);
  station.country = OneLine(text->country);
  station.countryCode = CountryCode(text->countryCode);
  station.state = OneLine(text->state);
  station.languages = CommaList(text->language);
  station.languageCodes = CommaList(text->languageCodes);
  station.codec = OneLine(text->codec);
  station.lastChangeTime = ChangeTime(text->changeIso, text->changePlain);

  const auto bitrate = ReadNumber(record, "bitrate");
  const auto votes = ReadNumber(record, "votes");
  const auto clicks = ReadNumber(record, "clickcount");
  const auto trend = ReadNumber(record, "clicktrend");
  const auto hls = ReadFlag(record, "hls");
  const auto checkOk = ReadFlag(record, "lastcheckok");
  // Tests the optionals before they are read below. Only the bitrate is refused when negative; a
  // click trend of -5 is kept.
  if (!bitrate || *bitrate < 0 || !votes || !clicks || !trend || !hls || !checkOk) return std::nullopt;
  station.bitrate = *bitrate;
  station.votes = *votes;
  station.clickCount = *clicks;
  station.clickTrend = *trend;
  station.hls = *hls;
  station.lastCheckOk = *checkOk;
  return station;
}

enum class Shape { List, Record };

// why must not be null. It is written only on failure, so after a success it still holds what the
// caller had put there.
std::optional<QJsonDocument> ReadJson(const QByteArray& json, Shape shape, QString* why) {
  QJsonParseError error;
  QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    *why = QCoreApplication::translate("directory::StationRecords", "not JSON: %1 at byte %2")
               .arg(error.errorString())
               .arg(error.offset);
    return std::nullopt;
  }
  // An empty list or an empty record has the right shape and is accepted.
  const bool fits = shape == Shape::List ? document.isArray() : document.isObject();
  if (!fits) {
    *why = shape == Shape::List ? QCoreApplication::translate("directory::StationRecords", "not a list")
                                : QCoreApplication::translate("directory::StationRecords", "not a record");
    return std::nullopt;
  }
  return document;
}

}  // namespace

// Expects the id already trimmed and in lower case, as ReadStation passes it; upper-case hex
// digits do not match.
bool IsStationUuid(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
  return form.match(text).hasMatch();
}

std::optional<StationRecords> ReadStations(const QByteArray& json, QString* why) {
  const auto document = ReadJson(json, Shape::List, why);
  if (!document) return std::nullopt;
  const QJsonArray array = document->array();
  StationRecords records;
  // Taken from the array before records are dropped, so received equals stations plus dropped: of
  // 100 records with 3 wrong ones, 97 are kept and received stays 100.
  records.received = static_cast<int>(array.size());
  for (const QJsonValue& value : array) {
    if (auto station = ReadStation(value))
      records.stations.append(std::move(*station));
    else
      ++records.dropped;
  }
  return records;
}

// Unlike ReadStations, this leaves out unusable entries without counting them, so the caller
// cannot tell how many there were.
std::optional<QList<FilterValue>> ReadFilterValues(const QByteArray& json, const QString& codeField, QString* why) {
  const auto document = ReadJson(json, Shape::List, why);
  if (!document) return std::nullopt;
  QList<FilterValue> values;
  for (const QJsonValue& value : document->array()) {
    if (!value.isObject()) continue;
    const QJsonObject entry = value.toObject();
    const auto name = ReadText(entry, "name");
    const auto count = ReadNumber(entry, "stationcount");
    // An empty codeField means the list has no codes, so the lookup is skipped and the code is
    // empty. The temporary Latin-1 bytes live until the end of this expression, long enough for
    // ReadText.
    const auto code =
        codeField.isEmpty() ? std::optional<QString>(QString()) : ReadText(entry, codeField.toLatin1().constData());
    if (!name || !count || !code || OneLine(*name).isEmpty()) continue;
    values.append(FilterValue{OneLine(*name), OneLine(*code), *count});
  }
  return values;
}

// Only an answer that is no JSON record is refused. A wrong field inside it takes its default, so
// an unreadable "ok" counts as false and an unusable address as empty.
std::optional<ClickAnswer> ReadClickAnswer(const QByteArray& json, QString* why) {
  const auto document = ReadJson(json, Shape::Record, why);
  if (!document) return std::nullopt;
  const QJsonObject record = document->object();
  ClickAnswer answer;
  answer.ok = ReadFlag(record, "ok").value_or(false);
  answer.message = OneLine(ReadText(record, "message").value_or(QString()));
  answer.url = WebAddress(ReadText(record, "url").value_or(QString())).value_or(QString());
  return answer;
}

}  // namespace directory
