#pragma once
// The connection worker: opens a station's stream off the UI thread, adopts it as
// the current stream unless a later request has superseded it, sets the stream's
// syncs and starts playback. It and the library's callbacks reach the window only
// through WM_PLAYER_STATUS.

#include <chrono>
#include <string>

#include "platform/audio/include/quillaudio.h"

namespace playback {

// The flags every station is opened with: UTF-16 address, response headers to the
// download procedure, read in order, freed by the library once it has ended.
inline constexpr DWORD kStreamFlags = BASS_UNICODE | BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE;

// Starts a worker thread for address and sets ConnectThread; returns at once.
// Throws std::system_error when no thread can be started (ConnectThread stays 0).
void StartConnectionWorker(std::u16string address);

// Waits up to limit for every worker to end; true when none runs any more.
bool WaitForConnectionWorkers(std::chrono::milliseconds limit);

// The worker's body; its copy of the address is its own.
unsigned ConnectThreadProc(std::u16string address);

// Library callbacks.
void DownloadStatusProc(const void* buffer, DWORD length, void* user);
void TitleSyncProc(HSYNC handle, DWORD channel, DWORD data, void* user);
void StallSyncProc(HSYNC handle, DWORD channel, DWORD data, void* user);
void EndSyncProc(HSYNC handle, DWORD channel, DWORD data, void* user);

}  // namespace playback
