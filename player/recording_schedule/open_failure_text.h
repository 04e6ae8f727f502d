#pragma once
// Why a station could not be opened for a scheduled recording, in words.

#include <QString>

namespace recording_schedule {

// The reason for the audio library's error code of a failed open.
QString OpenFailureReason(int code);

}  // namespace recording_schedule
