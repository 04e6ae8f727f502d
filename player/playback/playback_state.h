#pragma once
// The program-wide values of playback: the stream now open, the connection worker
// and its request numbers, the progress poll's timer and the volume a new stream
// starts at.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio/include/quillaudio.h"
#include "platform/ui/window_calls.h"

// The stream now open, 0 when none; it keeps its value once the stream is freed (a
// freed handle is dead for good). Written only by the connection worker, under
// ConnectLock; read by any thread without the lock.
extern std::atomic<HSTREAM> CurrentStream;

// Non-zero while a connection worker runs. Set by the Play command (UI thread) when
// it starts a worker; cleared by the worker of the latest request when it ends.
extern std::atomic<std::uintptr_t> ConnectThread;

// Number of the latest connection request, 0 at start. Incremented by workers under
// ConnectLock; read without it by DownloadStatusProc.
extern std::atomic<std::int32_t> RequestCounter;

// Guards the increment of RequestCounter and the adoption of a new stream into
// CurrentStream; held for nothing else (no library call, no message).
extern std::mutex ConnectLock;

// The progress poll: a window timer of the main window, started and stopped from any
// thread, whose ticks reach the window procedure as WM_TIMER.
inline constexpr UINT_PTR ProgressTimer = 1;

// The volume slider's position in percent, published by the UI thread whenever it
// changes, so that the worker can start a new stream at it without touching the control.
extern std::atomic<int> SliderVolume;
