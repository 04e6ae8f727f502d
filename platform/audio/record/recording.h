#pragma once
// One recording of a stream: its kept bytes, as received, written into files on a
// thread of the recording's own, which never holds a lock another thread waits for
// while it writes. It reads the stream's time shift, never the stream itself, so the
// network, decode and audio threads never wait for it, and it outlives its stream
// long enough to finish its file.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/record/record_file.h"
#include "platform/audio/record/unit_cutter.h"
#include "platform/audio/shift/shift_reader.h"

namespace quillaudio {

struct RecordingSetup {
  std::shared_ptr<const ShiftReader> kept;
  std::string folder;  // UTF-8
  std::string name;    // the station's, for file names and tags
  uint64_t behind_ms = 0;
  DWORD flags = 0;  // BASS_RECORD_*
  // The media time being heard (for BASS_RECORD_FROM_TITLE); nothing: the live point.
  std::optional<uint64_t> heard_us;
  // How far the live point as the player counts it (behind_ms's 0) lies before the
  // newest audio kept: what the station sent ahead and the playback buffer.
  uint64_t lag_us = 0;
  // Recording thread, no lock held: BASS_SYNC_RECORD_FILE or BASS_SYNC_RECORD_END.
  std::function<void(DWORD sync_type)> notify;
};

struct RecordingStatus {
  std::string file;
  uint64_t bytes = 0;
  uint64_t ms = 0;
  DWORD files = 0;
  bool active = true;
  int error = BASS_OK;
};

class Recording : public std::enable_shared_from_this<Recording> {
 public:
  // Plans a recording (where it starts and, when saving, where it ends) and opens its
  // folder; null with the error (ILLPARAM, NOTAVAIL, CREATE) when it cannot be.
  static std::shared_ptr<Recording> create(RecordingSetup setup, int* error);

  // Starts the recording's thread.
  void start();
  // Any thread: writes what the stream has received up to now, then ends.
  void stop();
  // Any thread.
  RecordingStatus status() const;

  // Use create.
  Recording(RecordingSetup setup, UniqueFd folder);

 private:
  void run();
  // Reads and writes until the end point, the end of the bytes or a failure.
  void record();
  // Where reading ends now: the save's or stop's end point, else none.
  std::optional<uint64_t> limit() const;
  // False when the recording has failed and ends.
  bool take(Unit unit);
  // Writes what the cutter still holds as whole; at_end: nothing more will come.
  void drain(bool at_end);
  bool open_file(const Unit& first);
  void close_file();
  void fail(int error);
  // The title of the newest marker at or before position.
  void follow_titles(uint64_t position);
  std::tm local_time_of(uint64_t media_us) const;

  const RecordingSetup setup_;
  // Opened by create, used and closed by the recording thread.
  UniqueFd folder_;
  const MarkerKind title_kind_;
  const bool split_;
  // Planned by create, read by the recording thread.
  ShiftContainer container_ = ShiftContainer::Unknown;
  uint64_t start_position_ = 0;  // the resync point read from
  uint64_t start_us_ = 0;
  uint64_t first_byte_ = 0;  // units that begin before it are not written
  std::optional<uint64_t> save_end_;
  std::time_t wall_at_create_ = 0;
  uint64_t live_us_at_create_ = 0;

  // Set by the API caller that stops the recording; read by the recording thread.
  // The end point is stored before the flag. No lock.
  std::atomic<uint64_t> stop_end_{0};
  std::atomic<bool> stopping_{false};

  // Recording thread only.
  std::unique_ptr<UnitCutter> cutter_;
  UnitFile file_;
  std::string file_title_;                // the title the open file was named and tagged with
  std::string title_;                     // the title at the units being written
  std::vector<KeptMarker> titles_ahead_;  // title markers of bytes read, not yet reached
  uint64_t media_us_ = 0;                 // media time of the next unit
  uint64_t file_us_ = 0;                  // audio written into the open file
  bool title_changed_ = false;

  // Written by the recording thread, read by API callers; guarded by status_mutex_,
  // which is never held while a file is written.
  mutable std::mutex status_mutex_;
  RecordingStatus status_;
};

}  // namespace quillaudio
