#pragma once
// The audio library's start-up and its device list: version checks, the options the
// player needs, the effect chain, and opening a device.

#include <QStringList>

#include <array>

#include "platform/audio/include/quillaudio.h"

namespace playback {

// The library and its effects add-on must be of the 2.4 interface.
bool IsRightLibraryVersion();
bool IsRightEffectsVersion();

// Opens device for playback; false with the library's error code set when it cannot.
bool OpenDevice(int device);

// The options every stream is opened with: no pre-buffering, no proxy, a 5 s
// playback buffer, playlist links followed; then the decoder plug-ins.
void SetStreamOptions();

// The equaliser's ten flat bands and the reverb, built on stream.
struct EffectChain {
  std::array<HFX, 10> bands{};
  HFX reverb = 0;
};
EffectChain AttachEffectChain(HSTREAM stream);

// Every device the library reports, by number from 0.
QStringList DeviceNames();

// The stream's gain for a volume in percent.
float GainOf(int percent);

}  // namespace playback
