/*
 * Records a station's kept stream into files on a thread of its own. create() checks the request,
 * chooses the start and opens the folder. start() then launches run(), which reads chunks, passes
 * them through the cutter and hands each unit to take(), where files are opened, split at titles
 * and written. stop() only sets an end for that loop to meet. Once started, the titles, times and
 * open file belong to the thread, while status_ is shared under status_mutex_.
 */
#include "platform/audio/record/recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/audio/base/station_titles.h"
#include "platform/audio/include/station_text.h"
#include "platform/audio/record/file_name.h"
#include "platform/audio/record/id3v2_tag.h"
#include "platform/audio/record/title_text.h"
#include "platform/audio/stream/stream_threads.h"

namespace quillaudio {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr auto kWaitStep = std::chrono::milliseconds(100);
constexpr DWORD kKnownFlags = BASS_RECORD_SPLIT | BASS_RECORD_SAVE | BASS_RECORD_FROM_TITLE;
constexpr uint64_t kMicroseconds = 1000000;

MarkerKind title_kind_of(ShiftContainer container) {
  switch (container) {
    case ShiftContainer::Ogg:
      return MarkerKind::OggComments;
    case ShiftContainer::Hls:
      return MarkerKind::HlsSegment;
    default:
      return MarkerKind::Meta;
  }
}

bool recordable(ShiftContainer container) {
  return container == ShiftContainer::Mp3 || container == ShiftContainer::Adts || container == ShiftContainer::Ogg ||
         container == ShiftContainer::Hls;
}

// No marker, a marker without payload and one that holds no title all give the empty title, so
// callers can compare titles directly.
std::string title_in(const std::optional<KeptMarker>& marker) {
  if (!marker || !marker->payload) return {};
  return title_of_marker(marker->kind, *marker->payload).value_or("");
}

// Where the title in force at position began: the first of the markers before it
// that carry the same title (an HLS station names every segment), as far as kept.
std::optional<uint64_t> title_start(const ShiftReader& kept, MarkerKind kind, uint64_t position, uint64_t oldest) {
  const std::optional<KeptMarker> current = kept.marker_in_force(kind, position);
  if (!current) return std::nullopt;
  const std::string title = title_in(current);
  uint64_t begin = current->position;
  const std::vector<KeptMarker> earlier = kept.markers(oldest, current->position);
  // Walks back from the newest. With titles A at 100 and B at 200, 300 and 400, position 450 gives
  // 200. Markers of other kinds do not break the run.
  for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
    if (it->kind != kind) continue;
    if (title_in(*it) != title) break;
    begin = it->position;
  }
  return begin;
}

// Where a recording begins: the resync point it reads from, and the first byte its
// first file takes (a title's marker lies within a frame, which is mostly the title
// before).
struct StartPlan {
  ResyncPoint from;
  uint64_t first_byte = 0;
};

std::optional<StartPlan> plan_start(const ShiftReader& kept, const RecordingSetup& setup, MarkerKind kind,
                                    const ShiftSpan& span) {
  std::optional<ResyncPoint> from;
  if (setup.flags & BASS_RECORD_FROM_TITLE) {
    // Without a heard time the title at the live point is taken.
    const std::optional<ResyncPoint> heard = kept.resync_at_time(setup.heard_us.value_or(span.live_us));
    if (!heard) return std::nullopt;
    const std::optional<uint64_t> begin = title_start(kept, kind, heard->position, span.oldest);
    // A title that began before the oldest byte kept, or has no marker, is recorded from that
    // oldest byte.
    const uint64_t first_byte = begin && *begin > span.oldest ? *begin : span.oldest;
    from = kept.resync_before(first_byte);
    if (!from) return std::nullopt;
    // The first byte is never before the point reading starts from, even if that point lies after
    // the title's beginning.
    return StartPlan{*from, std::max(first_byte, from->position)};
  }
  if (setup.behind_ms == 0) {
    from = kept.resync_before(span.end);
  } else {
    // In microseconds: 5000 ms behind with a lag of 200000 makes 5200000. If the stream is younger
    // than that, time 0 is asked for.
    const uint64_t back = setup.behind_ms * 1000 + setup.lag_us;
    from = kept.resync_at_time(span.live_us > back ? span.live_us - back : 0);
  }
  if (!from) return std::nullopt;
  return StartPlan{*from, from->position};
}

std::string path_in(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

// Before each stage *error is set to the code its failure gives, so the early returns need only
// return null. The folder comes last: a request refused for its parameters or start creates no
// folders.
std::shared_ptr<Recording> Recording::create(RecordingSetup setup, int* error) {
  *error = BASS_ERROR_ILLPARAM;
  if (!setup.kept || setup.folder.empty() || setup.name.empty() || (setup.flags & ~kKnownFlags)) return nullptr;
  // Saving from the live point would save nothing.
  if ((setup.flags & BASS_RECORD_SAVE) && !(setup.flags & BASS_RECORD_FROM_TITLE) && setup.behind_ms == 0)
    return nullptr;
  *error = BASS_ERROR_NOTAVAIL;
  const ShiftContainer container = setup.kept->container();
  if (!recordable(container)) return nullptr;
  const ShiftSpan span = setup.kept->span();
  const std::optional<StartPlan> start = plan_start(*setup.kept, setup, title_kind_of(container), span);
  if (!start) return nullptr;
  // The title may begin at the very end of what is kept, which leaves nothing to save.
  if ((setup.flags & BASS_RECORD_SAVE) && start->first_byte >= span.end) return nullptr;
  *error = BASS_ERROR_CREATE;
  UniqueFd folder = open_record_folder(setup.folder);
  if (!folder) return nullptr;
  *error = BASS_OK;
  auto recording = std::make_shared<Recording>(std::move(setup), std::move(folder));
  recording->container_ = container;
  recording->start_position_ = start->from.position;
  recording->start_us_ = start->from.media_us;
  recording->first_byte_ = start->first_byte;
  // A saving recording ends where the stream ended when it was asked for, not where it ends by the
  // time the thread runs.
  if (recording->setup_.flags & BASS_RECORD_SAVE) recording->save_end_ = span.end;
  // This and live_us_at_create_ are one moment on two clocks; local_time_of() converts between
  // them.
  recording->wall_at_create_ = std::time(nullptr);
  recording->live_us_at_create_ = span.live_us;
  return recording;
}

// The parameter has been moved from by the time title_kind_ and split_ are set, so they read
// setup_, which must stay declared before them.
Recording::Recording(RecordingSetup setup, UniqueFd folder)
    : setup_(std::move(setup)),
      folder_(std::move(folder)),
      title_kind_(title_kind_of(setup_.kept->container())),
      split_((setup_.flags & BASS_RECORD_SPLIT) != 0) {}

void Recording::start() {
  // The thread's function holds this reference, so the recording outlives a caller that lets go of
  // it. The stop callback holds only a weak one and does nothing once the recording is gone. The
  // object must already be owned by a shared_ptr, as create() makes it.
  std::shared_ptr<Recording> self = shared_from_this();
  // At the process's exit a recording writes what has come and closes its file.
  auto stop = [weak = weak_from_this()] {
    if (const std::shared_ptr<Recording> recording = weak.lock()) recording->stop();
  };
  StreamThreads::get().start(
      "quill-record", [self] { self->run(); }, stop);
}

// stop_end_ is stored before stopping_, and limit() reads them the other way round, so a set flag
// always comes with an end. A call that finds the flag set changes nothing.
void Recording::stop() {
  const uint64_t end = setup_.kept->span().end;
  if (stopping_.load()) return;
  stop_end_ = end;
  stopping_ = true;
}

RecordingStatus Recording::status() const {
  std::lock_guard lock(status_mutex_);
  return status_;
}

// The nearer of the two ends: saving up to 1000 and stopped at 800 gives 800. Empty means
// recording until the stream closes.
std::optional<uint64_t> Recording::limit() const {
  std::optional<uint64_t> end = save_end_;
  if (stopping_.load()) {
    const uint64_t stop_end = stop_end_.load();
    end = end ? std::min(*end, stop_end) : stop_end;
  }
  return end;
}

void Recording::run() {
  record();
  close_file();
  // An ended recording stays known until its stream is freed: it holds nothing open.
  cutter_.reset();
  folder_ = UniqueFd();
  titles_ahead_.clear();
  {
    std::lock_guard lock(status_mutex_);
    status_.active = false;
  }
  // Called after the file is closed, active is false and the lock is released, so the callback can
  // call status() and see the final state.
  if (setup_.notify) setup_.notify(BASS_SYNC_RECORD_END);
}

void Recording::record() {
  const ShiftReader& kept = *setup_.kept;
  cutter_ = make_unit_cutter(container_, setup_.kept, start_position_);
  if (!cutter_) return;
  // Taken at the first byte to be written, not at the start position, which may still lie in the
  // title before.
  title_ = title_in(kept.marker_in_force(title_kind_, first_byte_));
  media_us_ = start_us_;
  std::vector<uint8_t> buffer(kChunkBytes);
  uint64_t position = start_position_;
  while (true) {
    const std::optional<uint64_t> end = limit();
    if (end && position >= *end) return drain(true);
    // Nothing past the end is read: with the end at 100000 and position at 65536, 34464 bytes are
    // asked for.
    const size_t wanted = end ? static_cast<size_t>(std::min<uint64_t>(kChunkBytes, *end - position)) : kChunkBytes;
    const long n = kept.read(position, buffer.data(), wanted);
    if (n < 0) {
      // What was not yet read has been dropped (a disk far slower than the stream):
      // the recording goes on from the oldest point kept, with nothing joined across.
      const ShiftSpan span = kept.span();
      const std::vector<ResyncPoint> points = kept.resync_points(span.oldest, span.end);
      position = points.empty() ? span.end : points.front().position;
      cutter_->restart(position);
      titles_ahead_.clear();
      continue;
    }
    if (n == 0) {
      // Bytes may have come since the read, so a closed stream is finished only if position has
      // also reached its end. Otherwise the loop goes round again, and asks limit() anew, so a
      // stop is noticed while the station is silent.
      const ShiftSpan span = kept.span();
      if (span.closed && position >= span.end) return drain(true);
      kept.wait_beyond(position, kWaitStep);
      continue;
    }
    // Markers are queued as their bytes are read, but the units holding those bytes may come out
    // later. follow_titles() applies each one when its unit is reached.
    const std::vector<KeptMarker> markers = kept.markers(position, position + static_cast<uint64_t>(n));
    for (const KeptMarker& marker : markers)
      if (marker.kind == title_kind_) titles_ahead_.push_back(marker);
    cutter_->feed(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)), position, markers);
    position += static_cast<uint64_t>(n);
    while (std::optional<Unit> unit = cutter_->next(false))
      if (!take(std::move(*unit))) return;
  }
}

void Recording::drain(bool at_end) {
  while (std::optional<Unit> unit = cutter_->next(at_end))
    if (!take(std::move(*unit))) return;
}

void Recording::follow_titles(uint64_t position) {
  size_t reached = 0;
  // A marker within a unit counts from the next one: with units at 1000 and 1400, a title at 1200
  // takes effect at 1400.
  while (reached < titles_ahead_.size() && titles_ahead_[reached].position <= position) {
    const std::string title = title_in(titles_ahead_[reached]);
    if (title != title_) {
      title_ = title;
      title_changed_ = true;
    }
    ++reached;
  }
  titles_ahead_.erase(titles_ahead_.begin(), titles_ahead_.begin() + static_cast<std::ptrdiff_t>(reached));
}

bool Recording::take(Unit unit) {
  // Units before the first byte are not written, but their time is counted, or the first file
  // would be named with too early a time.
  if (unit.position < first_byte_) {
    media_us_ += unit.duration_us;
    return true;
  }
  follow_titles(unit.position);
  // An Ogg file begins with a link: a new title waits for its link's first page.
  const bool may_begin = container_ != ShiftContainer::Ogg || unit.link_start;
  // Comparing with file_title_ as well keeps the file open when the title changed and came back
  // before a new file could begin.
  if (split_ && title_changed_ && may_begin && file_.is_open() && title_ != file_title_) close_file();
  // The file's time is that of this unit's start, so it is opened before the unit's duration is
  // added to media_us_.
  if (!file_.is_open() && !open_file(unit)) return false;
  // For Ogg, a change seen in the middle of a link stays pending until a link starts.
  if (may_begin) title_changed_ = false;
  if (!file_.write_unit(unit.bytes)) {
    fail(BASS_ERROR_WRITE);
    return false;
  }
  media_us_ += unit.duration_us;
  file_us_ += unit.duration_us;
  std::lock_guard lock(status_mutex_);
  status_.bytes = file_.bytes();
  // Summed in microseconds and divided last: 100 frames of 26122 give 2612 ms, where rounding each
  // would give 2600.
  status_.ms = file_us_ / 1000;
  return true;
}

bool Recording::open_file(const Unit& first) {
  std::string extension;
  if (container_ == ShiftContainer::Ogg)
    extension = first.opus ? ".opus" : ".ogg";
  else
    extension = first.mpeg_audio ? ".mp3" : ".aac";
  // An unsplit recording may run through many titles, so its name carries none.
  const RecordingName parts{setup_.name, split_ ? title_ : std::string(), local_time_of(media_us_), extension};
  NewFile made = create_new_file(folder_.get(), [&parts](int copy) { return recording_file_name(parts, copy); });
  if (!made.fd) {
    fail(BASS_ERROR_CREATE);
    return false;
  }
  file_ = UnitFile(std::move(made.fd));
  file_title_ = title_;
  file_us_ = 0;
  std::vector<uint8_t> front;
  if (container_ != ShiftContainer::Ogg) {
    front = id3v2_tag(track_tag_of(title_, station_text(setup_.name)));
  } else if (!first.link_start) {
    // A file that begins in the middle of a link lacks the header pages its decoder needs, so they
    // are put in front. At a link's start the stream brings its own.
    const std::string headers = setup_.kept->headers_at(first.position);
    front.assign(headers.begin(), headers.end());
  }
  // The front is written as a unit of its own, so taking back a failed first unit later cuts the
  // file to the end of the front, not to nothing.
  if (!front.empty() && !file_.write_unit(front)) {
    // Nothing of the file could be written: no empty file is left behind.
    file_ = UnitFile();
    ::unlinkat(folder_.get(), made.name.c_str(), 0);
    fail(BASS_ERROR_WRITE);
    return false;
  }
  {
    std::lock_guard lock(status_mutex_);
    status_.file = path_in(setup_.folder, made.name);
    status_.bytes = file_.bytes();
    status_.ms = 0;
    status_.files += 1;
  }
  // The status already names the new file and the lock is released, so the callback can ask for
  // it.
  if (setup_.notify) setup_.notify(BASS_SYNC_RECORD_FILE);
  return true;
}

void Recording::close_file() {
  // Assigning an empty file closes the old descriptor and makes is_open() false, which has take()
  // open a new file for the next unit.
  file_ = UnitFile();
}

void Recording::fail(int error) {
  std::lock_guard lock(status_mutex_);
  // The first error is kept; later ones do not replace it.
  if (status_.error == BASS_OK) status_.error = error;
}

std::tm Recording::local_time_of(uint64_t media_us) const {
  // The wall clock of a byte received before or after the recording was asked for.
  const auto behind = static_cast<int64_t>(live_us_at_create_) - static_cast<int64_t>(media_us);
  // With the live point at 60000000 on creation, a byte at 45000000 is 15 seconds before the wall
  // clock then, and one at 75000000 is 15 seconds after. The difference is signed for the second
  // case.
  const std::time_t when = wall_at_create_ - static_cast<std::time_t>(behind / static_cast<int64_t>(kMicroseconds));
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace quillaudio
