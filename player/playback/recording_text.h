#pragma once
// What the user is told about recordings and saves of what was kept. Plain functions:
// no window, no audio library calls.

#include <string>
#include <string_view>

namespace playback {

inline constexpr char16_t kNothingToRecordText[] = u"Nothing is playing that could be recorded.";

// Why a recording or a save could not begin; folder is UTF-8.
std::u16string RecordingRefusedText(int code, std::string_view folder);

// Why a recording or a save ended before it was asked to; file (UTF-8) is the last one
// written, whose part already written is kept.
std::u16string RecordingFailureText(int code, std::string_view file);

}  // namespace playback
