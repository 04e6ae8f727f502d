#include "player/playback/session.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/audio/include/quillaudio.h"
#include "platform/ui/ui_thread_calls.h"
#include "player/playback/address_check.h"
#include "player/playback/audio_setup.h"
#include "player/playback/session_texts.h"
#include "player/playback/status_text.h"
#include "player/playback/stream_titles.h"

namespace playback {

namespace {

using namespace std::chrono_literals;

constexpr auto kConnectedPoll = 25ms;
constexpr auto kStalledPoll = 50ms;
// How often what is kept and how far behind live are read while a stream is open: the
// window shows whole seconds.
constexpr auto kShiftPoll = 500ms;
// A worker aborted by the release of the library ends at once; this only bounds a
// shutdown that something unforeseen holds up.
constexpr auto kShutdownWait = 2s;

// The flags every station is opened with: UTF-16 address, response headers to the
// download procedure, read in order, freed by the library once it has ended.
constexpr DWORD kStreamFlags = BASS_UNICODE | BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE;

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

QStringList Texts(const std::vector<std::u16string>& texts) {
  QStringList list;
  for (const std::u16string& text : texts) list.append(Text(text));
  return list;
}

// The titles of stream's tags. Each tag stays valid on this thread until the same tag
// type is asked for again.
QStringList ReadTitles(HSTREAM stream) {
  const char* metadata = BASS_ChannelGetTags(stream, BASS_TAG_META);
  const char* comments = BASS_ChannelGetTags(stream, BASS_TAG_OGG);
  const char* extinf = BASS_ChannelGetTags(stream, BASS_TAG_HLS_EXTINF);
  return Texts(TitlesFromTags(metadata, comments, extinf));
}

// Sets the levelling's target, and its start gain when given (another start gain puts
// the gain there), keeping what the rest of its record says.
void SetLevelRecord(HFX fx, float target, std::optional<float> startGain) {
  BASS_LOUDNESS record{};
  BASS_FXGetParameters(fx, &record);
  record.fTarget = target;
  if (startGain) record.fStartGain = *startGain;
  BASS_FXSetParameters(fx, &record);
}

}  // namespace

// What the UI thread shares with the connection workers and the library's callbacks.
// Each worker holds the core, so it outlives the session for as long as one runs.
struct SessionCore {
  explicit SessionCore(Session* owner) : calls(owner), session(owner) {}

  // Runs work on the UI thread; closed by the session's destructor, after which no
  // call reaches the session.
  quillui::UiThreadCalls calls;
  // Touched only inside calls, which never run once the session is gone.
  Session* const session;

  // The stream now open, 0 when none; it keeps its value once the stream is freed (a
  // freed handle is dead for good). Written by workers under requestLock; read by any
  // thread without it.
  std::atomic<HSTREAM> current{0};
  // Number of the latest request, 0 at start: each play() and stop() takes the next
  // one on the UI thread, under requestLock, which the workers hold to compare it with
  // theirs; read without it by the download procedure and the reports.
  std::atomic<std::int32_t> request{0};
  // Guards the increment of request and the adoption of a new stream into current;
  // held for nothing else (no library call, no call to the UI thread).
  std::mutex requestLock;

  // True from play() (UI thread) until the worker of the latest request ends or stop()
  // drops it; set under requestLock together with request, read without it.
  std::atomic<bool> connecting{false};

  // The volume in percent, written on the UI thread. volumeLock guards it together
  // with applying it, so that of a worker applying it to its new stream and the UI
  // thread applying a new volume, the one that applies last applies the latest
  // volume to the latest stream.
  std::mutex volumeLock;
  int volume = 0;

  // Workers not ended yet, guarded by workersLock; workersEnded wakes the waiter.
  std::mutex workersLock;
  std::condition_variable workersEnded;
  int workers = 0;

  // Library callbacks still running, guarded by callbacksLock; callbacksEnded wakes
  // the session's destructor, which must not let the core go under one.
  std::mutex callbacksLock;
  std::condition_variable callbacksEnded;
  int callbacks = 0;

  // What the download procedure of one request is given. The library may call it until
  // its stream is freed, and one call may still be running after that, so tickets stay
  // for the life of the core: a few bytes per station opened. Guarded by ticketsLock;
  // a ticket itself never changes and is read without it.
  struct Ticket {
    SessionCore* core;
    std::int32_t request;
  };
  std::mutex ticketsLock;
  std::deque<Ticket> tickets;

  // A new request, connecting from now on; the one under way is superseded.
  std::int32_t beginRequest() {
    std::lock_guard lock(requestLock);
    connecting = true;
    return ++request;
  }

  // The request under way, if any, is superseded and nothing connects any more.
  void cancelRequest() {
    std::lock_guard lock(requestLock);
    if (!connecting) return;
    ++request;
    connecting = false;
  }

  // The worker of number is done connecting; a later request keeps connecting.
  void endConnecting(std::int32_t number) {
    std::lock_guard lock(requestLock);
    if (number == request) connecting = false;
  }

  // Stores stream as current unless a later request has superseded this one.
  bool adopt(std::int32_t number, HSTREAM stream) {
    std::lock_guard lock(requestLock);
    if (number != request) return false;
    current = stream;
    return true;
  }

  const Ticket* ticketFor(std::int32_t number) {
    std::lock_guard lock(ticketsLock);
    return &tickets.emplace_back(Ticket{this, number});
  }

  void applyVolume() {
    std::lock_guard lock(volumeLock);
    BASS_ChannelSetAttribute(current, BASS_ATTRIB_VOL, GainOf(volume));
  }

  // The levelling's target (nullopt: off), written on the UI thread, and its effect on
  // the stream now open (0 when none). levelLock guards both together with attaching
  // and removing the effect, as volumeLock does for the volume.
  std::mutex levelLock;
  std::optional<float> levelTarget;
  HFX levelFx = 0;

  // Levels the stream just adopted (a worker: newStream) or the one open (UI thread)
  // as levelTarget says: starting at startGain when it is not levelled yet, at the new
  // target when it is, taken off when levelling is off. The effect runs after every
  // other, so that its limiter has the last word.
  void applyLevelling(float startGain, bool newStream) {
    std::lock_guard lock(levelLock);
    if (newStream) levelFx = 0;
    if (!levelTarget) {
      if (levelFx != 0) BASS_ChannelRemoveFX(current, levelFx);
      levelFx = 0;
      return;
    }
    if (levelFx != 0) return SetLevelRecord(levelFx, *levelTarget, std::nullopt);
    levelFx = BASS_ChannelSetFX(current, BASS_FX_LOUDNESS, 0);
    SetLevelRecord(levelFx, *levelTarget, startGain);
  }

  // What the levelling of the stream open has measured; nullopt when it is not levelled.
  std::optional<BASS_LOUDNESS> levelReading() {
    std::lock_guard lock(levelLock);
    BASS_LOUDNESS record{};
    if (levelFx == 0 || !BASS_FXGetParameters(levelFx, &record)) return std::nullopt;
    return record;
  }

  // What workers and callbacks report, run on the UI thread. The connection worker
  // waits for what it reports (connecting, a failure and its box), so that Play only
  // beeps until the box is closed. The library's callbacks never wait: they run on its
  // one dispatcher thread, which a box left open would hold up for every stream. Both
  // go through one queue, so what is shown keeps the order it was reported in.
  void stopPoll() {
    calls.post([owner = session] { owner->progressPoll_.stop(); });
  }
  void startPoll(std::chrono::milliseconds interval) {
    calls.post([owner = session, interval] { owner->progressPoll_.start(interval); });
  }
  // Reports of a request that a later one or a stop has superseded by the time they
  // reach the UI thread show nothing: request only grows there.
  bool isLatest(std::int32_t number) const { return number == request; }
  // Reports of a stream that is no longer the one open (stopped, or another one
  // adopted since) show nothing either. The UI thread's state is read there only.
  bool isOpen(HSTREAM stream) const {
    return stream == current && (session->state_ == State::Playing || session->state_ == State::Paused);
  }
  void showOpened(std::int32_t number) {
    calls.post([this, owner = session, number] {
      if (!isLatest(number)) return;
      owner->setState(State::Playing);
      owner->progressPoll_.start(kConnectedPoll);
    });
  }
  void showConnecting(std::int32_t number) {
    calls.callAndWait([this, owner = session, number] {
      if (isLatest(number)) owner->showConnecting();
    });
  }
  void postServerStatus(const QString& status, std::int32_t number) {
    calls.post([this, owner = session, status, number] {
      if (isLatest(number)) owner->showServerStatus(status);
    });
  }
  void postEnd(HSTREAM stream) {
    calls.post([this, owner = session, stream] {
      if (!isOpen(stream)) return;
      owner->progressPoll_.stop();
      owner->showFailure(0);
    });
  }
  void showFailure(int code, std::int32_t number) {
    calls.callAndWait([this, owner = session, code, number] {
      if (isLatest(number)) owner->showFailure(code);
    });
  }
  void showRecordingFile(std::uint32_t record) {
    calls.post([owner = session, record] { owner->showRecordingFile(record); });
  }
  void showRecordingEnd(std::uint32_t record) {
    calls.post([owner = session, record] { owner->showRecordingEnd(record); });
  }
  void postTitles(const QStringList& titles, HSTREAM stream) {
    calls.post([this, owner = session, titles, stream] {
      if (isOpen(stream)) owner->showTitles(titles);
    });
  }

  void countWorker(int change) {
    {
      std::lock_guard lock(workersLock);
      workers += change;
    }
    workersEnded.notify_all();
  }
};

namespace {

// Counts a library callback in and out, so that the session's destructor can wait
// for the ones still running before the core they were given goes.
class CallbackScope {
 public:
  explicit CallbackScope(SessionCore& core) : core_(core) {
    std::lock_guard lock(core_.callbacksLock);
    ++core_.callbacks;
  }
  ~CallbackScope() {
    // Notified under the lock: once the destructor's wait can return, this callback
    // touches nothing of the core any more.
    std::lock_guard lock(core_.callbacksLock);
    --core_.callbacks;
    core_.callbacksEnded.notify_all();
  }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  SessionCore& core_;
};

SessionCore& CoreOf(void* user) {
  return *static_cast<SessionCore*>(user);
}

void DownloadStatusProc(const void* buffer, DWORD length, void* user) {
  // Only the response headers, handed over while connecting, are shown; data and the
  // end of the download are not.
  if (buffer == nullptr || length != 0) return;
  const auto& ticket = *static_cast<const SessionCore::Ticket*>(user);
  SessionCore& core = *ticket.core;
  const CallbackScope running(core);
  if (ticket.request != core.request) return;
  const QString status = Text(ServerStatusText(static_cast<const char*>(buffer)));
  core.postServerStatus(status, ticket.request);
}

void TitleSyncProc(HSYNC, DWORD channel, DWORD, void* user) {
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  const QStringList titles = ReadTitles(channel);
  if (titles.isEmpty()) return;
  core.postTitles(titles, channel);
}

void StallSyncProc(HSYNC, DWORD, DWORD data, void* user) {
  // data 0: playback has stalled; the poll shows the buffering until it plays again.
  if (data != 0) return;
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.startPoll(kStalledPoll);
}

void ReconnectSyncProc(HSYNC, DWORD, DWORD data, void* user) {
  // data 0: off the air; the poll shows for how long until it plays again.
  if (data != 0) return;
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.startPoll(kStalledPoll);
}

void EndSyncProc(HSYNC, DWORD channel, DWORD, void* user) {
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.postEnd(channel);
}

void ClippedSyncProc(HSYNC, DWORD, DWORD lostMs, void* user) {
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.calls.post([owner = core.session, lostMs] { emit owner->shiftClipped(Milliseconds{lostMs}); });
}

void RecordingFileSyncProc(HSYNC, DWORD, DWORD record, void* user) {
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.showRecordingFile(record);
}

void RecordingEndSyncProc(HSYNC, DWORD, DWORD record, void* user) {
  SessionCore& core = CoreOf(user);
  const CallbackScope running(core);
  core.showRecordingEnd(record);
}

struct SyncEntry {
  DWORD type;
  SYNCPROC* procedure;
};
constexpr SyncEntry kStreamSyncs[] = {
    {BASS_SYNC_META, TitleSyncProc},
    {BASS_SYNC_OGG_CHANGE, TitleSyncProc},
    {BASS_SYNC_HLS_SEGMENT, TitleSyncProc},
    {BASS_SYNC_STALL, StallSyncProc},
    {BASS_SYNC_END, EndSyncProc},
    {BASS_SYNC_RECONNECT, ReconnectSyncProc},
    {BASS_SYNC_SHIFT_CLIPPED, ClippedSyncProc},
    {BASS_SYNC_RECORD_FILE, RecordingFileSyncProc},
    {BASS_SYNC_RECORD_END, RecordingEndSyncProc},
};

Milliseconds Ms(QWORD ms) {
  return Milliseconds{static_cast<Milliseconds::rep>(ms)};
}

RecordingEnd EndOf(HRECORD record, bool save) {
  RecordingEnd end;
  end.save = save;
  end.record = record;
  BASS_RECORDINFO info{};
  if (!BASS_RecordGetInfo(record, &info)) return end;
  end.file = QString::fromUtf8(info.file);
  end.error = info.error;
  if (end.error != BASS_OK) end.text = RecordingFailureText(end.error, info.file);
  return end;
}

struct OpenResult {
  HSTREAM stream;
  int error;
};

OpenResult Open(const std::u16string& address, const SessionCore::Ticket& ticket) {
  const HSTREAM stream = BASS_StreamCreateURL(address.c_str(), 0, kStreamFlags, DownloadStatusProc,
                                              const_cast<SessionCore::Ticket*>(&ticket));
  return {stream, BASS_ErrorGetCode()};
}

// A device change releases the device a connection was opening on; the station then
// opens on the device now in use, unless a later request has taken over or no device
// is open any more (the player is closing).
bool DeviceChangedUnderway(const OpenResult& result, const SessionCore& core, std::int32_t request) {
  return result.stream == 0 && result.error == BASS_ERROR_INIT && request == core.request &&
         BASS_GetDevice() != static_cast<DWORD>(-1);
}

// Opens what a request plays: a station's address, or frames of the player's own.
using Opener = std::function<OpenResult(const SessionCore::Ticket& ticket)>;

Opener AddressOpener(std::u16string address) {
  return [address = std::move(address)](const SessionCore::Ticket& ticket) { return Open(address, ticket); };
}

Opener LoopOpener(std::vector<std::int16_t> frames) {
  return [frames = std::move(frames)](const SessionCore::Ticket&) {
    const auto bytes = static_cast<DWORD>(frames.size() * sizeof(std::int16_t));
    const HSTREAM stream = BASS_StreamCreateLoop(frames.data(), bytes, 0);
    return OpenResult{stream, BASS_ErrorGetCode()};
  };
}

// The connection worker's body: it touches nothing of the UI thread's but through
// core.calls.
void Connect(SessionCore& core, const Opener& open, std::int32_t request, float startGain) {
  // Superseded before it began: a later press or a stop has taken over.
  if (!core.isLatest(request)) return;
  core.stopPoll();
  BASS_StreamFree(core.current);
  core.showConnecting(request);

  const SessionCore::Ticket& ticket = *core.ticketFor(request);
  OpenResult opened = open(ticket);
  // Each change of device while connecting aborts the open once more.
  while (DeviceChangedUnderway(opened, core, request)) opened = open(ticket);
  const HSTREAM stream = opened.stream;
  if (!core.adopt(request, stream)) {
    if (stream != 0) BASS_StreamFree(stream);
    return;
  }

  if (stream == 0) {
    // The failure box may stay open for long: until it is closed, this worker still
    // counts as connecting, and Play only beeps.
    core.showFailure(opened.error, request);
  } else {
    core.showOpened(request);
  }
  for (const SyncEntry& sync : kStreamSyncs) BASS_ChannelSetSync(stream, sync.type, 0, sync.procedure, &core);
  // A new station starts at the session's volume, never at full volume.
  core.applyVolume();
  core.applyLevelling(startGain, true);
  BASS_ChannelPlay(stream, FALSE);
  core.endConnecting(request);
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent), core_(std::make_shared<SessionCore>(this)) {
  progressPoll_.setTimerType(Qt::PreciseTimer);
  connect(&progressPoll_, &QTimer::timeout, this, &Session::pollProgress);
  shiftPoll_.setInterval(kShiftPoll);
  connect(&shiftPoll_, &QTimer::timeout, this, &Session::pollTimeShift);
}

Session::~Session() {
  releaseLibrary();
}

OutputStart Session::startOutput() {
  OutputStart start;
  start.wrongLibrary = !IsRightLibraryVersion();
  if (start.wrongLibrary) return start;
  start.wrongEffects = !IsRightEffectsVersion();
  start.deviceOpened = OpenDevice(kDefaultDevice);
  if (!start.deviceOpened) {
    start.deviceError = CantInitializeDeviceText(BASS_ErrorGetCode());
    return start;
  }
  device_ = kDefaultDevice;
  SetStreamOptions();
  // Nothing plays yet: the chain is built for the stream that is not there.
  AttachEffectChain(core_->current);
  return start;
}

void Session::configureTimeShift(std::chrono::minutes length, const QString& cacheFolder) {
  // Four minutes of a 128 kbit/s station in memory, the rest in the cache file: the
  // player's memory stops growing a few minutes into a station.
  constexpr DWORD kKeptInMemoryKiB = 4096;
  BASS_SetConfig(BASS_CONFIG_SHIFT_SECONDS, static_cast<DWORD>(std::chrono::seconds(length).count()));
  BASS_SetConfig(BASS_CONFIG_SHIFT_MEMORY, kKeptInMemoryKiB);
  BASS_SetConfigPtr(BASS_CONFIG_SHIFT_FOLDER, cacheFolder.toUtf8().constData());
}

bool Session::play(const stations::Station& station) {
  if (station.group) emit groupChanged(*station.group);
  if (station.address.isEmpty()) return false;
  start(station, {});
  return true;
}

bool Session::playSound(const QString& name, std::vector<std::int16_t> frames) {
  if (frames.empty() || frames.size() % 2 != 0) return false;
  stations::Station station;
  station.name = name;
  start(station, std::move(frames));
  return true;
}

void Session::start(const stations::Station& station, std::vector<std::int16_t> loop) {
  // The worker frees the stream open: its recording ends first, whole.
  endRecordingOfStream();
  std::shared_ptr<SessionCore> core = core_;
  core->countWorker(+1);
  // Numbered here, in the order of the presses, so that the latest press wins however
  // the workers' threads are scheduled; connecting from before the thread exists, so
  // that the worker can never clear it first.
  const std::int32_t request = core->beginRequest();
  rememberLoudness();
  const float startGain = startGainFor(station.address).value_or(0);
  Opener open = loop.empty() ? AddressOpener(station.address.toStdU16String()) : LoopOpener(std::move(loop));
  try {
    std::thread([core, open = std::move(open), request, startGain] {
      Connect(*core, open, request, startGain);
      core->countWorker(-1);
    }).detach();
  } catch (...) {
    core->endConnecting(request);
    core->countWorker(-1);
    throw;
  }
  listedName_ = station.name;
  address_ = station.address;
  openedAt_ = std::chrono::steady_clock::now();
  listedByAddress_ = station.name.isEmpty() || station.name == station.address;
  stationName_ = station.name;
  furthestHeard_ = {};
  setState(State::Connecting);
}

int Session::checkAddress(const QString& address) {
  const int check = ++lastCheck_;
  std::shared_ptr<SessionCore> core = core_;
  core->countWorker(+1);
  try {
    std::thread([core, address = address.toStdU16String(), check] {
      const AddressReport report = CheckAddress(address);
      core->calls.post(
          [owner = core->session, check, report] { emit owner->addressChecked(check, report.plays, report.text); });
      core->countWorker(-1);
    }).detach();
  } catch (...) {
    core->countWorker(-1);
    throw;
  }
  return check;
}

void Session::stop() {
  rememberLoudness();
  // A station still connecting is dropped as well: its worker frees what it opens.
  core_->cancelRequest();
  endRecordingOfStream();
  BASS_StreamFree(core_->current);
  emit statusTextChanged(QString());
  emit titleChanged(QString());
  emit detailTextChanged(QString());
  setState(State::Idle);
}

void Session::setVolume(int percent) {
  {
    std::lock_guard lock(core_->volumeLock);
    core_->volume = percent;
  }
  core_->applyVolume();
}

void Session::setLevelling(std::optional<float> targetLufs) {
  {
    std::lock_guard lock(core_->levelLock);
    core_->levelTarget = targetLufs;
  }
  // Nothing open has nothing to level; the next stream is levelled as it opens.
  if (targetLufs && state_ != State::Playing && state_ != State::Paused) return;
  core_->applyLevelling(startGainFor(address_).value_or(0), false);
}

std::optional<float> Session::levelling() const {
  std::lock_guard lock(core_->levelLock);
  return core_->levelTarget;
}

std::optional<float> Session::startGainFor(const QString& address) const {
  const std::optional<float> target = levelling();
  if (!target || loudness_ == nullptr) return std::nullopt;
  const std::optional<float> loudness = loudness_->loudnessOf(address);
  if (!loudness) return std::nullopt;
  return GainTowards(*target, *loudness);
}

void Session::rememberLoudness() {
  // Less than this is no long run: a station tried for a moment keeps what it had.
  constexpr auto kLongRun = std::chrono::seconds(10);
  if (loudness_ == nullptr || address_.isEmpty()) return;
  if (std::chrono::steady_clock::now() - openedAt_ < kLongRun) return;
  const std::optional<BASS_LOUDNESS> reading = core_->levelReading();
  if (!reading || reading->fIntegrated <= -70) return;
  loudness_->remember(address_, reading->fIntegrated);
}

bool Session::setDevice(int device) {
  if (device < 0) return false;
  if (device == device_) return true;
  // The new device opens first, so that a device that fails leaves the station playing.
  if (!OpenDevice(device)) return false;
  BASS_ChannelSetDevice(core_->current, static_cast<DWORD>(device));
  core_->applyVolume();
  // BASS_Free releases the calling thread's device: the old one, then back to the new.
  if (device_ >= 0 && BASS_SetDevice(static_cast<DWORD>(device_))) BASS_Free();
  BASS_SetDevice(static_cast<DWORD>(device));
  device_ = device;
  return true;
}

QStringList Session::deviceNames() const {
  return DeviceNames();
}

State Session::state() const {
  return state_;
}

std::uint32_t Session::stream() const {
  return core_->current;
}

bool Session::isPlaying() const {
  return BASS_ChannelIsActive(core_->current) == BASS_ACTIVE_PLAYING;
}

bool Session::isConnecting() const {
  return core_->connecting;
}

bool Session::readSamples(SampleBlock& samples) const {
  // 512 stereo frames of 16-bit samples.
  constexpr DWORD kSampleBytes = 2048;
  const HSTREAM stream = core_->current;
  if (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING) return false;
  samples.fill(0);
  BASS_ChannelGetData(stream, samples.data(), kSampleBytes);
  return true;
}

bool Session::waitForWorkers(std::chrono::milliseconds limit) const {
  std::unique_lock lock(core_->workersLock);
  return core_->workersEnded.wait_for(lock, limit, [this] { return core_->workers == 0; });
}

void Session::showConnecting() {
  emit statusTextChanged(ConnectingText());
  emit titleChanged(QString());
  emit detailTextChanged(QString());
}

void Session::showServerStatus(const QString& status) {
  emit detailTextChanged(status);
}

void Session::showFailure(int code) {
  emit statusTextChanged(NotPlayingText());
  setState(State::Idle);
  emit failed(code, CantPlayText(code));
}

void Session::showTitles(const QStringList& titles) {
  // Where the live point was when what is heard now came: read from the library once.
  const auto heard = std::chrono::steady_clock::now() - timeShift().behind;
  const bool again = heardAgain(heard);
  for (const QString& title : titles) {
    emit titleChanged(title);
    emit titleHeard(title, again);
  }
}

bool Session::heardAgain(std::chrono::steady_clock::time_point heard) {
  // A second of slack: the library's figures and this clock are read at different moments.
  constexpr auto kSlack = std::chrono::seconds(1);
  if (heard + kSlack < furthestHeard_) return true;
  furthestHeard_ = std::max(furthestHeard_, heard);
  return false;
}

bool Session::showOffAir(std::uint32_t stream) {
  const QWORD offAirMs = BASS_StreamGetFilePosition(stream, BASS_FILEPOS_OFFAIR);
  const bool off = offAirMs != 0 && offAirMs != static_cast<QWORD>(-1);
  if (!off && !offAir_) return false;
  offAir_ = off;
  const QString text = off ? ReconnectingText(offAirMs) : QString();
  if (text == offAirText_) return off;
  offAirText_ = text;
  if (off) emit statusTextChanged(text);
  emit offAirChanged(text);
  return off;
}

void Session::reconnectNow() {
  if (state_ == State::Playing || state_ == State::Paused) BASS_StreamReconnect(core_->current, BASS_RECONNECT_NOW);
}

void Session::holdConnection() {
  if (state_ == State::Playing || state_ == State::Paused) BASS_StreamReconnect(core_->current, BASS_RECONNECT_HOLD);
}

void Session::pollProgress() {
  const HSTREAM stream = core_->current;
  // In place of the buffering, while the station is off the air (the sound may still
  // play what came before).
  if (showOffAir(stream)) return;
  if (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING) {
    if (const auto progress = BufferingProgress(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING))) {
      emit statusTextChanged(BufferingText(*progress));
    }
    return;
  }
  progressPoll_.stop();
  showHeaders();
  showTitles(ReadTitles(stream));
}

void Session::showHeaders() {
  const auto nameIt = [this](const QString& name) {
    stationName_ = name;
    emit stationNameChanged(name);
  };
  const HSTREAM stream = core_->current;
  const char* headers = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
  if (headers == nullptr) headers = BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
  bool named = false;
  for (const HeaderReport& report : ReportsFromHeaders(headers)) {
    if (report.field == HeaderField::StationName) {
      const QString name = Text(StationNameText(report.text));
      emit statusTextChanged(name);
      nameIt(name);
      named = true;
    } else {
      const QString bitrate = BitrateText(Text(DecodeStreamText(report.text)));
      emit detailTextChanged(bitrate);
      emit bitrateChanged(bitrate);
    }
  }
  // A station that sends no name would go on showing "connecting..." while it plays:
  // the name it has in the list stands in.
  if (named) return;
  emit statusTextChanged(listedName_);
  nameIt(listedName_);
}

void Session::setState(State state) {
  if (state == state_) return;
  state_ = state;
  if ((state == State::Idle || state == State::Connecting) && offAir_) {
    offAir_ = false;
    offAirText_.clear();
    emit offAirChanged(QString());
  }
  if (state == State::Idle) {
    shiftPoll_.stop();
    shownShift_ = {};
    emit timeShiftChanged(shownShift_);
  } else if (!shiftPoll_.isActive()) {
    shiftPoll_.start();
  }
  emit stateChanged(state);
}

bool Session::pause() {
  if (state_ == State::Connecting) {
    stop();
    return true;
  }
  if (state_ != State::Playing || !BASS_ChannelPause(core_->current)) return false;
  // A stalled stream shows its buffering no more: it waits for Play.
  progressPoll_.stop();
  setState(State::Paused);
  pollTimeShift();
  return true;
}

bool Session::resume() {
  if (state_ != State::Paused || !BASS_ChannelPlay(core_->current, FALSE)) return false;
  setState(State::Playing);
  // Until the sound is heard again, the poll shows the buffering.
  progressPoll_.start(kConnectedPoll);
  return true;
}

TimeShift Session::timeShift() const {
  BASS_SHIFTINFO info{};
  if (state_ == State::Idle || state_ == State::Connecting || !BASS_ChannelGetShift(core_->current, &info)) return {};
  return {Ms(info.kept_ms), Ms(info.behind_ms), (info.flags & BASS_SHIFT_MEMORY_ONLY) != 0};
}

void Session::moveBy(Milliseconds delta) {
  shiftTo(BehindAfterMove(timeShift(), delta));
}

void Session::moveTo(Milliseconds position) {
  shiftTo(BehindAtPosition(timeShift(), position));
}

void Session::goLive() {
  shiftTo(Milliseconds{0});
}

void Session::moveBehindLive(Milliseconds behind) {
  shiftTo(BehindAfterMove({timeShift().kept, behind}, Milliseconds{0}));
}

void Session::shiftTo(Milliseconds behind) {
  if (state_ != State::Playing && state_ != State::Paused) return;
  if (!BASS_ChannelSetShift(core_->current, static_cast<QWORD>(behind.count()))) return;
  pollTimeShift();
  emit moved(shownShift_.position());
}

void Session::pollTimeShift() {
  const TimeShift shift = timeShift();
  heardAgain(std::chrono::steady_clock::now() - shift.behind);
  if (shift == shownShift_) return;
  shownShift_ = shift;
  emit timeShiftChanged(shift);
}

RecordingStart Session::startRecording(const QString& folder, bool splitByTitle) {
  if (recording_ != 0) return RecordingStart::ok();
  if (state_ != State::Playing && state_ != State::Paused) return RecordingStart::refused(NothingToRecordText());
  const QByteArray folderBytes = folder.toUtf8(), name = recordingName().toUtf8();
  const HRECORD record = BASS_ChannelRecord(core_->current, folderBytes.constData(), name.constData(), 0,
                                            splitByTitle ? BASS_RECORD_SPLIT : 0);
  if (record == 0) return RecordingStart::refused(RecordingRefusedText(BASS_ErrorGetCode(), folderBytes.toStdString()));
  recording_ = record;
  emit recordingChanged(true);
  return RecordingStart::ok();
}

void Session::stopRecording() {
  if (recording_ == 0) return;
  const HRECORD record = recording_;
  BASS_RecordStop(record);
  recording_ = 0;
  emit recordingChanged(false);
  emit recordingEnded(EndOf(record, false));
}

RecordingStart Session::saveKept(const QString& folder, std::optional<Milliseconds> from) {
  if (state_ != State::Playing && state_ != State::Paused) return RecordingStart::refused(NothingToRecordText());
  const QByteArray folderBytes = folder.toUtf8(), name = recordingName().toUtf8();
  const QWORD behind = from ? static_cast<QWORD>(std::max(from->count(), Milliseconds::rep{0})) : 0;
  const DWORD flags = BASS_RECORD_SAVE | (from ? 0 : BASS_RECORD_FROM_TITLE);
  const HRECORD record = BASS_ChannelRecord(core_->current, folderBytes.constData(), name.constData(), behind, flags);
  if (record == 0) return RecordingStart::refused(RecordingRefusedText(BASS_ErrorGetCode(), folderBytes.toStdString()));
  saves_.push_back(record);
  emit saveBegun(record);
  return RecordingStart::ok();
}

void Session::showRecordingFile(std::uint32_t record) {
  BASS_RECORDINFO info{};
  if (BASS_RecordGetInfo(record, &info)) emit recordingFileBegun(QString::fromUtf8(info.file));
}

void Session::showRecordingEnd(std::uint32_t record) {
  if (record == recording_) {
    recording_ = 0;
    emit recordingChanged(false);
    emit recordingEnded(EndOf(record, false));
    return;
  }
  const auto save = std::find(saves_.begin(), saves_.end(), record);
  if (save == saves_.end()) return;
  saves_.erase(save);
  emit recordingEnded(EndOf(record, true));
}

void Session::endRecordingOfStream() {
  stopRecording();
  // Saves under way end with their stream; what they wrote stays whole.
  if (saves_.empty()) return;
  saves_.clear();
  emit savesCut();
}

void Session::releaseLibrary() {
  if (released_) return;
  released_ = true;
  progressPoll_.stop();
  // Workers and callbacks waiting for this thread go on at once and reach nothing here.
  core_->calls.close();
  // Aborts a connection under way; its worker then ends at once.
  BASS_Free();
  waitForWorkers(kShutdownWait);
  // From BASS_Free on no callback starts; the ones that had started count themselves
  // out before the core may go.
  std::unique_lock lock(core_->callbacksLock);
  core_->callbacksEnded.wait_for(lock, kShutdownWait, [this] { return core_->callbacks == 0; });
}

}  // namespace playback
