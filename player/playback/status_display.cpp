// The window procedure's part in playback: the progress poll's ticks and the player
// status messages, turned into label texts and the failure box.

#include <algorithm>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/audio_error.h"
#include "player/playback/now_playing.h"
#include "player/playback/playback_state.h"
#include "player/playback/status_text.h"
#include "player/shell/Unit1.h"
#include "player/shell/program_state.h"

namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

LRESULT TForm1::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      ProgressTimerTick();
      break;
    case WM_PLAYER_STATUS:
      ShowPlayerStatus(wParam, lParam);
      break;
    default:
      break;
  }
  return 0;
}

void TForm1::ProgressTimerTick() {
  const HSTREAM stream = CurrentStream;
  if (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING) {
    if (const auto progress = playback::BufferingProgress(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING))) {
      SendMessageW(MainWindowHandle, WM_PLAYER_STATUS, PS_BUFFERING, *progress);
    }
    return;
  }
  KillTimer(MainWindowHandle, ProgressTimer);
  const char* headers = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
  if (headers == nullptr) headers = BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
  const std::vector<playback::StatusReport> reports = playback::ReportsFromHeaders(headers);
  for (const playback::StatusReport& report : reports) {
    SendMessageW(MainWindowHandle, WM_PLAYER_STATUS, report.code, reinterpret_cast<LPARAM>(report.text.c_str()));
  }
  // A station that sends no name would go on showing "connecting..." while it plays:
  // the name it has in the list stands in.
  const bool named = std::ranges::any_of(reports, [](const auto& report) { return report.code == PS_STATION; });
  if (!named) Label4->setText(connectedName_);
  playback::UpdateNowPlaying();
}

void TForm1::ShowPlayerStatus(WPARAM code, LPARAM param) {
  // Only the codes that carry a text have a pointer as their parameter.
  const bool carriesText = code >= PS_STATION && code <= PS_SERVER_STATUS;
  const std::string_view text = carriesText ? playback::MessageText(param) : std::string_view();
  const auto number = static_cast<std::int32_t>(param);
  switch (code) {
    case PS_CONNECTING:
      Label4->setText(Text(playback::kConnectingText));
      Label3->setText(QString());
      Label5->setText(QString());
      break;
    case PS_FAILED:
      Label4->setText(Text(playback::kNotPlayingText));
      playback::ShowAudioError(playback::kCantPlayText, number);
      break;
    case PS_BUFFERING:
      Label4->setText(Text(playback::BufferingText(number)));
      break;
    case PS_STATION:
      Label4->setText(Text(playback::StationNameText(text)));
      break;
    case PS_BITRATE:
    case PS_INFO:
      Label5->setText(Text(playback::DecodeStreamText(text)));
      break;
    case PS_TITLE_PLAIN:
      Label3->setText(Text(playback::DecodeStreamText(text)));
      break;
    case PS_TITLE:
      Label3->setText(Text(playback::DecodeStreamText(text)));
      TitleNotificationCheck();
      break;
    case PS_SERVER_STATUS:
      // The text ends at its first zero byte: only the status line shows.
      Label5->setText(Text(playback::DecodeStreamText(text)));
      break;
    default:
      break;
  }
}
