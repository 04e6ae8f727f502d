#pragma once
// What the session tells the user, in the user's language: the frame's status line,
// the failure boxes and the recordings' refusals and ends. The byte rules beneath
// them (the station's texts, the buffering figure) are status_text's.

#include <QString>

#include <cstdint>
#include <string_view>

namespace playback {

QString ConnectingText();
QString NotPlayingText();

// "buffering... N%".
QString BufferingText(std::int32_t percent);

// "reconnecting... M:SS": the station has been off the air that long.
QString ReconnectingText(std::uint64_t offAirMs);

// "bitrate: " and what the station's header says.
QString BitrateText(const QString& value);

// A failure box's text: the text, CR LF, then "(error code: N)".
QString AudioErrorText(const QString& text, int code);
QString CantPlayText(int code);
QString CantInitializeDeviceText(int code);

QString NothingToRecordText();

// Why a recording or a save could not begin; folder is UTF-8.
QString RecordingRefusedText(int code, std::string_view folder);

// Why a recording or a save ended before it was asked to; file (UTF-8) is the last one
// written, whose part already written is kept.
QString RecordingFailureText(int code, std::string_view file);

}  // namespace playback
