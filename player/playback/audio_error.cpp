/*
 * Builds the message with AudioErrorText and blocks in a modal box.
 */
#include "player/playback/audio_error.h"

#include "platform/audio/include/quillaudio.h"
#include "player/playback/status_text.h"
#include "player/shell/program_state.h"

namespace playback {

void ShowAudioError(std::u16string_view text, std::optional<int> code) {
  // The library's error code is read before the box opens; value_or evaluates it even when code is
  // given.
  const std::u16string body = AudioErrorText(text, code.value_or(BASS_ErrorGetCode()));
  MessageBoxW(MainWindowHandle, body.c_str(), nullptr, MB_OK);
}

}  // namespace playback
