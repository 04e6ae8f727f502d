#pragma once
// One line of the recent-titles file: the time (UTC, ISO 8601 with milliseconds), the
// station and the title, separated by tabs and ended by LF, in UTF-8.
//
// A station's texts may hold anything, control characters included, so a field never
// holds a raw tab or line break: backslash, tab, LF and CR are written \\ \t \n \r, any
// other control character (C0, DEL, C1) and the Unicode line and paragraph separators
// \uHHHH. A file written so is one entry per line for every tool that reads lines.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace history {

struct RecentTitle {
  QDateTime when;  // UTC
  QString station;
  QString title;

  bool operator==(const RecentTitle&) const = default;
};

QByteArray FormatLine(const RecentTitle& entry);

// The entry of one line (without its LF); nullopt for a line that is not one (a line
// cut short by a full disk, a hand edit gone wrong). Unknown escapes stay as written.
std::optional<RecentTitle> ParseLine(QByteArrayView line);

}  // namespace history
