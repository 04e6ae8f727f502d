#pragma once
// The alarms file (alarms.txt, beside the settings): one alarm a line, readable and
// editable by hand,
//
//   on 06:45 Mon,Tue,Wed,Thu,Fri 40 http://radio.example/live.mp3 Morning Radio
//
// "on" or "off", the time (24 hours), the days (Mon to Sun, commas between), the
// volume (5 to 100), the station's address, then its name to the end of the line.
// Blank lines and lines beginning with # are notes. A line that does not read so is
// kept as it stands and written back after the alarms, so that a slip of the hand
// loses nothing. UTF-8.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

#include "player/alarms/alarm.h"

namespace alarms {

inline constexpr char kAlarmsFileName[] = "alarms.txt";

struct AlarmFile {
  std::vector<Alarm> alarms;
  // The notes and the lines that did not read as alarms, as they stood.
  QStringList otherLines;

  bool operator==(const AlarmFile&) const = default;
};

AlarmFile ParseAlarms(const QString& text);
QString AlarmsText(const AlarmFile& file);
// One alarm as its line says it.
QString AlarmLine(const Alarm& alarm);

// The file's alarms; none when it is missing. Throws fileio::EInOutError with the
// user's text when it is there but cannot be read.
AlarmFile ReadAlarmFile(const std::filesystem::path& path);
// Replaces the file whole (a crash leaves the old one or the new one). Throws
// fileio::EInOutError.
void WriteAlarmFile(const std::filesystem::path& path, const AlarmFile& file);

}  // namespace alarms
