/*
 * Turns the alarms file's text into alarms and back. Each line that is no note goes through
 * ParseLine, and what that refuses lands in otherLines beside the notes, so reading reports no
 * syntax errors. Writing puts the alarms first and the other lines after them, so a note that
 * stood between two alarms moves below both.
 */
#include "player/alarms/alarm_file.h"

#include <QRegularExpression>

#include <optional>

#include "platform/fileio/file_access.h"
#include "player/weekdays/weekdays.h"

namespace alarms {
namespace {

std::optional<Alarm> ParseLine(const QString& line) {
  // on|off, HH:MM, days, volume, address, then the name (which may be empty).
  static const QRegularExpression kLine(
      QStringLiteral(R"(^\s*(on|off)\s+(\d{1,2}):(\d{2})\s+(\S+)\s+(\d{1,3})\s+(\S+)(?:\s+(.*?))?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kLine.match(line);
  if (!match.hasMatch()) return std::nullopt;
  Alarm alarm;
  alarm.enabled = match.captured(1).compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
  alarm.time = QTime(match.captured(2).toInt(), match.captured(3).toInt());
  const std::optional<Weekdays> days = weekdays::Parse(match.captured(4));
  alarm.volume = match.captured(5).toInt();
  alarm.address = match.captured(6);
  alarm.station = match.captured(7);
  // The pattern checks the shape; the ranges are checked here. 24:00 makes an invalid QTime, and
  // volumes of 4 or 101 are out of range: such a line is refused whole, not corrected.
  if (!alarm.time.isValid() || !days || alarm.volume < kLowestVolume || alarm.volume > 100) return std::nullopt;
  alarm.days = *days;
  return alarm;
}

bool IsNote(const QString& line) {
  const QString trimmed = line.trimmed();
  return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

}  // namespace

QString AlarmLine(const Alarm& alarm) {
  // One arg call with all the values fills the places in a single pass, so that a %20 in the
  // address is not taken for a place to fill.
  QString line = QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(alarm.enabled ? QStringLiteral("on") : QStringLiteral("off"),
                          alarm.time.toString(QStringLiteral("HH:mm")), weekdays::Text(alarm.days),
                          QString::number(alarm.volume), alarm.address);
  if (!alarm.station.isEmpty()) line += QLatin1Char(' ') + alarm.station;
  return line;
}

AlarmFile ParseAlarms(const QString& text) {
  AlarmFile file;
  QStringList lines = text.split(QLatin1Char('\n'));
  // The end of the last line is no line of its own.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    // Lines that end in CRLF lose the CR here and are written back with LF alone.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!IsNote(line)) {
      if (std::optional<Alarm> alarm = ParseLine(line)) {
        file.alarms.push_back(std::move(*alarm));
        continue;
      }
    }
    file.otherLines << line;
  }
  return file;
}

QString AlarmsText(const AlarmFile& file) {
  QString text;
  for (const Alarm& alarm : file.alarms) text += AlarmLine(alarm) + QLatin1Char('\n');
  for (const QString& line : file.otherLines) text += line + QLatin1Char('\n');
  return text;
}

AlarmFile ReadAlarmFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  const std::string bytes = fileio::ReadWholeFile(path);
  return ParseAlarms(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void WriteAlarmFile(const std::filesystem::path& path, const AlarmFile& file) {
  const QByteArray bytes = AlarmsText(file).toUtf8();
  // The view points into bytes, which must outlive the call.
  fileio::ReplaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace alarms
