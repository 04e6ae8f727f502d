#include <SDL2/SDL.h>

#include <mutex>

#include "platform/audio/base/output_format.h"
#include "platform/audio/output/output_device.h"

namespace quillaudio {

namespace {

bool sdl_audio_ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    // SDL would take over SIGINT and SIGTERM and turn them into quit events that no
    // program of ours reads: a player asked to end must end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  });
  return ready;
}

class SdlDevice : public OutputDevice {
 public:
  ~SdlDevice() override {
    // Closing here ends the callbacks while the mixer they use, a member of the base class, still
    // exists.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
  }

  bool open(const std::string& name) {
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    // A period of whole milliseconds (20 ms): SDL's disk driver, which the tests and
    // benchmarks hear through, waits whole milliseconds between periods, and with 1024
    // frames (23.2 ms) it played about 1 % fast, draining a station that has no head
    // start by itself.
    want.samples = kOutputRate / 50;
    want.callback = &SdlDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
    if (id_ == 0) return false;
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

 private:
  static void callback(void* self, Uint8* stream, int length) {
    static_cast<SdlDevice*>(self)->mixer().render(reinterpret_cast<int16_t*>(stream),
                                                  static_cast<size_t>(length) / kFrameBytes);
  }

  SDL_AudioDeviceID id_ = 0;
};

}  // namespace

std::unique_ptr<OutputDevice> open_sdl_device(const std::string& name) {
  if (!sdl_audio_ready()) return nullptr;
  auto device = std::make_unique<SdlDevice>();
  // A failed open leaves id_ at 0, so the destructor closes nothing.
  if (!device->open(name)) return nullptr;
  return device;
}

std::vector<std::string> sdl_output_names() {
  std::vector<std::string> names;
  if (!sdl_audio_ready()) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
  return names;
}

}  // namespace quillaudio
