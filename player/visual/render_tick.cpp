// The render tick: the oscilloscope picture of what is heard, and the volume.

#include "platform/audio/include/quillaudio.h"
#include "player/playback/playback_state.h"
#include "player/shell/Unit1.h"
#include "player/visual/osc_vis.h"

namespace {

// 512 stereo frames of 16-bit samples.
constexpr DWORD kScopeBytes = 2048;
constexpr std::int32_t kTraceLeft = 0;
constexpr std::int32_t kZeroLine = 50;

}  // namespace

void TForm1::CreateOscilloscope() { Osc = std::make_unique<TOcilloScope>(PaintFrame->width(), PaintFrame->height()); }

void TForm1::TimerRenderTimer() {
  // Nobody sees the picture of a hidden or minimised window: a player in the tray
  // costs next to nothing.
  const bool seen = isVisible() && !isMinimized();
  const int interval = seen ? kTimerRenderIntervalMs : kHiddenRenderIntervalMs;
  if (TimerRender && TimerRender->interval() != interval) TimerRender->setInterval(interval);
  const HSTREAM stream = CurrentStream;
  if (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING) return;
  if (Osc && seen) {
    // Words the library does not fill are silence, never the last tick's samples.
    TWaveData samples{};
    BASS_ChannelGetData(stream, samples.data(), kScopeBytes);
    Osc->Draw(*PaintFrame, samples, kTraceLeft, kZeroLine);
  }
  ReapplyVolume();
}
