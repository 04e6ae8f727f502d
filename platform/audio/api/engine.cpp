/*
 * Holds the process-wide engine: it opens and frees output devices, and creates, moves and frees
 * the streams that play on them. A new stream waits in connecting_ while it opens, then gets a
 * handle in the stream table and joins its device's mixer in one locked step. That step shares
 * mutex_ with the removal of a device, so a device being freed finds each of its streams either
 * still connecting or already in the table. Slow work such as opening, closing and waiting is done
 * with mutex_ released.
 */
#include "platform/audio/api/engine.h"

#include <algorithm>

namespace quillaudio {

namespace {
// -1: this thread has not chosen a device.
thread_local int t_device = -1;
}  // namespace

Engine& Engine::get() {
  // Left alive at exit on purpose: a stream thread stuck in a program's procedure at
  // exit is left running (StreamThreads), and the dispatcher and device threads are
  // never joined; they may still use it.
  static Engine* const engine = std::make_unique<Engine>().release();
  return *engine;
}

void Engine::set_proxy(std::string proxy) {
  std::lock_guard lock(mutex_);
  proxy_ = std::move(proxy);
}

std::string Engine::proxy() const {
  std::lock_guard lock(mutex_);
  return proxy_;
}

void Engine::set_shift_folder(std::string folder) {
  std::lock_guard lock(mutex_);
  shift_folder_ = std::move(folder);
}

std::string Engine::shift_folder() const {
  std::lock_guard lock(mutex_);
  return shift_folder_;
}

ShiftLimits Engine::shift_limits() const {
  ShiftLimits limits;
  limits.seconds = shift_seconds;
  // The KiB counts are widened before multiplying: 16777216 KiB times 1024 is 2^34, which would
  // wrap to 0 in 32 bits.
  limits.memory_bytes = size_t{shift_memory_kib} * 1024;
  limits.disk_bytes = uint64_t{shift_disk_kib} * 1024;
  // Takes mutex_ itself, so this method must not be called with the lock held.
  limits.folder = shift_folder();
  return limits;
}

std::vector<const char*> Engine::device_names() {
  std::vector<std::string> sdl;
  bool list = false;
  {
    std::lock_guard lock(mutex_);
    list = !names_listed_;
  }
  // Listing runs without the lock, so two threads may both do it; the second look at names_listed_
  // keeps the first result and drops the other. The pointers handed out stay valid because names_
  // is filled once and not changed afterwards.
  if (list) sdl = sdl_output_names();
  std::lock_guard lock(mutex_);
  if (!names_listed_) {
    names_listed_ = true;
    names_.emplace_back("No sound");
    names_.emplace_back("Default");
    for (std::string& name : sdl) names_.push_back(std::move(name));
  }
  std::vector<const char*> out;
  for (const std::string& name : names_) out.push_back(name.c_str());
  return out;
}

bool Engine::device_open(int device) const {
  std::lock_guard lock(mutex_);
  return devices_.count(device) > 0;
}

int Engine::thread_device() const {
  std::lock_guard lock(mutex_);
  // A device chosen by this thread wins even when since freed: its calls report INIT.
  return t_device >= 0 ? t_device : default_device_;
}

void Engine::set_thread_device(int device) {
  t_device = device;
}

int Engine::init_device(int device) {
  const std::vector<const char*> names = device_names();
  if (device < 0 || static_cast<size_t>(device) >= names.size()) return BASS_ERROR_DEVICE;
  if (device_open(device)) return BASS_ERROR_ALREADY;
  std::unique_ptr<OutputDevice> output;
  if (device == 0)
    output = open_null_device();
  else
    output = open_sdl_device(device == 1 ? std::string() : std::string(names[device]));
  if (!output) return BASS_ERROR_DRIVER;
  std::lock_guard lock(mutex_);
  // Another thread may have opened the same device since the check above. The loser's output is
  // closed on return, after the lock is released, since it was declared before the lock.
  if (devices_.count(device)) return BASS_ERROR_ALREADY;
  devices_[device] = std::move(output);
  default_device_ = device;
  t_device = device;
  return BASS_OK;
}

int Engine::free_device(int device) {
  std::unique_ptr<OutputDevice> output;
  std::vector<std::shared_ptr<Stream>> aborted;
  {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(device);
    if (it == devices_.end()) return BASS_ERROR_INIT;
    output = std::move(it->second);
    devices_.erase(it);
    // Falls back to the highest-numbered device still open: with 1 and 3 left, 3 becomes the
    // default.
    if (default_device_ == device) default_device_ = devices_.empty() ? -1 : devices_.rbegin()->first;
    for (auto& s : connecting_)
      if (s->device() == device) aborted.push_back(s);
  }
  // Wakes the openings with an error only after the lock is gone, as create_stream needs mutex_ to
  // finish them.
  for (auto& s : aborted) s->fail_open(BASS_ERROR_INIT);
  for (const auto& s : streams.all())
    if (s->device() == device) free_stream(s->handle());
  // Closing waits for the device's audio thread, which never blocks.
  output.reset();
  return BASS_OK;
}

HSTREAM Engine::create_stream(StreamSetup setup, int* error) {
  const int device = setup.device;
  // The whole opening may take three network timeouts, for example 15000 ms at a timeout of 5000
  // ms.
  const int deadline_ms = 3 * setup.net.timeout_ms;
  auto stream = std::make_shared<Stream>(std::move(setup));
  {
    std::lock_guard lock(mutex_);
    if (!devices_.count(device)) {
      *error = BASS_ERROR_INIT;
      return 0;
    }
    // Registered under the same lock as the device check, so free_device cannot slip in between
    // and miss this stream.
    connecting_.push_back(stream);
  }
  stream->start();
  int result = stream->wait_open(deadline_ms);
  HSTREAM handle = 0;
  {
    std::lock_guard lock(mutex_);
    connecting_.erase(std::find(connecting_.begin(), connecting_.end(), stream));
    auto it = devices_.find(device);
    // The device may have been freed while the stream was opening, even if the opening itself
    // succeeded.
    if (result == BASS_OK && it == devices_.end()) result = BASS_ERROR_INIT;
    if (result == BASS_OK) {
      handle = streams.insert(stream);
      if (handle == 0) result = BASS_ERROR_MEM;
    }
    if (result == BASS_OK) {
      // The handle is set before the mixer gets the stream, so playback does not start on a stream
      // without one.
      stream->set_handle(handle);
      it->second->mixer().add(stream);
    }
  }
  if (result != BASS_OK) {
    stream->fail_open(result);
    *error = result;
    return 0;
  }
  *error = BASS_OK;
  return handle;
}

bool Engine::free_stream(DWORD handle) {
  // Taking the handle out first lets just one of several concurrent callers free the stream; the
  // rest get false.
  std::shared_ptr<Stream> stream = streams.remove(handle);
  if (!stream) return false;
  stream->mark_freed();
  for (DWORD fx : stream->effect_handles()) effects.remove(fx);
  // Its recordings write what it received and end; they are known no more.
  for (const auto& [record, entry] : recordings.all_with_handles()) {
    if (entry->stream != handle) continue;
    entry->recording->stop();
    recordings.remove(record);
  }
  std::lock_guard lock(mutex_);
  auto it = devices_.find(stream->device());
  if (it != devices_.end()) it->second->mixer().remove(stream.get());
  return true;
}

int Engine::move_stream(DWORD handle, int device) {
  std::shared_ptr<Stream> stream = streams.find(handle);
  if (!stream) return BASS_ERROR_HANDLE;
  std::lock_guard lock(mutex_);
  auto to = devices_.find(device);
  if (to == devices_.end()) return BASS_ERROR_INIT;
  const int from_device = stream->device();
  if (from_device == device) return BASS_OK;
  auto from = devices_.find(from_device);
  if (from != devices_.end()) from->second->mixer().remove(stream.get());
  stream->set_device(device);
  // free_stream marks the stream freed before it takes mutex_. So either the mark is seen here and
  // the stream is not added, or free_stream runs its removal later and finds it on the new device.
  if (!stream->freed()) to->second->mixer().add(stream);
  return BASS_OK;
}

}  // namespace quillaudio
