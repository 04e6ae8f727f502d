// The audio output: the library's start-up checks and options, the device list and
// device changes, the volume, the effect chain and the release at shutdown.

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/audio/include/quillaudio.h"
#include "platform/codepage/codepage.h"
#include "player/playback/audio_error.h"
#include "player/playback/connection_worker.h"
#include "player/playback/playback_state.h"
#include "player/shell/Unit1.h"
#include "player/shell/program_state.h"

namespace {

constexpr DWORD kOutputRate = 44100;
constexpr int kStartDevice = 1;
constexpr DWORD kBufferMs = 5000;
constexpr DWORD kRequiredVersion = 0x0204;
// A worker aborted by the release of the library ends at once; this only bounds a
// shutdown that something unforeseen holds up.
constexpr std::chrono::seconds kWorkerShutdownWait{2};

constexpr const char16_t* kPluginFiles[] = {u"bass_opus.dll", u"bass_aac.dll", u"bassflac.dll", u"basshls.dll"};
constexpr float kBandCentresHz[10] = {80, 170, 310, 600, 1000, 3000, 7000, 12000, 14000, 16000};
constexpr float kBandWidthSemitones = 18;

bool RightVersion(DWORD version) { return (version >> 16) == kRequiredVersion; }

[[noreturn]] void EndProgramAtOnce() { std::exit(EXIT_FAILURE); }

float VolumeOf(int percent) { return static_cast<float>(percent) / 100.0f; }

BOOL InitDevice(int device, HWND window) {
  BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
  return BASS_Init(device, kOutputRate, BASS_DEVICE_3D, window, nullptr);
}

QString VolumeCaption(int percent) { return QStringLiteral("Volume: %1%").arg(percent); }

}  // namespace

void TForm1::StartAudioOutput() {
  if (!RightVersion(BASS_GetVersion())) {
    MessageBoxW(0, u"An incorrect version of BASS.DLL was loaded", nullptr, MB_ICONERROR);
    EndProgramAtOnce();
  }
  if (!RightVersion(BASS_FX_GetVersion())) {
    MessageBoxW(MainWindowHandle, u"An incorrect version of BASS_FX.DLL was loaded (2.4 is required)",
                u"Incorrect BASS_FX.DLL", MB_ICONERROR);
    // Start-up goes on; the program ends as soon as its message loop starts.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  }
  if (!InitDevice(kStartDevice, MainWindowHandle)) {
    playback::ShowAudioError(u"Can't initialize device");
    EndProgramAtOnce();
  }
  openDevice_ = kStartDevice;
  BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
  BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr);
  Label1->setText(VolumeCaption(ScrollBar1->value()));
  BASS_SetConfig(BASS_CONFIG_BUFFER, kBufferMs);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  for (const char16_t* plugin : kPluginFiles) BASS_PluginLoad(plugin, BASS_UNICODE);
  SetupEffects();
  ListOutputDevices();
}

void TForm1::ListOutputDevices() {
  BASS_DEVICEINFO info{};
  for (DWORD device = 0; BASS_GetDeviceInfo(device, &info); ++device) {
    ComboBox1->addItem(QString::fromStdU16String(codepage::DecodeAnsi(info.name == nullptr ? "" : info.name)));
  }
}

void TForm1::SelectOpenedDevice() {
  ComboBox1->setCurrentIndex(kStartDevice);
  // The output chosen in the last run is opened again when it is still listed.
  if (!savedDevice_ || *savedDevice_ < 0 || *savedDevice_ >= ComboBox1->count()) return;
  if (ChangeOutputDevice(*savedDevice_)) ComboBox1->setCurrentIndex(*savedDevice_);
}

void TForm1::ComboBox1Change() {
  if (!ChangeOutputDevice(ComboBox1->currentIndex())) ComboBox1->setCurrentIndex(openDevice_);
}

bool TForm1::ChangeOutputDevice(int device) {
  if (device < 0) return false;
  if (device == openDevice_) return true;
  // The new device opens first, so that a device that fails leaves the station playing.
  if (!InitDevice(device, 0)) return false;
  const HSTREAM stream = CurrentStream;
  BASS_ChannelSetDevice(stream, device);
  BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, VolumeOf(ScrollBar1->value()));
  // BASS_Free releases the calling thread's device: the old one, then back to the new.
  if (openDevice_ >= 0 && BASS_SetDevice(static_cast<DWORD>(openDevice_))) BASS_Free();
  BASS_SetDevice(static_cast<DWORD>(device));
  openDevice_ = device;
  return true;
}

void TForm1::ScrollBar1Scroll() {
  const int position = ScrollBar1->value();
  BASS_ChannelSetAttribute(CurrentStream, BASS_ATTRIB_VOL, VolumeOf(position));
  Label1->setText(VolumeCaption(position));
}

void TForm1::ReapplyVolume() { BASS_ChannelSetAttribute(CurrentStream, BASS_ATTRIB_VOL, VolumeOf(ScrollBar1->value())); }

void TForm1::SetupEffects() {
  const HSTREAM stream = CurrentStream;
  for (HFX& band : EqBands) band = BASS_ChannelSetFX(stream, BASS_FX_DX8_PARAMEQ, 1);
  ReverbEffect = BASS_ChannelSetFX(stream, BASS_FX_DX8_REVERB, 1);

  BASS_DX8_PARAMEQ eq{};
  eq.fBandwidth = kBandWidthSemitones;
  eq.fGain = 0;
  for (std::size_t i = 0; i < EqBands.size(); ++i) {
    eq.fCenter = kBandCentresHz[i];
    BASS_FXSetParameters(EqBands[i], &eq);
  }

  BASS_DX8_REVERB reverb{};
  BASS_FXGetParameters(ReverbEffect, &reverb);
  reverb.fReverbMix = -96;
  reverb.fReverbTime = 1500;
  reverb.fHighFreqRTRatio = 0.1f;
  BASS_FXSetParameters(ReverbEffect, &reverb);
}

void TForm1::ReleaseAudioLibrary() {
  // Aborts a connection under way; its worker then ends without touching the window.
  BASS_Free();
  playback::WaitForConnectionWorkers(kWorkerShutdownWait);
}
