// Stands in for the time shift's own definitions of these two, which come with the
// time shift store: until then a stream keeps nothing and recording says NOTAVAIL.
// This file goes when the store's definitions come in.

#include "platform/audio/api/error_state.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/stream/stream.h"

namespace quillaudio {

std::shared_ptr<const ShiftReader> Stream::shift_reader() const { return nullptr; }

}  // namespace quillaudio

extern "C" BOOL BASS_ChannelGetShift(DWORD, BASS_SHIFTINFO*) { return quillaudio::fail(BASS_ERROR_NOTAVAIL, FALSE); }
