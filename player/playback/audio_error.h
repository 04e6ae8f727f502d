#pragma once
// The failure box of the audio library's errors.

#include <optional>
#include <string_view>

namespace playback {

// A modal box owned by the main window, with the default title, no icon and one OK
// button: the text, a line break, then "(error code: N)". Without a code it shows
// the calling thread's last error code of the audio library. Returns when closed.
void ShowAudioError(std::u16string_view text, std::optional<int> code = std::nullopt);

}  // namespace playback
