/*
 * Answers the BASS_ calls from tables in memory, without a sound device or a network, so that a
 * test decides what the player gets back. The scripted_audio functions fill and inspect one
 * Library object, and the extern "C" functions read and change the same object under its mutex.
 * Callbacks to the player go another way: a test posts them to a single dispatcher thread, where
 * Deliver copies the stream's procedures under the mutex and calls them after releasing it. The
 * state outlives a single test, so each test should begin with Reset, which first lets the
 * dispatcher finish.
 */
#include "tests/scripted_audio/scripted_audio.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

using scripted_audio::Station;

struct Sync {
  DWORD type;
  SYNCPROC* procedure;
  void* user;
};

// An entry stays in the map after the stream is freed, so that a test can still ask for its
// volume, device or syncs. Find hides freed entries from the BASS_ calls.
struct ScriptedStream {
  int device = 0;
  bool freed = false;
  DWORD state = BASS_ACTIVE_STOPPED;
  // Taken from the station's script, so that a test can have BASS_ChannelPlay succeed and yet
  // leave the stream in a state other than playing.
  DWORD stateAfterPlay = BASS_ACTIVE_PLAYING;
  float volume = 1.0f;
  // Stays -1 until BASS_ChannelPlay, which tells a stream that was never played from one played at
  // volume 0.
  float volumeAtPlay = -1.0f;
  QWORD bufferingFigure = 0;
  QWORD offAirMs = 0;
  QWORD keptMs = 0;
  DWORD shiftFlags = 0;
  QWORD behindMs = 0;
  std::map<DWORD, std::string> tags;
  std::vector<Sync> syncs;
};

// Shared by the thread that waits in BASS_StreamCreateURL and the hanging list. The list may be
// cleared before that thread wakes, and the thread's own pointer keeps the entry alive until it
// has read the result.
struct Open {
  int device = 0;
  bool released = false;
  int error = 0;  // 0 once released: the stream opens after all
};

// The whole scripted library. mutex guards everything here; no procedure of the
// player is called while it is held.
struct Library {
  std::mutex mutex;
  // One condition serves all hanging opens. Each waits for its own released flag, so a release has
  // to wake them all.
  std::condition_variable openReleased;
  DWORD bassVersion = 0x02040000;
  DWORD fxVersion = 0x02040000;
  // The index is the device number: "Speakers" is device 2.
  std::vector<std::string> deviceNames{"No sound", "Default", "Speakers"};
  // Error codes by device number. An entry is not used up: BASS_Init on that device goes on
  // failing until Reset.
  std::map<int, int> initFailures;
  std::set<int> openDevices;
  // The device for threads that have not chosen one, -1 when none is open.
  int defaultDevice = -1;
  std::map<std::u16string, Station> stations;
  std::vector<std::shared_ptr<Open>> hanging;
  std::map<HSTREAM, ScriptedStream> streams;
  std::vector<HSTREAM> order;
  // Streams, recordings and effects draw from the same counter, so no number stands for two
  // things. Reset does not wind it back, so a handle kept from an earlier test finds nothing
  // instead of a new stream.
  HSTREAM nextHandle = 0x1000;
  std::vector<std::u16string> urls;
  std::vector<std::string> calls;
  std::vector<scripted_audio::Recording> recordings;
  std::map<HRECORD, std::string> recordingFiles;
  std::map<HRECORD, int> recordingErrors;
  std::map<HRECORD, QWORD> recordedMs;
  // Used up by the next BASS_ChannelRecord on a live stream; 0 means no failure.
  int nextRecordingError = 0;
};

Library& Lib() {
  static Library library;
  return library;
}

// The error code belongs to the thread whose call set it, as in BASS, so a failure on a worker
// thread cannot be read on another.
thread_local int t_error = BASS_OK;
// The thread's own choice of device, -1 for none. Reset does not clear it; BASS_Init or
// BASS_SetDevice on the same thread sets it anew.
thread_local int t_device = -1;
thread_local std::map<DWORD, std::string> t_tags;

// Sets the code and hands back the value to return, so a failing call ends in one statement. Where
// the value is a plain 0 the type is named, as in Fail<HSTREAM>, because it would be deduced as
// int.
template <typename T>
T Fail(int code, T value) {
  t_error = code;
  return value;
}

// A success also clears the code an earlier failure left on this thread.
template <typename T>
T Ok(T value) {
  t_error = BASS_OK;
  return value;
}

// Needs the library's mutex held. The result may be a device that is no longer open, or -1, so
// callers look it up in openDevices before they use it.
int ThreadDevice(const Library& lib) {
  return t_device >= 0 ? t_device : lib.defaultDevice;
}

// Null for a freed stream as for an unknown handle. Needs the mutex held, and the pointer is good
// only as long as it is, since Reset empties the map.
ScriptedStream* Find(Library& lib, DWORD handle) {
  const auto it = lib.streams.find(handle);
  return it == lib.streams.end() || it->second.freed ? nullptr : &it->second;
}

// Without BASS_UNICODE each byte becomes one UTF-16 unit, which is right for ASCII; nothing is
// decoded as UTF-8.
std::u16string Utf16(const void* text, DWORD flags) {
  if (text == nullptr) return {};
  if (flags & BASS_UNICODE) return std::u16string(static_cast<const char16_t*>(text));
  const char* bytes = static_cast<const char*>(text);
  return std::u16string(bytes, bytes + std::strlen(bytes));
}

// Delivers syncs one at a time, in the order they were fired, as the library's
// dispatcher thread does. queueMutex guards queue and busy.
class SyncThread {
 public:
  SyncThread() : thread_([this] { Run(); }) {}
  // Run looks at stop_ before the queue, so work that has not begun is dropped; a procedure
  // already running is waited for.
  ~SyncThread() {
    {
      // The lock must end before join, since Run needs the same mutex to see stop_ and return.
      std::lock_guard lock(queueMutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  SyncThread(const SyncThread&) = delete;
  SyncThread& operator=(const SyncThread&) = delete;

  // May be called from within a sync procedure, because Run does not hold the queue's mutex while
  // work runs.
  void Post(std::function<void()> work) {
    {
      std::lock_guard lock(queueMutex_);
      queue_.push_back(std::move(work));
    }
    wake_.notify_all();
  }

  // An empty queue is not enough, as the last piece of work leaves the queue before it runs.
  // Calling this on the dispatcher thread would wait forever, since busy_ stays set until the
  // caller returns.
  void WaitUntilIdle() {
    std::unique_lock lock(queueMutex_);
    wake_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::function<void()> work = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock that emptied the queue, so WaitUntilIdle cannot look in between
      // and find nothing to wait for.
      busy_ = true;
      lock.unlock();
      work();
      lock.lock();
      busy_ = false;
      // Wakes WaitUntilIdle. It shares the condition with Run, which is why notify_all is used
      // throughout.
      wake_.notify_all();
    }
  }

  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  // Declared last so that the mutex, the condition and the flags exist before the thread starts to
  // use them.
  std::thread thread_;
};

SyncThread& Dispatcher() {
  static SyncThread dispatcher;
  return dispatcher;
}

// Calls the stream's syncs of type, unless the stream has been freed meanwhile.
void Deliver(HSTREAM handle, DWORD type, DWORD data, bool freeAfter) {
  // Copied so that the procedures run with the mutex released. They may call BASS_ functions,
  // which lock it again, and a std::mutex must not be locked twice by one thread.
  std::vector<Sync> syncs;
  {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    ScriptedStream* stream = Find(lib, handle);
    if (stream == nullptr) return;
    for (const Sync& sync : stream->syncs) {
      if (sync.type == type) syncs.push_back(sync);
    }
    // The stream is gone before its procedures hear of the end: a BASS_StreamFree from within one
    // of them fails with BASS_ERROR_HANDLE.
    if (freeAfter) {
      stream->state = BASS_ACTIVE_STOPPED;
      stream->freed = true;
    }
  }
  // The first argument is 1 for all syncs, whatever BASS_ChannelSetSync returned; a procedure
  // tells them apart by the data and the user pointer.
  for (const Sync& sync : syncs) sync.procedure(1, handle, data, sync.user);
}

}  // namespace

namespace scripted_audio {

// Each line ends in a null and one more null ends the block: "a" and "bc" give a, null, b, c,
// null, null, six bytes. No lines give a single null.
std::string Lines(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) block.append(line).push_back('\0');
  block.push_back('\0');
  return block;
}

void Reset() {
  // Has to come before the lock: work still queued takes the mutex in Deliver, and waiting for it
  // with the mutex held would deadlock.
  Dispatcher().WaitUntilIdle();
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Threads of an earlier test may still wait in an open; they are let go with a timeout error, so
  // none is left behind waiting.
  for (const auto& open : lib.hanging) {
    open->released = true;
    open->error = BASS_ERROR_TIMEOUT;
  }
  lib.openReleased.notify_all();
  lib.hanging.clear();
  lib.bassVersion = lib.fxVersion = 0x02040000;
  lib.deviceNames = {"No sound", "Default", "Speakers"};
  lib.initFailures.clear();
  lib.openDevices.clear();
  lib.defaultDevice = -1;
  lib.recordings.clear();
  lib.recordingFiles.clear();
  lib.recordingErrors.clear();
  lib.recordedMs.clear();
  lib.nextRecordingError = 0;
  lib.stations.clear();
  lib.streams.clear();
  lib.order.clear();
  lib.urls.clear();
  lib.calls.clear();
}

void SetVersions(DWORD bass, DWORD fx) {
  std::lock_guard lock(Lib().mutex);
  Lib().bassVersion = bass;
  Lib().fxVersion = fx;
}

// BASS_GetDeviceInfo hands out pointers into these strings, so names obtained earlier must not be
// used after this call.
void SetDeviceNames(std::vector<std::string> names) {
  std::lock_guard lock(Lib().mutex);
  Lib().deviceNames = std::move(names);
}

void FailInit(int device, int code) {
  std::lock_guard lock(Lib().mutex);
  Lib().initFailures[device] = code;
}

// Matches the whole address exactly. An address without a station opens as a default Station, and
// an open already under way keeps the copy it took.
void SetStation(const std::u16string& url, Station station) {
  std::lock_guard lock(Lib().mutex);
  Lib().stations[url] = std::move(station);
}

// Success lifts only the hang: the open then goes on to the station's own error, if it has one,
// and to the check of its device.
void ReleaseHangingOpens(bool succeed) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (const auto& open : lib.hanging) {
    open->released = true;
    open->error = succeed ? BASS_OK : BASS_ERROR_TIMEOUT;
  }
  lib.hanging.clear();
  lib.openReleased.notify_all();
}

// Only opens already waiting can be released, so a test waits for this count before it calls
// ReleaseHangingOpens.
int HangingOpens() {
  std::lock_guard lock(Lib().mutex);
  return static_cast<int>(Lib().hanging.size());
}

std::vector<HSTREAM> Streams() {
  std::lock_guard lock(Lib().mutex);
  return Lib().order;
}

HSTREAM LastStream() {
  std::lock_guard lock(Lib().mutex);
  return Lib().order.empty() ? 0 : Lib().order.back();
}

// Also true for a handle that never existed, such as 0; a test should first make sure that there
// was a stream.
bool IsFreed(HSTREAM stream) {
  std::lock_guard lock(Lib().mutex);
  return Find(Lib(), stream) == nullptr;
}

int LiveStreams() {
  std::lock_guard lock(Lib().mutex);
  return static_cast<int>(std::ranges::count_if(Lib().streams, [](const auto& s) { return !s.second.freed; }));
}

void SetState(HSTREAM stream, DWORD state) {
  std::lock_guard lock(Lib().mutex);
  if (ScriptedStream* s = Find(Lib(), stream)) s->state = state;
}

void SetTag(HSTREAM stream, DWORD type, std::string bytes) {
  std::lock_guard lock(Lib().mutex);
  if (ScriptedStream* s = Find(Lib(), stream)) s->tags[type] = std::move(bytes);
}

void SetBufferingFigure(HSTREAM stream, QWORD figure) {
  std::lock_guard lock(Lib().mutex);
  if (ScriptedStream* s = Find(Lib(), stream)) s->bufferingFigure = figure;
}

void SetOffAir(HSTREAM stream, QWORD ms) {
  std::lock_guard lock(Lib().mutex);
  if (ScriptedStream* s = Find(Lib(), stream)) s->offAirMs = ms;
}

// Looks in the map directly and not through Find, so it answers for freed streams too. -1 means
// never played or unknown.
float VolumeAtPlay(HSTREAM stream) {
  std::lock_guard lock(Lib().mutex);
  const auto it = Lib().streams.find(stream);
  return it == Lib().streams.end() ? -1.0f : it->second.volumeAtPlay;
}

float Volume(HSTREAM stream) {
  std::lock_guard lock(Lib().mutex);
  const auto it = Lib().streams.find(stream);
  return it == Lib().streams.end() ? -1.0f : it->second.volume;
}

int DeviceOf(HSTREAM stream) {
  std::lock_guard lock(Lib().mutex);
  const auto it = Lib().streams.find(stream);
  return it == Lib().streams.end() ? -1 : it->second.device;
}

std::vector<DWORD> SyncTypes(HSTREAM stream) {
  std::lock_guard lock(Lib().mutex);
  std::vector<DWORD> types;
  const auto it = Lib().streams.find(stream);
  if (it == Lib().streams.end()) return types;
  for (const Sync& sync : it->second.syncs) types.push_back(sync.type);
  return types;
}

// Returns before the procedures have run, so a test has to wait for their effect. If the stream is
// freed in the meantime, nothing is called.
void FireSync(HSTREAM stream, DWORD type, DWORD data) {
  Dispatcher().Post([=] { Deliver(stream, type, data, false); });
}

// Marks the stream freed as well as ended, so the player's later calls on its handle fail.
void EndStream(HSTREAM stream) {
  Dispatcher().Post([=] { Deliver(stream, BASS_SYNC_END, 0, true); });
}

// Stores the figures as given, even behindMs above keptMs; only BASS_ChannelSetShift holds to that
// limit.
void SetShift(HSTREAM handle, QWORD keptMs, QWORD behindMs, DWORD flags) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (ScriptedStream* stream = Find(lib, handle)) {
    stream->keptMs = keptMs;
    stream->behindMs = behindMs;
    stream->shiftFlags = flags;
  }
}

std::vector<Recording> Recordings() {
  std::lock_guard lock(Lib().mutex);
  return Lib().recordings;
}

void FailNextRecording(int code) {
  std::lock_guard lock(Lib().mutex);
  Lib().nextRecordingError = code;
}

namespace {

// 0 for an unknown recording. Handles start at 0x1000, so Deliver finds no stream for 0 and does
// nothing.
HSTREAM StreamOfRecording(Library& lib, HRECORD record) {
  for (const Recording& recording : lib.recordings)
    if (recording.handle == record) return recording.stream;
  return 0;
}

}  // namespace

void BeginRecordingFile(HRECORD record, const std::string& file) {
  HSTREAM stream = 0;
  {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    // Stored before the sync is posted, so that a procedure asking BASS_RecordGetInfo already gets
    // the new file name.
    lib.recordingFiles[record] = file;
    stream = StreamOfRecording(lib, record);
  }
  Dispatcher().Post([stream, record] { Deliver(stream, BASS_SYNC_RECORD_FILE, record, false); });
}

// The recording ends by itself, as on a write error: it is inactive and has its error code before
// the sync goes out. BASS_RecordStop, by contrast, sends no sync.
void EndRecording(HRECORD record, int error) {
  HSTREAM stream = 0;
  {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    for (Recording& recording : lib.recordings)
      if (recording.handle == record) recording.active = false;
    lib.recordingErrors[record] = error;
    stream = StreamOfRecording(lib, record);
  }
  Dispatcher().Post([stream, record] { Deliver(stream, BASS_SYNC_RECORD_END, record, false); });
}

void SetRecordedMs(HRECORD record, QWORD ms) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.recordedMs[record] = ms;
}

std::vector<int> OpenDevices() {
  std::lock_guard lock(Lib().mutex);
  return {Lib().openDevices.begin(), Lib().openDevices.end()};
}

// Holds failed and hanging attempts too, in the order they were made, so its size counts the
// player's retries.
std::vector<std::u16string> OpenedUrls() {
  std::lock_guard lock(Lib().mutex);
  return Lib().urls;
}

// Only some of the functions log here, and several do so before they check their arguments, so an
// entry may stand for a call that failed. Opened addresses are kept apart, in OpenedUrls.
std::vector<std::string> Calls() {
  std::lock_guard lock(Lib().mutex);
  return Lib().calls;
}

void ClearCalls() {
  std::lock_guard lock(Lib().mutex);
  Lib().calls.clear();
}

}  // namespace scripted_audio

extern "C" {

DWORD BASS_GetVersion(void) {
  std::lock_guard lock(Lib().mutex);
  return Lib().bassVersion;
}

DWORD BASS_FX_GetVersion(void) {
  std::lock_guard lock(Lib().mutex);
  return Lib().fxVersion;
}

int BASS_ErrorGetCode(void) {
  return t_error;
}

BOOL BASS_SetConfig(DWORD option, DWORD value) {
  std::lock_guard lock(Lib().mutex);
  Lib().calls.push_back("BASS_SetConfig " + std::to_string(option) + " " + std::to_string(value));
  return Ok(TRUE);
}

BOOL BASS_SetConfigPtr(DWORD option, const void* value) {
  std::lock_guard lock(Lib().mutex);
  Lib().calls.push_back("BASS_SetConfigPtr " + std::to_string(option) + (value == nullptr ? " null" : " text"));
  return Ok(TRUE);
}

HPLUGIN BASS_PluginLoad(const void* file, DWORD flags) {
  const std::u16string name = Utf16(file, flags);
  std::lock_guard lock(Lib().mutex);
  Lib().calls.push_back("BASS_PluginLoad " + std::string(name.begin(), name.end()));
  return Ok<HPLUGIN>(1);
}

BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO* info) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // A number past the last name fails, which is how a caller counting up from 0 finds the end of
  // the list.
  if (device >= lib.deviceNames.size() || info == nullptr) return Fail(BASS_ERROR_DEVICE, FALSE);
  info->name = lib.deviceNames[device].c_str();
  info->driver = "";
  info->flags = BASS_DEVICE_ENABLED | (lib.openDevices.contains(static_cast<int>(device)) ? BASS_DEVICE_INIT : 0);
  return Ok(TRUE);
}

BOOL BASS_Init(int device, DWORD, DWORD, uintptr_t, const void*) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.calls.push_back("BASS_Init " + std::to_string(device));
  if (device < 0 || static_cast<size_t>(device) >= lib.deviceNames.size()) return Fail(BASS_ERROR_DEVICE, FALSE);
  // Comes before the scripted failure, so FailInit has no effect on a device that is open already.
  if (lib.openDevices.contains(device)) return Fail(BASS_ERROR_ALREADY, FALSE);
  if (const auto failure = lib.initFailures.find(device); failure != lib.initFailures.end()) {
    return Fail(failure->second, FALSE);
  }
  lib.openDevices.insert(device);
  // The device opened last becomes the default for threads without a choice of their own, and the
  // calling thread's device as well.
  lib.defaultDevice = device;
  t_device = device;
  return Ok(TRUE);
}

BOOL BASS_SetDevice(DWORD device) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.calls.push_back("BASS_SetDevice " + std::to_string(device));
  // A refused device leaves the thread's earlier choice as it was.
  if (!lib.openDevices.contains(static_cast<int>(device))) return Fail(BASS_ERROR_INIT, FALSE);
  t_device = static_cast<int>(device);
  return Ok(TRUE);
}

DWORD BASS_GetDevice(void) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  const int device = ThreadDevice(lib);
  if (!lib.openDevices.contains(device)) return Fail(BASS_ERROR_INIT, static_cast<DWORD>(-1));
  return Ok(static_cast<DWORD>(device));
}

// Closes the calling thread's device and takes everything on it along: opens still hanging fail
// and its streams count as freed. The thread's choice stays, so its later opens fail until it
// picks or opens a device.
BOOL BASS_Free(void) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  const int device = ThreadDevice(lib);
  lib.calls.push_back("BASS_Free " + std::to_string(device));
  if (!lib.openDevices.erase(device)) return Fail(BASS_ERROR_INIT, FALSE);
  // The highest open number takes over: with 1 and 2 open, freeing 2 makes 1 the default, and
  // freeing that one too leaves -1.
  if (lib.defaultDevice == device) lib.defaultDevice = lib.openDevices.empty() ? -1 : *lib.openDevices.rbegin();
  std::erase_if(lib.hanging, [&](const std::shared_ptr<Open>& open) {
    if (open->device != device) return false;
    open->released = true;
    open->error = BASS_ERROR_INIT;
    return true;
  });
  lib.openReleased.notify_all();
  for (auto& [handle, stream] : lib.streams) {
    if (stream.device == device) stream.freed = true;
  }
  return Ok(TRUE);
}

HSTREAM BASS_StreamCreateURL(const void* url, DWORD, DWORD flags, DOWNLOADPROC* proc, void* user) {
  Library& lib = Lib();
  const std::u16string address = Utf16(url, flags);
  Station station;
  int device = -1;
  {
    std::lock_guard lock(lib.mutex);
    // Noted before any check, so attempts that fail for want of a device are counted as well.
    lib.urls.push_back(address);
    device = ThreadDevice(lib);
    if (!lib.openDevices.contains(device)) return Fail<HSTREAM>(BASS_ERROR_INIT, 0);
    // A copy, because the mutex is released before the headers are passed on and the test may
    // replace the station meanwhile.
    if (const auto it = lib.stations.find(address); it != lib.stations.end()) station = it->second;
  }
  // The procedure runs on the opening thread without the mutex, before a hang or an error, so the
  // player can see headers from a station that then fails. A length of 0 goes with the block of
  // status lines.
  if (!station.headers.empty() && (flags & BASS_STREAM_STATUS) && proc != nullptr) {
    const std::string block = scripted_audio::Lines(station.headers);
    proc(block.data(), 0, user);
  }
  if (station.hang) {
    auto open = std::make_shared<Open>();
    open->device = device;
    std::unique_lock lock(lib.mutex);
    lib.hanging.push_back(open);
    // Gives up the mutex while it waits, so other threads can go on calling the library and the
    // test can release this open.
    lib.openReleased.wait(lock, [&] { return open->released; });
    if (open->error != BASS_OK) return Fail<HSTREAM>(open->error, 0);
  }
  if (station.error != 0) return Fail<HSTREAM>(station.error, 0);
  std::lock_guard lock(lib.mutex);
  // Asked again because the mutex was free in between, and during a hang perhaps for long:
  // BASS_Free may have closed the device since the first check.
  if (!lib.openDevices.contains(device)) return Fail<HSTREAM>(BASS_ERROR_INIT, 0);
  const HSTREAM handle = lib.nextHandle++;
  ScriptedStream& stream = lib.streams[handle];
  stream.device = device;
  stream.stateAfterPlay = station.stateAfterPlay;
  for (auto& [type, bytes] : station.tags) stream.tags[type] = bytes;
  lib.order.push_back(handle);
  return Ok(handle);
}

HSTREAM BASS_StreamCreateLoop(const void* frames, DWORD length, DWORD) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  const int device = ThreadDevice(lib);
  if (!lib.openDevices.contains(device)) return Fail<HSTREAM>(BASS_ERROR_INIT, 0);
  // A frame counts as 4 bytes, so the length has to be a multiple of that: 4096 bytes are logged
  // below as 1024 frames. The sound itself is not kept.
  if (frames == nullptr || length == 0 || length % 4 != 0) return Fail<HSTREAM>(BASS_ERROR_ILLPARAM, 0);
  const HSTREAM handle = lib.nextHandle++;
  ScriptedStream& stream = lib.streams[handle];
  stream.device = device;
  lib.order.push_back(handle);
  lib.calls.push_back("BASS_StreamCreateLoop " + std::to_string(length / 4));
  return Ok(handle);
}

BOOL BASS_StreamFree(HSTREAM handle) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // Only marked, not erased. A second free then fails, and a recording on this stream stays active
  // until it is stopped itself.
  stream->freed = true;
  stream->state = BASS_ACTIVE_STOPPED;
  lib.calls.push_back("BASS_StreamFree " + std::to_string(handle));
  return Ok(TRUE);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  stream->state = stream->stateAfterPlay;
  // Keeps the volume at the moment of the latest play, so a test can see whether the volume was
  // set before the sound began or only afterwards.
  stream->volumeAtPlay = stream->volume;
  return Ok(TRUE);
}

BOOL BASS_ChannelPause(DWORD handle) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // A stream that is not playing cannot be paused; one paused already may be paused again.
  if (stream->state == BASS_ACTIVE_STOPPED) return Fail(BASS_ERROR_NOPLAY, FALSE);
  stream->state = BASS_ACTIVE_PAUSED;
  lib.calls.push_back("BASS_ChannelPause " + std::to_string(handle));
  return Ok(TRUE);
}

BOOL BASS_ChannelGetShift(DWORD handle, BASS_SHIFTINFO* info) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  info->kept_ms = stream->keptMs;
  info->behind_ms = stream->behindMs;
  info->flags = stream->shiftFlags;
  return Ok(TRUE);
}

BOOL BASS_ChannelSetShift(DWORD handle, QWORD behindMs) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // Cannot go back further than what is kept: with 60000 ms kept, a wish for 90000 becomes 60000,
  // and the log shows that figure, not the wish.
  stream->behindMs = std::min(behindMs, stream->keptMs);
  lib.calls.push_back("BASS_ChannelSetShift " + std::to_string(stream->behindMs));
  return Ok(TRUE);
}

HRECORD BASS_ChannelRecord(DWORD handle, const char* folder, const char* name, QWORD behindMs, DWORD flags) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (Find(lib, handle) == nullptr) return Fail<HRECORD>(BASS_ERROR_HANDLE, 0);
  // Taken and cleared in one step, so just one recording fails. The stream is checked first, so a
  // call on a freed stream does not use the failure up.
  if (const int error = std::exchange(lib.nextRecordingError, 0)) return Fail<HRECORD>(error, 0);
  const HRECORD record = lib.nextHandle++;
  lib.recordings.push_back({record, handle, folder, name, behindMs, flags, true});
  return Ok(record);
}

BOOL BASS_RecordGetInfo(HRECORD record, BASS_RECORDINFO* info) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (const scripted_audio::Recording& recording : lib.recordings) {
    if (recording.handle != record) continue;
    *info = BASS_RECORDINFO{};
    // A recording without scripted values gets an empty name here, and 0 for the error and the
    // time below, because the lookup adds a missing entry. A stopped recording is still answered
    // for.
    const std::string& file = lib.recordingFiles[record];
    std::snprintf(info->file, sizeof info->file, "%s", file.c_str());
    info->active = recording.active;
    info->error = lib.recordingErrors[record];
    info->ms = lib.recordedMs[record];
    return Ok(TRUE);
  }
  return Fail(BASS_ERROR_HANDLE, FALSE);
}

// Stopping a recording that has ended already succeeds again.
BOOL BASS_RecordStop(HRECORD record) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (scripted_audio::Recording& recording : lib.recordings) {
    if (recording.handle != record) continue;
    recording.active = false;
    lib.calls.push_back("BASS_RecordStop " + std::to_string(record));
    return Ok(TRUE);
  }
  return Fail(BASS_ERROR_HANDLE, FALSE);
}

DWORD BASS_ChannelIsActive(DWORD handle) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  // A freed stream reads as stopped; only the error code tells it from one that has merely
  // stopped.
  if (stream == nullptr) return Fail<DWORD>(BASS_ERROR_HANDLE, BASS_ACTIVE_STOPPED);
  return Ok(stream->state);
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD, SYNCPROC* proc, void* user) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail<HSYNC>(BASS_ERROR_HANDLE, 0);
  stream->syncs.push_back({type, proc, user});
  // The number of syncs on this stream so far, so the first gets 1 and 0 is left to mean failure.
  return Ok(static_cast<HSYNC>(stream->syncs.size()));
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // Volume is the one attribute the script knows; others are refused and leave the stream alone.
  if (attrib != BASS_ATTRIB_VOL) return Fail(BASS_ERROR_ILLTYPE, FALSE);
  stream->volume = value;
  return Ok(TRUE);
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  if (attrib != BASS_ATTRIB_VOL || value == nullptr) return Fail(BASS_ERROR_ILLTYPE, FALSE);
  *value = stream->volume;
  return Ok(TRUE);
}

BOOL BASS_ChannelSetDevice(DWORD handle, DWORD device) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.calls.push_back("BASS_ChannelSetDevice " + std::to_string(device));
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // The target must have been opened first. Once moved, the stream is freed with its new device
  // and no longer with the old one.
  if (!lib.openDevices.contains(static_cast<int>(device))) return Fail(BASS_ERROR_INIT, FALSE);
  stream->device = static_cast<int>(device);
  return Ok(TRUE);
}

DWORD BASS_ChannelGetDevice(DWORD handle) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, static_cast<DWORD>(-1));
  return Ok(static_cast<DWORD>(stream->device));
}

const char* BASS_ChannelGetTags(DWORD handle, DWORD tags) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail<const char*>(BASS_ERROR_HANDLE, nullptr);
  const auto it = stream->tags.find(tags);
  if (it == stream->tags.end()) return Fail<const char*>(BASS_ERROR_NOTAVAIL, nullptr);
  // The caller gets a pointer to this thread's own copy, since the stream's string may be changed
  // by SetTag once the mutex is released. The pointer holds until the same thread asks for the
  // same kind of tag again.
  t_tags[tags] = it->second;
  return Ok(t_tags[tags].c_str());
}

QWORD BASS_StreamGetFilePosition(DWORD handle, DWORD mode) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  ScriptedStream* stream = Find(lib, handle);
  if (stream == nullptr) return Fail(BASS_ERROR_HANDLE, static_cast<QWORD>(-1));
  if (mode == BASS_FILEPOS_OFFAIR) return Ok(stream->offAirMs);
  if (mode != BASS_FILEPOS_BUFFERING) return Fail(BASS_ERROR_ILLTYPE, static_cast<QWORD>(-1));
  return Ok(stream->bufferingFigure);
}

BOOL BASS_StreamReconnect(HSTREAM handle, DWORD mode) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (Find(lib, handle) == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  // Nothing reconnects here: a valid request is only logged, and the test plays out the result
  // through SetState or FireSync.
  if (mode != BASS_RECONNECT_NOW && mode != BASS_RECONNECT_HOLD) return Fail(BASS_ERROR_ILLPARAM, FALSE);
  lib.calls.push_back("BASS_StreamReconnect " + std::to_string(handle) + " " + std::to_string(mode));
  return Ok(TRUE);
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (Find(lib, handle) == nullptr) return Fail(BASS_ERROR_HANDLE, static_cast<DWORD>(-1));
  // Fills the buffer with zeros and reports it as full, whatever state the stream is in.
  std::memset(buffer, 0, length);
  return Ok(length);
}

HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.calls.push_back("BASS_ChannelSetFX " + std::to_string(type) + " " + std::to_string(priority));
  if (Find(lib, handle) == nullptr) return Fail<HFX>(BASS_ERROR_HANDLE, 0);
  // The effect's handle is not remembered, so BASS_ChannelRemoveFX checks only the stream and
  // accepts any effect number.
  return Ok<HFX>(lib.nextHandle++);
}

BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.calls.push_back("BASS_ChannelRemoveFX " + std::to_string(fx));
  if (Find(lib, handle) == nullptr) return Fail(BASS_ERROR_HANDLE, FALSE);
  return Ok(TRUE);
}

// Fails for any handle, even one that BASS_ChannelSetFX has just returned, and leaves the caller's
// structure untouched.
BOOL BASS_FXGetParameters(HFX handle, void*) {
  std::lock_guard lock(Lib().mutex);
  Lib().calls.push_back("BASS_FXGetParameters " + std::to_string(handle));
  return Fail(BASS_ERROR_HANDLE, FALSE);
}

BOOL BASS_FXSetParameters(HFX handle, const void*) {
  std::lock_guard lock(Lib().mutex);
  Lib().calls.push_back("BASS_FXSetParameters " + std::to_string(handle));
  return Fail(BASS_ERROR_HANDLE, FALSE);
}

}  // extern "C"
