#pragma once
// A recording of a kept store as the library runs it, with the syncs it sent, and
// the files it made.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/record/recording.h"
#include "platform/audio/shift/shift_store.h"

namespace record_test {

inline constexpr const char* kStation = "Quillon Test FM";

using quillaudio::MarkerKind;
using quillaudio::ShiftStore;

// A time shift as a stream has one (its default limits), fed by the test as a
// stream's network thread would.
std::shared_ptr<ShiftStore> NewStore();
void Append(ShiftStore& store, std::span<const uint8_t> bytes);
void Mark(ShiftStore& store, MarkerKind kind, const std::string& payload);
// One HLS segment: its marker with the EXTINF text, then its bytes.
void AppendSegment(ShiftStore& store, const std::string& bytes, const std::string& extinf);

class RecordRun {
 public:
  // Creates and starts the recording; error() says why when it could not be.
  RecordRun(std::shared_ptr<const quillaudio::ShiftReader> store, const std::string& folder, uint64_t behindMs,
            DWORD flags, std::optional<uint64_t> heardUs = std::nullopt);
  int Error() const { return error_; }
  quillaudio::Recording* operator->() { return recording_.get(); }
  // True once the recording has sent BASS_SYNC_RECORD_END.
  bool WaitEnd(std::chrono::milliseconds limit = std::chrono::seconds(20));
  std::vector<DWORD> Syncs() const;

 private:
  int error_ = 0;
  std::shared_ptr<quillaudio::Recording> recording_;
  // Written by the recording's thread, read by the test; guarded by mutex_.
  struct Log {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DWORD> syncs;
  };
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

// The files of a folder, by name.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

// A tmpfs mounted on a folder of its own while the object lives; mounted() false (and
// why()) where this process may not mount.
class SmallDisk {
 public:
  // options as mount(8) takes them for tmpfs (size=...); read_only mounts it read-only.
  explicit SmallDisk(const std::string& options, bool readOnly = false);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace record_test
