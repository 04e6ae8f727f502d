/*
 * Turns a search into the query part of the directory's address. Empty filters are left out, while
 * order, direction, hidebroken, offset and limit always go along.
 */
#include "player/directory/search_query.h"

#include <algorithm>

namespace directory {

QString OrderName(SearchOrder order) {
  switch (order) {
    case SearchOrder::Votes:
      return QStringLiteral("votes");
    case SearchOrder::Name:
      return QStringLiteral("name");
    case SearchOrder::Bitrate:
      return QStringLiteral("bitrate");
    case SearchOrder::Popularity:
      break;
  }
  // Popularity ends up here, as would a value outside the enum, so the order sent is never empty.
  return QStringLiteral("clickcount");
}

QUrlQuery SearchParameters(const SearchQuery& query) {
  QUrlQuery parameters;
  const auto add = [&](const char* key, const QString& value) {
    // QUrlQuery leaves '+' alone, which a server reads as a space.
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    // The value goes in already encoded: "a+b" is added as "a%2Bb".
    parameters.addQueryItem(QLatin1String(key), encoded);
  };
  // A name of spaces alone counts as no name and adds no filter.
  const QString trimmedName = query.name.trimmed();
  if (!trimmedName.isEmpty()) add("name", trimmedName);
  if (!query.tag.isEmpty()) {
    add("tag", query.tag);
    add("tagExact", QStringLiteral("true"));
  }
  if (!query.countryCode.isEmpty()) add("countrycode", query.countryCode);
  if (!query.language.isEmpty()) {
    add("language", query.language);
    add("languageExact", QStringLiteral("true"));
  }
  add("order", OrderName(query.order));
  add("reverse", query.reverse ? QStringLiteral("true") : QStringLiteral("false"));
  add("hidebroken", query.hideBroken ? QStringLiteral("true") : QStringLiteral("false"));
  add("offset", QString::number(std::max(0, query.offset)));
  // Out-of-range numbers are pulled in, not refused: a limit of 0 is sent as 1 and 2000 as 500,
  // just as an offset of -5 is sent as 0.
  add("limit", QString::number(std::clamp(query.limit, 1, kMaxSearchLimit)));
  return parameters;
}

}  // namespace directory
