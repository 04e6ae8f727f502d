// The recording calls: a stream's kept bytes into files.

#include <cstring>
#include <memory>

#include "platform/audio/api/engine.h"
#include "platform/audio/api/error_state.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/record/recording.h"

using namespace quillaudio;

namespace {

// Starts a recording of the bytes a stream has kept, reports on it and stops it, all through
// handles in the engine's recordings table. Starting gathers the kept bytes and the shift position
// into a setup, creates the recording, enters it in the table and only then starts it. The info
// and stop calls find it again by handle and hold it by shared pointer while they work; they do
// not ask whether the stream still lives.
std::shared_ptr<Recording> recording_of(HRECORD handle) {
  const std::shared_ptr<RecordEntry> entry = Engine::get().recordings.find(handle);
  return entry ? entry->recording : nullptr;
}

}  // namespace

extern "C" {

HRECORD BASS_ChannelRecord(DWORD handle, const char* folder, const char* name, QWORD behind_ms, DWORD flags) {
  Engine& engine = Engine::get();
  const std::shared_ptr<Stream> stream = engine.streams.find(handle);
  if (!stream || stream->freed()) return fail(BASS_ERROR_HANDLE, HRECORD{0});
  if (!folder || !name) return fail(BASS_ERROR_ILLPARAM, HRECORD{0});
  std::shared_ptr<const ShiftReader> kept = stream->shift_reader();
  if (!kept) return fail(BASS_ERROR_NOTAVAIL, HRECORD{0});
  RecordingSetup setup;
  const Stream::ShiftPosition where = stream->shift_position();
  setup.heard_us = where.heard_us;
  setup.lag_us = where.lag_us;
  setup.kept = std::move(kept);
  setup.folder = folder;
  setup.name = name;
  setup.behind_ms = behind_ms;
  setup.flags = flags;
  auto entry = std::make_shared<RecordEntry>();
  entry->stream = handle;
  // The handle is known before the thread starts: the recording's syncs carry it.
  auto record = std::make_shared<std::atomic<HRECORD>>(0);
  // The stream is held weakly, so a recording does not keep its stream alive, and a notice that
  // comes after the stream is gone is dropped. The handle sits in a shared atomic because it is 0
  // until the insert below has made one.
  setup.notify = [weak = std::weak_ptr<Stream>(stream), record](DWORD type) {
    const std::shared_ptr<Stream> owner = weak.lock();
    if (!owner) return;
    // Every type but BASS_SYNC_RECORD_FILE is posted as the end of the recording.
    const auto event_type = type == BASS_SYNC_RECORD_FILE ? SyncEvent::Type::RecordFile : SyncEvent::Type::RecordEnd;
    owner->post_event(SyncEvent{event_type, MarkerKind::Meta, record->load()});
  };
  int error = BASS_OK;
  entry->recording = Recording::create(std::move(setup), &error);
  if (!entry->recording) return fail(error, HRECORD{0});
  const HRECORD made = engine.recordings.insert(entry);
  if (!made) return fail(BASS_ERROR_MEM, HRECORD{0});
  *record = made;
  // A stream freed meanwhile took no part in this recording's end: it ends here.
  if (stream->freed()) {
    engine.recordings.remove(made);
    return fail(BASS_ERROR_HANDLE, HRECORD{0});
  }
  entry->recording->start();
  return ok(made);
}

BOOL BASS_RecordGetInfo(HRECORD handle, BASS_RECORDINFO* info) {
  const std::shared_ptr<Recording> recording = recording_of(handle);
  if (!recording) return fail(BASS_ERROR_HANDLE, FALSE);
  if (!info) return fail(BASS_ERROR_ILLPARAM, FALSE);
  const RecordingStatus status = recording->status();
  *info = BASS_RECORDINFO{};
  // The struct was zeroed and its last byte is left out of the copy, so a path too long for the
  // field is cut but still zero-terminated.
  std::strncpy(info->file, status.file.c_str(), sizeof info->file - 1);
  info->bytes = status.bytes;
  info->ms = status.ms;
  info->files = status.files;
  info->active = status.active ? TRUE : FALSE;
  info->error = status.error;
  return ok(TRUE);
}

BOOL BASS_RecordStop(HRECORD handle) {
  const std::shared_ptr<Recording> recording = recording_of(handle);
  if (!recording) return fail(BASS_ERROR_HANDLE, FALSE);
  recording->stop();
  return ok(TRUE);
}

}  // extern "C"
