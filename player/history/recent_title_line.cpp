/*
 * Converts a recent title to one tab-separated text line and back. FormatLine escapes the station
 * and the title, so the raw tabs and the LF in the result are only its own separators. ParseLine
 * relies on that: it splits at raw tabs first and undoes the escapes afterwards, field by field.
 */
#include "player/history/recent_title_line.h"

#include <QList>

#include <optional>

namespace history {
namespace {

// Tab, LF and CR also lie in these ranges, but Escape gives them their short forms before it asks
// here.
bool NeedsCode(char16_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    switch (c) {
      case u'\\':
        // The backslash itself is doubled, or a title holding a real backslash followed by t would
        // come back with a tab.
        out += QStringLiteral("\\\\");
        continue;
      case u'\t':
        out += QStringLiteral("\\t");
        continue;
      case u'\n':
        out += QStringLiteral("\\n");
        continue;
      case u'\r':
        out += QStringLiteral("\\r");
        continue;
      default:
        break;
    }
    if (NeedsCode(c)) {
      out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'));
      continue;
    }
    out += qc;
  }
  return out;
}

// Reads hex digits of either case, or gives nullopt at the first other character. The caller
// passes four, which just fit 16 bits: "001b" gives 1 * 16 + 11 = 27.
std::optional<char16_t> Hex4(QStringView digits) {
  char16_t code = 0;
  for (QChar d : digits) {
    const char16_t u = d.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9') value = u - u'0';
    if (u >= u'a' && u <= u'f') value = u - u'a' + 10;
    if (u >= u'A' && u <= u'F') value = u - u'A' + 10;
    if (value < 0) return std::nullopt;
    code = static_cast<char16_t>(code * 16 + value);
  }
  return code;
}

QString Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash at the very end has nothing to escape and stays as it is.
    if (c != u'\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[i + 1];
    if (next == u'\\' || next == u't' || next == u'n' || next == u'r') {
      out += next == u'\\' ? QChar(u'\\') : next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : QChar(u'\r');
      ++i;
      continue;
    }
    // The escape fills the places i to i + 5, so the last one must still lie inside the text.
    if (next == u'u' && i + 5 < text.size()) {
      // A half of a surrogate pair is no character: it is never written so, and no
      // text could hold it alone.
      if (const std::optional<char16_t> code = Hex4(text.mid(i + 2, 4)); code && !QChar::isSurrogate(*code)) {
        out += QChar(*code);
        i += 5;
        continue;
      }
    }
    // For an unknown escape only the backslash is added here; the next round takes the following
    // character as plain text.
    out += c;
  }
  return out;
}

}  // namespace

QByteArray FormatLine(const RecentTitle& entry) {
  QString line = entry.when.toUTC().toString(Qt::ISODateWithMs);
  line += u'\t';
  line += Escape(entry.station);
  line += u'\t';
  line += Escape(entry.title);
  line += u'\n';
  return line.toUtf8();
}

std::optional<RecentTitle> ParseLine(QByteArrayView line) {
  // A file saved again by an editor may end its lines with CR LF.
  if (line.endsWith('\r')) line.chop(1);
  const QString text = QString::fromUtf8(line);
  // The views point into text, which must live until the fields are unescaped. An empty station or
  // title still counts as a field.
  const QList<QStringView> fields = QStringView(text).split(u'\t');
  if (fields.size() != 3) return std::nullopt;
  QDateTime when = QDateTime::fromString(fields[0].toString(), Qt::ISODateWithMs);
  if (!when.isValid()) return std::nullopt;
  return RecentTitle{when.toUTC(), Unescape(fields[1]), Unescape(fields[2])};
}

}  // namespace history
