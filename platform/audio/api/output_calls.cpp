// The library, option and device calls.

#include "platform/audio/api/engine.h"
#include "platform/audio/api/error_state.h"
#include "platform/audio/api/text_args.h"
#include "platform/audio/include/quillaudio.h"

using namespace quillaudio;

namespace {
constexpr DWORD kVersion = 0x02040000;
constexpr DWORD kFxVersion = 0x02040000;

// Both bounds are allowed values; a refused value leaves the option as it was.
BOOL set_in_range(std::atomic<DWORD>& option, DWORD value, DWORD lowest, DWORD highest) {
  if (value < lowest || value > highest) return fail(BASS_ERROR_ILLPARAM, FALSE);
  option = value;
  return ok(TRUE);
}
}  // namespace

extern "C" {

DWORD BASS_GetVersion(void) {
  return kVersion;
}

DWORD BASS_FX_GetVersion(void) {
  return kFxVersion;
}

// Reads the code without setting one, so asking twice gives the same answer.
int BASS_ErrorGetCode(void) {
  return last_error();
}

// Values are unsigned, so a caller's -1 arrives as 4294967295 and fails the upper bound of each
// ranged option. That is also why options starting at 0 need no lower test.
BOOL BASS_SetConfig(DWORD option, DWORD value) {
  Engine& e = Engine::get();
  switch (option) {
    case BASS_CONFIG_BUFFER:
      if (value < 10 || value > 10000) return fail(BASS_ERROR_ILLPARAM, FALSE);
      e.buffer_ms = static_cast<int>(value);
      return ok(TRUE);
    case BASS_CONFIG_NET_TIMEOUT:
      if (value < 500 || value > 60000) return fail(BASS_ERROR_ILLPARAM, FALSE);
      e.timeout_ms = static_cast<int>(value);
      return ok(TRUE);
    case BASS_CONFIG_FLOATDSP:
      // Any non-zero value is stored as 1, and BASS_GetConfig reports 1 for it.
      e.float_dsp = value ? 1 : 0;
      return ok(TRUE);
    case BASS_CONFIG_NET_PREBUF:
      if (value > 100) return fail(BASS_ERROR_ILLPARAM, FALSE);
      e.net_prebuf = static_cast<int>(value);
      return ok(TRUE);
    case BASS_CONFIG_NET_PLAYLIST:
      if (value > 2) return fail(BASS_ERROR_ILLPARAM, FALSE);
      e.net_playlist = static_cast<int>(value);
      return ok(TRUE);
    case BASS_CONFIG_SHIFT_SECONDS:
      return set_in_range(e.shift_seconds, value, 60, 14400);
    case BASS_CONFIG_SHIFT_MEMORY:
      return set_in_range(e.shift_memory_kib, value, 256, 1048576);
    case BASS_CONFIG_SHIFT_DISK:
      return set_in_range(e.shift_disk_kib, value, 1024, 16777216);
    default:
      return fail(BASS_ERROR_ILLTYPE, FALSE);
  }
}

DWORD BASS_GetConfig(DWORD option) {
  Engine& e = Engine::get();
  switch (option) {
    case BASS_CONFIG_BUFFER:
      return ok(static_cast<DWORD>(e.buffer_ms));
    case BASS_CONFIG_NET_TIMEOUT:
      return ok(static_cast<DWORD>(e.timeout_ms));
    case BASS_CONFIG_FLOATDSP:
      return ok(static_cast<DWORD>(e.float_dsp));
    case BASS_CONFIG_NET_PREBUF:
      return ok(static_cast<DWORD>(e.net_prebuf));
    case BASS_CONFIG_NET_PLAYLIST:
      return ok(static_cast<DWORD>(e.net_playlist));
    case BASS_CONFIG_SHIFT_SECONDS:
      return ok(e.shift_seconds.load());
    case BASS_CONFIG_SHIFT_MEMORY:
      return ok(e.shift_memory_kib.load());
    case BASS_CONFIG_SHIFT_DISK:
      return ok(e.shift_disk_kib.load());
    default:
      // The failure value cannot be mistaken for a setting, since BASS_SetConfig accepts nothing
      // that high.
      return fail(BASS_ERROR_ILLTYPE, static_cast<DWORD>(-1));
  }
}

BOOL BASS_SetConfigPtr(DWORD option, const void* value) {
  // Null is handled apart because a std::string must not be built from a null pointer. The text is
  // copied, so the caller may release its buffer after the call.
  const std::string text = value ? std::string(static_cast<const char*>(value)) : std::string();
  switch (option) {
    case BASS_CONFIG_NET_PROXY:
      Engine::get().set_proxy(text);
      return ok(TRUE);
    case BASS_CONFIG_SHIFT_FOLDER:
      Engine::get().set_shift_folder(text);
      return ok(TRUE);
    default:
      return fail(BASS_ERROR_ILLTYPE, FALSE);
  }
}

HPLUGIN BASS_PluginLoad(const void* file, DWORD flags) {
  const auto module = module_for_plugin(text_argument(file, flags));
  if (!module) return fail(BASS_ERROR_FILEOPEN, HPLUGIN{0});
  Engine::get().formats.enable(*module);
  // The offset keeps the handle of module number 0 apart from the 0 that means failure; module 2
  // would give 0x10002. Loading the same module again returns the same handle.
  return ok(static_cast<HPLUGIN>(0x10000 + static_cast<int>(*module)));
}

BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO* info) {
  Engine& e = Engine::get();
  const std::vector<const char*> names = e.device_names();
  // The device number is checked before the pointer, so a caller counting up from 0 gets
  // BASS_ERROR_DEVICE at the end of the list.
  if (device >= names.size()) return fail(BASS_ERROR_DEVICE, FALSE);
  if (!info) return fail(BASS_ERROR_ILLPARAM, FALSE);
  info->name = names[device];
  // Devices 0 and 1 are the engine's own entries, "No sound" and "Default", and have no driver
  // text; from 2 on the name serves as both.
  info->driver = device >= 2 ? names[device] : "";
  info->flags = BASS_DEVICE_ENABLED;
  if (device == 1) info->flags |= BASS_DEVICE_DEFAULT;
  if (e.device_open(static_cast<int>(device))) info->flags |= BASS_DEVICE_INIT;
  return ok(TRUE);
}

// Only the device number is used; the other arguments are ignored. On success the device also
// becomes the calling thread's choice and the default for threads without one.
BOOL BASS_Init(int device, DWORD, DWORD, uintptr_t, const void*) {
  const int code = Engine::get().init_device(device);
  if (code != BASS_OK) return fail(code, FALSE);
  return ok(TRUE);
}

BOOL BASS_SetDevice(DWORD device) {
  Engine& e = Engine::get();
  // Bounds the number before it is narrowed to int, where a large value could turn negative; the
  // engine reads a negative device as no choice.
  if (device > 0xFFFF) return fail(BASS_ERROR_DEVICE, FALSE);
  if (!e.device_open(static_cast<int>(device))) return fail(BASS_ERROR_INIT, FALSE);
  e.set_thread_device(static_cast<int>(device));
  return ok(TRUE);
}

DWORD BASS_GetDevice(void) {
  Engine& e = Engine::get();
  const int device = e.thread_device();
  // The thread's chosen device may have been freed since, so having a choice is not enough.
  if (device < 0 || !e.device_open(device)) return fail(BASS_ERROR_INIT, static_cast<DWORD>(-1));
  return ok(static_cast<DWORD>(device));
}

BOOL BASS_Free(void) {
  Engine& e = Engine::get();
  const int device = e.thread_device();
  if (device < 0) return fail(BASS_ERROR_INIT, FALSE);
  // The thread's own choice is not cleared: a second call names the same device and reports
  // BASS_ERROR_INIT. A thread without a choice frees the current default, so its next call moves
  // on to the next open device.
  const int code = e.free_device(device);
  if (code != BASS_OK) return fail(code, FALSE);
  return ok(TRUE);
}

}  // extern "C"
