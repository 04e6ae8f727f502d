#pragma once
// Runs the scheduled recordings while the player runs: each window of a schedule, a
// few seconds before its time comes (or late, for what is left of it: after a sleep,
// or a start of the player inside it), opens a stream of its own for the station,
// never played and so never heard, and from the window's start records it as the
// Record command does, into the record folder and under the station's name; the
// station heard goes on untouched. A station that does not answer is tried again as
// the library tries a lost connection (0.25 s, then 1 s doubling to 30 s) until the
// window ends. Schedules that overlap each record on their
// own. At the end of the window, or when the recorder goes (the player's exit), the
// recording ends with its file whole.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ui_thread_calls.h"
#include "player/recording_schedule/schedule.h"
#include "player/recording_schedule/schedule_file.h"

namespace recording_schedule {

// Where and how a recording is written, read from the settings as it begins.
struct RecordTarget {
  QString folder;
  bool splitByTitle = false;
};

// UI thread only; its workers hand their streams over through UiThreadCalls.
class ScheduledRecorder : public QObject {
  Q_OBJECT

 public:
  ScheduledRecorder(std::filesystem::path file, std::function<RecordTarget()> target, QObject* parent);
  ~ScheduledRecorder() override;

  // Reads the file (a missing file is an empty list) and starts watching the clock.
  // The text of what failed, else empty.
  QString load();
  const std::vector<Schedule>& schedules() const { return schedules_; }
  // Lines of the file that held no schedule that could be read; kept as they are.
  int unreadLines() const { return file_.unreadLines(); }
  // Replaces the list and writes the file; the recordings of schedules no longer
  // listed end. The text of what failed (the list is kept in memory; a file that
  // could not be read is not written), else empty.
  QString setSchedules(std::vector<Schedule> schedules);

  // The recordings under way, by station.
  QStringList recording() const;

  // For tests: the clock read instead of the system's, and how often it is read.
  void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
  void setCheckInterval(std::chrono::milliseconds interval) { timer_.setInterval(interval); }
  // Looks at the clock now: starts what is due, ends what is over, tries again.
  void check();

 signals:
  // A recording began writing (end: when it ends).
  void began(const QString& station, const QDateTime& end);
  // A recording ended; text says how (no sound, a failure), empty when it went well.
  void ended(const QString& station, const QString& text);
  // A recording could not begin, or lost its stream; text says why and what happens.
  void trouble(const QString& station, const QString& text);

 private:
  struct Run;
  void start(const Schedule& schedule, const Window& window);
  void tryOpen(Run& run);
  void adopt(Run& run, std::uint32_t stream, int error);
  void beginRecording(Run& run);
  void follow(Run& run);
  void finish(Run& run, QString text);
  void lose(Run& run, int error);
  void tellLater(std::function<void()> signal);

  std::filesystem::path path_;
  std::function<RecordTarget()> target_;
  std::function<QDateTime()> now_;
  ScheduleFile file_;
  // Why the file could not be read at load(); empty when it was (or was missing).
  QString readFailure_;
  std::vector<Schedule> schedules_;
  std::vector<std::unique_ptr<Run>> runs_;
  // Windows already recorded (or given up) this session, so that none starts twice.
  std::vector<std::pair<Schedule, QDateTime>> done_;
  QTimer timer_;
  quillui::UiThreadCalls calls_;
};

}  // namespace recording_schedule
