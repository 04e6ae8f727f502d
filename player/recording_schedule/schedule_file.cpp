/*
 * Reads the schedule list from text and writes it back around the user's own lines. Parsing stores
 * each raw line beside the schedule it holds, or beside none. An edited list is merged into those
 * same slots, and the text is then joined from the raw strings, so a line is reformatted only when
 * its schedule differs.
 */
#include "player/recording_schedule/schedule_file.h"

#include <QStringList>

#include "player/weekdays/weekdays.h"

namespace recording_schedule {

namespace {

std::optional<std::uint8_t> ParseDays(const QString& field) {
  if (field.compare(QLatin1String("daily"), Qt::CaseInsensitive) == 0) return kEveryDay;
  const std::optional<weekdays::Days> days = weekdays::Parse(field);
  if (!days) return std::nullopt;
  return static_cast<std::uint8_t>(*days);
}

QString DaysField(const Schedule& schedule) {
  if (schedule.date.isValid()) return schedule.date.toString(Qt::ISODate);
  if (schedule.days == kEveryDay) return QStringLiteral("daily");
  return weekdays::Text(schedule.days);
}

QTime ParseTime(const QString& field) {
  // "20:00" fails this format and is read by the shorter one. If both fail the time is invalid,
  // which ParseLine() refuses.
  const QTime time = QTime::fromString(field, QStringLiteral("H:mm:ss"));
  return time.isValid() ? time : QTime::fromString(field, QStringLiteral("H:mm"));
}

bool IsBlankOrComment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::optional<Schedule> ParseLine(std::string_view line) {
  if (IsBlankOrComment(line)) return std::nullopt;
  const QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
  const QString text = QString::fromUtf8(bytes);
  // Malformed bytes decode to replacement characters, so encoding again gives different bytes.
  if (text.toUtf8() != bytes) return std::nullopt;  // not UTF-8: kept as it is
  QStringList fields;
  qsizetype at = 0;
  // Any run of whitespace separates the first four fields; `at` then stands after the address, and
  // the rest is the name, inner spaces included.
  for (int i = 0; i < 4; ++i) {
    while (at < text.size() && text[at].isSpace()) ++at;
    const qsizetype from = at;
    while (at < text.size() && !text[at].isSpace()) ++at;
    if (from == at) return std::nullopt;
    fields << text.mid(from, at - from);
  }
  Schedule schedule;
  schedule.station = text.mid(at).trimmed();
  if (schedule.station.isEmpty()) return std::nullopt;
  // A failed date parse leaves the date invalid, which is what makes `days` count.
  schedule.date = QDate::fromString(fields[0], Qt::ISODate);
  if (!schedule.date.isValid()) {
    const std::optional<std::uint8_t> days = ParseDays(fields[0]);
    if (!days) return std::nullopt;
    schedule.days = *days;
  }
  schedule.start = ParseTime(fields[1]);
  bool number = false;
  schedule.minutes = fields[2].toInt(&number);
  const QString scheme = fields[3].section(QLatin1Char(':'), 0, 0).toLower();
  if (!schedule.start.isValid() || !number || schedule.minutes < 1 || schedule.minutes > kMostMinutes ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  schedule.address = fields[3];
  return schedule;
}

std::string FormatLine(const Schedule& schedule) {
  QString name = schedule.station;
  // A line break left in the name would split the entry in two when the file is next parsed.
  for (QChar& c : name) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  }
  const QString start =
      schedule.start.toString(schedule.start.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
  const QStringList fields = {DaysField(schedule), start, QString::number(schedule.minutes), schedule.address,
                              name.trimmed()};
  return fields.join(QLatin1Char('\t')).toStdString();
}

ScheduleFile ScheduleFile::parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ScheduleFile file;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line end, npos + 1 would wrap to 0 and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    file.lines_.push_back({std::string(line), ParseLine(line)});
  }
  return file;
}

std::string ScheduleFile::text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + '\n';
  return text;
}

std::vector<Schedule> ScheduleFile::schedules() const {
  std::vector<Schedule> schedules;
  for (const Line& line : lines_) {
    if (line.schedule) schedules.push_back(*line.schedule);
  }
  return schedules;
}

// Slots are matched by position, not by content. With lines A, #, B, the list A, C, D gives A, #,
// C, D; the list B alone rewrites A's line as B and drops the old B line.
void ScheduleFile::setSchedules(const std::vector<Schedule>& schedules) {
  std::vector<Line> lines;
  size_t next = 0;
  const auto lineOf = [](const Schedule& schedule) { return Line{FormatLine(schedule), schedule}; };
  for (Line& line : lines_) {
    if (!line.schedule) {
      lines.push_back(std::move(line));
    } else if (next < schedules.size()) {
      lines.push_back(*line.schedule == schedules[next] ? std::move(line) : lineOf(schedules[next]));
      ++next;
    }
  }
  for (; next < schedules.size(); ++next) lines.push_back(lineOf(schedules[next]));
  lines_ = std::move(lines);
}

int ScheduleFile::unreadLines() const {
  int count = 0;
  // Blank and comment lines hold no schedule either, so they are ruled out here.
  for (const Line& line : lines_) count += !line.schedule && !IsBlankOrComment(line.text);
  return count;
}

}  // namespace recording_schedule
