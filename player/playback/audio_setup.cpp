/*
 * Wraps the audio library's start-up calls, its device list and the volume arithmetic for the
 * session. Session::startOutput sets the order: both version checks, OpenDevice, SetStreamOptions,
 * then AttachEffectChain. Nothing is stored here; devices, options and effects live in the
 * library, and a caller reads the error code right after a call fails.
 */
#include "player/playback/audio_setup.h"

#include <QCoreApplication>

#include <cstring>
#include <iterator>

#include "platform/codepage/codepage.h"

namespace playback {

namespace {

constexpr DWORD kOutputRate = 44100;
constexpr DWORD kBufferMs = 5000;
constexpr DWORD kRequiredVersion = 0x0204;

// The decoder plug-ins, by bare file name; one that is missing is skipped.
constexpr const char16_t* kPluginFiles[] = {u"bass_opus.dll", u"bass_aac.dll", u"bassflac.dll", u"basshls.dll"};
constexpr float kBandCentresHz[10] = {80, 170, 310, 600, 1000, 3000, 7000, 12000, 14000, 16000};
constexpr float kBandWidthSemitones = 18;

// Only the high word counts: 0x02040F00 gives 0x0204 and passes whatever its low word, 0x02050000
// does not.
bool RightVersion(DWORD version) {
  return (version >> 16) == kRequiredVersion;
}

// The library's own outputs, named in English; the rest are named by the system.
constexpr const char* kOwnDeviceNames[] = {QT_TRANSLATE_NOOP("playback::DeviceNames", "No sound"),
                                           QT_TRANSLATE_NOOP("playback::DeviceNames", "Default")};

}  // namespace

bool IsRightLibraryVersion() {
  return RightVersion(BASS_GetVersion());
}
bool IsRightEffectsVersion() {
  return RightVersion(BASS_FX_GetVersion());
}

// Session::setDevice calls this while the old device is still open, so nothing may be freed here.
bool OpenDevice(int device) {
  BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
  return BASS_Init(device, kOutputRate, BASS_DEVICE_3D, 0, nullptr) != 0;
}

void SetStreamOptions() {
  BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
  BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr);
  BASS_SetConfig(BASS_CONFIG_BUFFER, kBufferMs);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  for (const char16_t* plugin : kPluginFiles) BASS_PluginLoad(plugin, BASS_UNICODE);
}

EffectChain AttachEffectChain(HSTREAM stream) {
  // Every effect is created before any parameter is set.
  EffectChain chain;
  for (HFX& band : chain.bands) band = BASS_ChannelSetFX(stream, BASS_FX_DX8_PARAMEQ, 1);
  chain.reverb = BASS_ChannelSetFX(stream, BASS_FX_DX8_REVERB, 1);

  BASS_DX8_PARAMEQ eq{};
  eq.fBandwidth = kBandWidthSemitones;
  eq.fGain = 0;
  // Only the centre differs per band: bands[4] gets 1000 Hz. Both arrays must stay the same
  // length.
  for (std::size_t i = 0; i < chain.bands.size(); ++i) {
    eq.fCenter = kBandCentresHz[i];
    BASS_FXSetParameters(chain.bands[i], &eq);
  }

  BASS_DX8_REVERB reverb{};
  // Read first, so that fields not set below keep the effect's own values.
  BASS_FXGetParameters(chain.reverb, &reverb);
  reverb.fReverbMix = -96;
  reverb.fReverbTime = 1500;
  reverb.fHighFreqRTRatio = 0.1f;
  BASS_FXSetParameters(chain.reverb, &reverb);
  return chain;
}

QStringList DeviceNames() {
  QStringList names;
  BASS_DEVICEINFO info{};
  // Stops at the first number refused. A nameless device still gets an entry, since a name's index
  // is the number setDevice takes.
  for (DWORD device = 0; BASS_GetDeviceInfo(device, &info); ++device) {
    const char* name = info.name == nullptr ? "" : info.name;
    // Number and name must both match: "Default" is translated as device 1, but not as device 5.
    const bool own = device < std::size(kOwnDeviceNames) && std::strcmp(name, kOwnDeviceNames[device]) == 0;
    names.append(own ? QCoreApplication::translate("playback::DeviceNames", name)
                     : QString::fromStdU16String(codepage::DecodeAnsi(name)));
  }
  return names;
}

// Not clamped: 50 gives 0.5, 150 gives 1.5.
float GainOf(int percent) {
  return static_cast<float>(percent) / 100.0f;
}

}  // namespace playback
