#pragma once
// The file of scheduled recordings, "scheduled_recordings.txt" beside the settings: a
// line per recording, in words a user can read and edit (README, "Scheduled
// recordings"):
//
//   Fri        20:00  60  http://example.org/jazz.mp3  Jazz FM
//   Mon,Wed    06:30  30  http://example.org/news      News
//   2027-03-12 23:30  90  http://example.org/late      Late Show
//
// the days (English three-letter names, "daily") or one date, the start (HH:MM, or
// HH:MM:SS), the length in minutes, the address, and the station's name (the rest of
// the line). Blank lines, comments (#) and lines that cannot be read are kept as they
// are and written back where they were, so nothing a user wrote is lost.

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/recording_schedule/schedule.h"

namespace recording_schedule {

inline constexpr char kScheduleFileName[] = "scheduled_recordings.txt";

// A line read back, or nullopt when it holds no schedule (blank, comment, or not
// understood).
std::optional<Schedule> ParseLine(std::string_view line);
// The schedule as a line of the file (no line end). Tabs and line ends in the name
// become spaces.
std::string FormatLine(const Schedule& schedule);

class ScheduleFile {
 public:
  // UTF-8 text; lines end with LF or CRLF; a byte order mark is skipped.
  static ScheduleFile parse(std::string_view text);
  // The lines, each ended by LF.
  std::string text() const;

  std::vector<Schedule> schedules() const;
  // The schedules in their order, in the lines that held schedules (one unchanged
  // keeps its text), more at the end; the other lines stay where they were.
  void setSchedules(const std::vector<Schedule>& schedules);
  // Lines that were neither blank nor a comment and held no schedule.
  int unreadLines() const;

 private:
  struct Line {
    std::string text;
    std::optional<Schedule> schedule;
  };
  std::vector<Line> lines_;
};

}  // namespace recording_schedule
