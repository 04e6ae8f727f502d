#include "player/history/title_search.h"

namespace history {

QUrl TitleSearchUrl(const QString& searchAddress, const QString& title) {
  const QString placeholder = QStringLiteral("%s");
  const QString trimmed = title.trimmed();
  if (trimmed.isEmpty() || !searchAddress.contains(placeholder)) return {};
  // "%s" is no valid part of an address by itself: the address is judged with a plain
  // word in its place.
  const QUrl base(QString(searchAddress).replace(placeholder, QStringLiteral("x")), QUrl::StrictMode);
  if (!base.isValid() || (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")) ||
      base.host().isEmpty()) {
    return {};
  }
  // Every character that means something in an address is encoded, a space as %20.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
  QUrl url(QString(searchAddress).replace(placeholder, encoded), QUrl::StrictMode);
  if (!url.isValid() || url.host() != base.host()) return {};
  return url;
}

}  // namespace history
