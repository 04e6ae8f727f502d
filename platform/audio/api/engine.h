#pragma once
// The library's process-wide state: options, format modules, output devices, the
// handle tables and the sync dispatcher.

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/api/handle_table.h"
#include "platform/audio/base/format_registry.h"
#include "platform/audio/events/sync_dispatcher.h"
#include "platform/audio/fx/effect.h"
#include "platform/audio/output/output_device.h"
#include "platform/audio/record/recording.h"
#include "platform/audio/stream/stream.h"

namespace quillaudio {

struct RecordEntry {
  std::shared_ptr<Recording> recording;
  DWORD stream = 0;
};

struct EffectEntry {
  std::shared_ptr<Effect> effect;
  std::weak_ptr<Stream> stream;
};

class Engine {
 public:
  // Never destroyed: library threads may outlive main().
  static Engine& get();
  Engine() = default;

  // Options, read and written by any thread.
  std::atomic<int> buffer_ms{500};
  std::atomic<int> timeout_ms{5000};
  std::atomic<int> float_dsp{0};
  std::atomic<int> net_prebuf{75};
  std::atomic<int> net_playlist{0};
  std::atomic<DWORD> shift_seconds{1800};
  std::atomic<DWORD> shift_memory_kib{16384};
  std::atomic<DWORD> shift_disk_kib{262144};
  void set_proxy(std::string proxy);
  std::string proxy() const;
  void set_shift_folder(std::string folder);
  std::string shift_folder() const;
  // The time shift limits a stream opened now gets.
  ShiftLimits shift_limits() const;

  FormatRegistry formats;
  SyncDispatcher dispatcher;
  HandleTable<Stream> streams{0};
  HandleTable<EffectEntry> effects{1};
  // A recording stays here until its stream is freed.
  HandleTable<RecordEntry> recordings{2};

  // Devices. Each returns a BASS error code.
  int init_device(int device);
  int free_device(int device);
  bool device_open(int device) const;
  // The calling thread's device: its own choice, else the last one opened; -1 none.
  int thread_device() const;
  void set_thread_device(int device);
  // Names of devices 0, 1, 2 ...; the texts live as long as the process.
  std::vector<const char*> device_names();

  // Streams.
  HSTREAM create_stream(StreamSetup setup, int* error);
  bool free_stream(DWORD handle);
  int move_stream(DWORD handle, int device);

 private:
  // Guards everything below; never held while calling out of the library.
  mutable std::mutex mutex_;
  std::map<int, std::unique_ptr<OutputDevice>> devices_;
  int default_device_ = -1;
  std::vector<std::shared_ptr<Stream>> connecting_;
  std::deque<std::string> names_;
  bool names_listed_ = false;
  std::string proxy_;
  std::string shift_folder_;
};

}  // namespace quillaudio
