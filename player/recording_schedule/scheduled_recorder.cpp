#include "player/recording_schedule/scheduled_recorder.h"

#include <QLocale>

#include <algorithm>
#include <thread>

#include "platform/audio/include/quillaudio.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "player/playback/session_texts.h"
#include "player/recording_schedule/open_failure_text.h"

namespace recording_schedule {

namespace {

using Clock = std::chrono::steady_clock;

// Something of the station was written: time recorded, or a file begun after the first.
bool HeardSound(const BASS_RECORDINFO& info) {
  return info.ms > 0 || info.files > 1;
}

constexpr DWORD kStreamFlags = BASS_UNICODE | BASS_STREAM_BLOCK;
// The pauses between tries at a station that does not answer, as the library's
// between tries at a lost connection.
constexpr std::chrono::milliseconds kFirstPause{250};
constexpr std::chrono::milliseconds kSecondPause{1000};
constexpr std::chrono::milliseconds kLongestPause{30000};
constexpr std::chrono::milliseconds kCheckInterval{250};
// A station is opened this long before the window, so that the recording begins at
// its start rather than once the station has answered.
constexpr qint64 kOpenAheadMs = 5000;
// A timer at the end may fire a little before the clock reaches it.
constexpr qint64 kEndMarginMs = 5;

QString ClockText(const QDateTime& at) {
  return QLocale().toString(at.time(), QLocale::ShortFormat);
}

}  // namespace

// One window being recorded: its stream (0 while opening or waiting to try again) and
// its recording. UI thread only.
struct ScheduledRecorder::Run {
  Schedule schedule;
  Window window;
  std::uint32_t stream = 0;
  std::uint32_t record = 0;
  bool opening = false;
  bool gotSound = false;
  bool toldTrouble = false;
  Clock::time_point nextTry{};
  std::chrono::milliseconds pause{0};
  // Set when the run is gone; the worker's stream is then freed. UI thread only (the
  // worker reads it inside its call to the UI thread).
  std::shared_ptr<bool> abandoned = std::make_shared<bool>(false);
};

ScheduledRecorder::ScheduledRecorder(std::filesystem::path file, std::function<RecordTarget()> target, QObject* parent)
    : QObject(parent),
      path_(std::move(file)),
      target_(std::move(target)),
      now_([] { return QDateTime::currentDateTime(); }),
      calls_(this) {
  timer_.setInterval(kCheckInterval);
  connect(&timer_, &QTimer::timeout, this, &ScheduledRecorder::check);
}

ScheduledRecorder::~ScheduledRecorder() {
  // Workers still opening free their streams: their call to this thread returns false.
  calls_.close();
  for (const std::unique_ptr<Run>& run : runs_) {
    *run->abandoned = true;
    if (run->record) BASS_RecordStop(run->record);
    if (run->stream) BASS_StreamFree(run->stream);
  }
}

QString ScheduledRecorder::load() {
  timer_.start();
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return {};
  try {
    file_ = ScheduleFile::parse(fileio::ReadWholeFile(path_));
  } catch (const std::exception& failure) {
    readFailure_ = QString::fromUtf8(failure.what());
    return readFailure_;
  }
  schedules_ = file_.schedules();
  check();
  return {};
}

QString ScheduledRecorder::setSchedules(std::vector<Schedule> schedules) {
  schedules_ = std::move(schedules);
  file_.setSchedules(schedules_);
  for (const std::unique_ptr<Run>& run : runs_) {
    if (std::find(schedules_.begin(), schedules_.end(), run->schedule) == schedules_.end()) finish(*run, QString());
  }
  std::erase_if(runs_, [](const std::unique_ptr<Run>& run) { return *run->abandoned; });
  check();
  // A file that could not be read is never written over with what little is known.
  if (!readFailure_.isEmpty()) return readFailure_;
  try {
    std::filesystem::create_directories(path_.parent_path());
    fileio::ReplaceFileAtomically(path_, file_.text());
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  }
  return {};
}

QStringList ScheduledRecorder::recording() const {
  QStringList stations;
  for (const std::unique_ptr<Run>& run : runs_) stations << run->schedule.station;
  return stations;
}

void ScheduledRecorder::check() {
  const QDateTime now = now_();
  for (const std::unique_ptr<Run>& run : runs_) {
    if (now >= run->window.end) {
      finish(*run, QString());
      continue;
    }
    follow(*run);
  }
  std::erase_if(runs_, [](const std::unique_ptr<Run>& run) { return *run->abandoned; });
  for (const Schedule& schedule : schedules_) {
    const std::optional<Window> window = WindowAtOrAfter(schedule, now);
    if (!window || now.msecsTo(window->start) > kOpenAheadMs) continue;
    const std::pair<Schedule, QDateTime> key{schedule, window->start};
    if (std::find(done_.begin(), done_.end(), key) != done_.end()) continue;
    done_.push_back(key);
    start(schedule, *window);
  }
}

// The signals go out from the event loop, never from inside check(): a slot that opens
// a box runs the loop, whose next check would change the runs being walked.
void ScheduledRecorder::tellLater(std::function<void()> signal) {
  QTimer::singleShot(0, this, std::move(signal));
}

void ScheduledRecorder::start(const Schedule& schedule, const Window& window) {
  runs_.push_back(std::make_unique<Run>());
  Run& run = *runs_.back();
  run.schedule = schedule;
  run.window = window;
  tryOpen(run);
}

void ScheduledRecorder::tryOpen(Run& run) {
  run.opening = true;
  const std::shared_ptr<bool> abandoned = run.abandoned;
  Run* const key = &run;
  // BASS_StreamCreateURL waits for the station; the UI thread must not.
  std::thread([this, calls = calls_, abandoned, key, address = run.schedule.address.toStdU16String()] {
    const HSTREAM stream = BASS_StreamCreateURL(address.c_str(), 0, kStreamFlags, nullptr, nullptr);
    const int error = stream ? BASS_OK : BASS_ErrorGetCode();
    bool taken = false;
    calls.callAndWait([this, abandoned, key, stream, error, &taken] {
      if (*abandoned) return;
      taken = true;
      adopt(*key, stream, error);
    });
    if (!taken && stream) BASS_StreamFree(stream);
  }).detach();
}

void ScheduledRecorder::adopt(Run& run, std::uint32_t stream, int error) {
  run.opening = false;
  if (stream == 0) {
    lose(run, error);
    return;
  }
  run.stream = stream;
  const qint64 untilStart = now_().msecsTo(run.window.start);
  if (untilStart <= 0) {
    beginRecording(run);
    return;
  }
  // Opened ahead: the stream downloads, unheard, until the window begins.
  QTimer::singleShot(untilStart, Qt::PreciseTimer, this, [this, abandoned = run.abandoned, key = &run] {
    if (!*abandoned) beginRecording(*key);
  });
}

void ScheduledRecorder::beginRecording(Run& run) {
  const RecordTarget target = target_();
  const QByteArray folder = target.folder.toUtf8(), name = run.schedule.station.toUtf8();
  const HRECORD record = BASS_ChannelRecord(run.stream, folder.constData(), name.constData(), 0,
                                            target.splitByTitle ? BASS_RECORD_SPLIT : 0);
  if (record == 0) {
    const int code = BASS_ErrorGetCode();
    BASS_StreamFree(run.stream);
    run.stream = 0;
    if (code == BASS_ERROR_NOTAVAIL || code == BASS_ERROR_HANDLE) {
      lose(run, code);
      return;
    }
    finish(run, playback::RecordingRefusedText(code, folder.toStdString()));
    return;
  }
  run.record = record;
  run.pause = std::chrono::milliseconds{0};
  run.toldTrouble = false;
  tellLater([this, station = run.schedule.station, end = run.window.end] { emit began(station, end); });
  // The end is met on time, not at the next look at the clock.
  QTimer::singleShot(now_().msecsTo(run.window.end) + kEndMarginMs, Qt::PreciseTimer, this, [this] { check(); });
}

void ScheduledRecorder::follow(Run& run) {
  if (run.opening) return;
  if (run.stream == 0) {
    if (Clock::now() >= run.nextTry) tryOpen(run);
    return;
  }
  if (run.record == 0) return;  // opened ahead, waiting for the start
  BASS_RECORDINFO info{};
  if (!BASS_RecordGetInfo(run.record, &info)) {
    // The stream went (its device was closed): open it again.
    run.stream = run.record = 0;
    lose(run, BASS_ERROR_HANDLE);
    return;
  }
  if (HeardSound(info)) run.gotSound = true;
  if (info.active) return;
  if (info.error != BASS_OK) {
    finish(run, playback::RecordingFailureText(info.error, info.file));
    return;
  }
  // The station's stream ended for good: a new connection goes on in a new file.
  BASS_StreamFree(run.stream);
  run.stream = run.record = 0;
  lose(run, BASS_ERROR_ENDED);
}

void ScheduledRecorder::lose(Run& run, int error) {
  run.pause = run.pause.count() == 0     ? kFirstPause
              : run.pause == kFirstPause ? kSecondPause
                                         : std::min(run.pause * 2, kLongestPause);
  run.nextTry = Clock::now() + run.pause;
  if (run.toldTrouble) return;
  run.toldTrouble = true;
  const QString station = run.schedule.station, until = ClockText(run.window.end);
  if (error == BASS_ERROR_HANDLE || error == BASS_ERROR_ENDED) {
    const QString text = tr("The scheduled recording of %1 lost the station; it is tried again until %2.");
    tellLater([this, station, text = text.arg(station, until)] { emit trouble(station, text); });
    return;
  }
  const QString text = tr("The scheduled recording of %1 could not start: %2. It is tried again until %3.")
                           .arg(station, OpenFailureReason(error), until);
  tellLater([this, station, text] { emit trouble(station, text); });
}

void ScheduledRecorder::finish(Run& run, QString text) {
  *run.abandoned = true;
  if (run.record) {
    BASS_RECORDINFO info{};
    BASS_RecordStop(run.record);
    if (BASS_RecordGetInfo(run.record, &info) && HeardSound(info)) run.gotSound = true;
  }
  if (run.stream) BASS_StreamFree(run.stream);
  run.stream = run.record = 0;
  if (text.isEmpty() && !run.gotSound)
    text = tr("The scheduled recording of %1 got no sound from %2 to %3: the station could not be recorded.")
               .arg(run.schedule.station, ClockText(run.window.start), ClockText(run.window.end));
  tellLater([this, station = run.schedule.station, text] { emit ended(station, text); });
}

}  // namespace recording_schedule
