#include "player/playback/connection_worker.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "player/playback/now_playing.h"
#include "player/playback/playback_state.h"
#include "player/playback/status_text.h"
#include "player/shell/program_state.h"

namespace playback {

namespace {

constexpr UINT kConnectedPollMs = 25;
constexpr UINT kStalledPollMs = 50;

struct SyncEntry {
  DWORD type;
  SYNCPROC* procedure;
};
constexpr SyncEntry kStreamSyncs[] = {
    {BASS_SYNC_META, TitleSyncProc},  {BASS_SYNC_OGG_CHANGE, TitleSyncProc}, {BASS_SYNC_HLS_SEGMENT, TitleSyncProc},
    {BASS_SYNC_STALL, StallSyncProc}, {BASS_SYNC_END, EndSyncProc},
};

// Worker threads that have not ended yet, so that shutdown can wait for them.
// Guarded by mutex; ended wakes the waiter.
struct RunningWorkers {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
  std::uintptr_t lastId = 0;
};

RunningWorkers& Workers() {
  // Left alive at exit on purpose: a worker aborted at shutdown may still be counting
  // itself out after the program's last wait for it has returned.
  static RunningWorkers* const workers = std::make_unique<RunningWorkers>().release();
  return *workers;
}

// Counts the worker out when its body returns, however it returns.
class WorkerCount {
 public:
  WorkerCount() = default;
  WorkerCount(const WorkerCount&) = delete;
  WorkerCount& operator=(const WorkerCount&) = delete;
  ~WorkerCount() {
    RunningWorkers& workers = Workers();
    {
      std::lock_guard lock(workers.mutex);
      --workers.count;
    }
    workers.ended.notify_all();
  }
};

LRESULT SendStatus(WPARAM code, LPARAM param) {
  return SendMessageW(MainWindowHandle, WM_PLAYER_STATUS, code, param);
}

std::int32_t NextRequest() {
  std::lock_guard lock(ConnectLock);
  return ++RequestCounter;
}

// Stores stream as CurrentStream unless a later request has superseded this one.
bool Adopt(std::int32_t request, HSTREAM stream) {
  std::lock_guard lock(ConnectLock);
  if (request != RequestCounter) return false;
  CurrentStream = stream;
  return true;
}

void* RequestValue(std::int32_t request) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(request)); }

struct OpenResult {
  HSTREAM stream;
  int error;
};

OpenResult Open(const std::u16string& address, std::int32_t request) {
  const HSTREAM stream = BASS_StreamCreateURL(address.c_str(), 0, kStreamFlags, DownloadStatusProc, RequestValue(request));
  return {stream, BASS_ErrorGetCode()};
}

// A device change releases the device a connection was opening on; the station then
// opens on the device now in use, unless a later request has taken over or no device
// is open any more (the player is closing).
bool DeviceChangedUnderway(const OpenResult& result, std::int32_t request) {
  return result.stream == 0 && result.error == BASS_ERROR_INIT && request == RequestCounter &&
         BASS_GetDevice() != static_cast<DWORD>(-1);
}

}  // namespace

void StartConnectionWorker(std::u16string address) {
  RunningWorkers& workers = Workers();
  std::uintptr_t id = 0;
  {
    std::lock_guard lock(workers.mutex);
    id = ++workers.lastId;
    ++workers.count;
  }
  // Set before the thread exists, so the worker can never clear it first.
  ConnectThread = id;
  try {
    std::thread([address = std::move(address)]() mutable {
      const WorkerCount counted;
      ConnectThreadProc(std::move(address));
    }).detach();
  } catch (...) {
    ConnectThread = 0;
    {
      std::lock_guard lock(workers.mutex);
      --workers.count;
    }
    throw;
  }
}

bool WaitForConnectionWorkers(std::chrono::milliseconds limit) {
  RunningWorkers& workers = Workers();
  std::unique_lock lock(workers.mutex);
  return workers.ended.wait_for(lock, limit, [&] { return workers.count == 0; });
}

unsigned ConnectThreadProc(std::u16string address) {
  const std::int32_t request = NextRequest();
  KillTimer(MainWindowHandle, ProgressTimer);
  BASS_StreamFree(CurrentStream);
  SendStatus(PS_CONNECTING, 0);

  OpenResult opened = Open(address, request);
  if (DeviceChangedUnderway(opened, request)) opened = Open(address, request);
  const HSTREAM stream = opened.stream;
  if (!Adopt(request, stream)) {
    if (stream != 0) BASS_StreamFree(stream);
    return 0;
  }

  if (stream == 0) {
    SendStatus(PS_FAILED, opened.error);
  } else {
    SetTimer(MainWindowHandle, ProgressTimer, kConnectedPollMs);
  }
  for (const SyncEntry& sync : kStreamSyncs) BASS_ChannelSetSync(stream, sync.type, 0, sync.procedure, nullptr);
  // A new station starts at the slider's volume, never at full volume.
  BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, static_cast<float>(SliderVolume) / 100.0f);
  BASS_ChannelPlay(stream, FALSE);
  ConnectThread = 0;
  return 0;
}

void DownloadStatusProc(const void* buffer, DWORD length, void* user) {
  if (buffer == nullptr || length != 0) return;
  if (static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(user)) != RequestCounter) return;
  SendStatus(PS_SERVER_STATUS, reinterpret_cast<LPARAM>(buffer));
}

void TitleSyncProc(HSYNC, DWORD, DWORD, void*) { UpdateNowPlaying(); }

void StallSyncProc(HSYNC, DWORD, DWORD data, void*) {
  if (data == 0) SetTimer(MainWindowHandle, ProgressTimer, kStalledPollMs);
}

void EndSyncProc(HSYNC, DWORD, DWORD, void*) {
  KillTimer(MainWindowHandle, ProgressTimer);
  SendStatus(PS_FAILED, 0);
}

}  // namespace playback
