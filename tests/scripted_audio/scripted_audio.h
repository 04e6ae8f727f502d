#pragma once
// A scripted stand-in for the audio library, for tests of the player's own logic.
// It implements the BASS_* calls of quillaudio.h that the player makes, records them,
// and lets a test decide what each station does and what each stream reports:
// versions, devices, how an open ends (headers, failure code, hanging), channel
// states, tags, the buffering figure, and syncs fired from a library thread.
//
// Link it instead of quillaudio. Every function may be called from any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/include/quillaudio.h"

namespace scripted_audio {

// What opening one address does.
struct Station {
  // Response header lines handed to the download procedure while connecting
  // (none when empty), the status line first.
  std::vector<std::string> headers;
  // Non-zero: the open fails with this error code.
  int error = 0;
  // The open blocks until ReleaseHangingOpens() (then fails with TIMEOUT) or until
  // BASS_Free of its device (then fails with INIT).
  bool hang = false;
  // The state BASS_ChannelPlay puts the stream in.
  DWORD stateAfterPlay = BASS_ACTIVE_PLAYING;
  // Tags of the opened stream (type -> bytes as the library gives them; blocks of
  // lines are built with Lines()).
  std::vector<std::pair<DWORD, std::string>> tags;
};

// Zero-terminated lines closed by an empty one, as ICY, HTTP and OGG tags are given.
std::string Lines(const std::vector<std::string>& lines);

// Back to the start: versions 0x02040000, devices "No sound", "Default", "Speakers",
// none open, every address opens at once with no headers, no streams, no calls.
// Waits for syncs still being delivered.
void Reset();

void SetVersions(DWORD bass, DWORD fx);
void SetDeviceNames(std::vector<std::string> names);
// BASS_Init of device fails with code.
void FailInit(int device, int code);
void SetStation(const std::u16string& url, Station station);
// Opens that hang at this moment end: they fail with TIMEOUT, or open their
// stream after all when succeed is true.
void ReleaseHangingOpens(bool succeed = false);
int HangingOpens();

// Every stream created, in order; 0 when none.
std::vector<HSTREAM> Streams();
HSTREAM LastStream();
bool IsFreed(HSTREAM stream);
int LiveStreams();
void SetState(HSTREAM stream, DWORD state);
void SetTag(HSTREAM stream, DWORD type, std::string bytes);
void SetBufferingFigure(HSTREAM stream, QWORD figure);
// What BASS_FILEPOS_OFFAIR reports: ms since the connection was lost, 0 when on the air.
void SetOffAir(HSTREAM stream, QWORD ms);
// The volume the stream had when BASS_ChannelPlay was called; -1 if never played.
float VolumeAtPlay(HSTREAM stream);
float Volume(HSTREAM stream);
int DeviceOf(HSTREAM stream);
std::vector<DWORD> SyncTypes(HSTREAM stream);
// Calls the stream's syncs of type with data on a library thread, one at a time in
// the order fired, unless the stream has been freed by then. Returns at once.
void FireSync(HSTREAM stream, DWORD type, DWORD data);
// Ends a stream as the library does: END syncs, then the stream is freed.
void EndStream(HSTREAM stream);

// What the stream keeps and how far behind live it is heard, as BASS_ChannelGetShift
// gives it; BASS_ChannelSetShift moves behind within kept.
void SetShift(HSTREAM stream, QWORD keptMs, QWORD behindMs, DWORD flags = 0);

// One BASS_ChannelRecord call and what became of it.
struct Recording {
  HRECORD handle = 0;
  HSTREAM stream = 0;
  std::string folder;
  std::string name;
  QWORD behindMs = 0;
  DWORD flags = 0;
  bool active = true;
};
// Every recording begun, in order.
std::vector<Recording> Recordings();
// The next BASS_ChannelRecord fails with code (0: succeeds again).
void FailNextRecording(int code);
// The recording begins file: its RECORD_FILE syncs are called.
void BeginRecordingFile(HRECORD record, const std::string& file);
// The recording ends with error (BASS_OK: as asked): its RECORD_END syncs are called.
void EndRecording(HRECORD record, int error);
// The audio the recording has written into its file, as BASS_RecordGetInfo gives it.
void SetRecordedMs(HRECORD record, QWORD ms);

std::vector<int> OpenDevices();
// The URL of every BASS_StreamCreateURL call, in order.
std::vector<std::u16string> OpenedUrls();
// The calls that change the library's state, as text ("BASS_Init 1", "BASS_Free 1",
// "BASS_StreamCreateLoop 88200" (its frames),
// "BASS_ChannelSetDevice 2", "BASS_ChannelSetFX 7", ...), in order.
std::vector<std::string> Calls();
void ClearCalls();

}  // namespace scripted_audio
