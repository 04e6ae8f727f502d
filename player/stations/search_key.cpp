/*
 * Reduces a text to a key that can be compared character by character, with one path for plain
 * ASCII and one for the rest.
 */
#include "player/stations/search_key.h"

#include <algorithm>

namespace stations {

QString SearchKey(QStringView text) {
  // Also true for an empty text, which gives an empty key.
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii) {
    QString key(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), key.begin(), [](QChar c) {
      const char16_t u = c.unicode();
      return QChar(u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u);
    });
    return key;
  }
  // Decomposing first splits "é" into "e" and a combining accent, so the loop can drop the accent
  // alone.
  const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
  QString key;
  key.reserve(decomposed.size());
  for (QChar c : decomposed) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
      continue;
    key.append(c);
  }
  return key.toCaseFolded();
}

}  // namespace stations
