/*
 * Fills a kept store by hand and runs a recording over it, so a test can read the files and syncs
 * that result. Bytes and markers go into the store in call order. The recording's notify callback
 * logs each sync under a mutex and wakes WaitEnd. SmallDisk lends a tmpfs whose size or read-only
 * state makes writes fail.
 */
#include "tests/audio_record/record_fixture.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace record_test {

std::shared_ptr<ShiftStore> NewStore() {
  return std::make_shared<ShiftStore>(quillaudio::ShiftLimits{});
}

void Append(ShiftStore& store, std::span<const uint8_t> bytes) {
  store.append(bytes);
}

void Mark(ShiftStore& store, MarkerKind kind, const std::string& payload) {
  store.add_marker(kind, std::make_shared<const std::string>(payload));
}

// The marker goes in ahead of the bytes, so the EXTINF text stands before the segment it
// describes.
void AppendSegment(ShiftStore& store, const std::string& bytes, const std::string& extinf) {
  store.set_hls();
  Mark(store, MarkerKind::HlsSegment, extinf);
  store.append(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

RecordRun::RecordRun(std::shared_ptr<const quillaudio::ShiftReader> store, const std::string& folder, uint64_t behindMs,
                     DWORD flags, std::optional<uint64_t> heardUs) {
  quillaudio::RecordingSetup setup;
  setup.kept = std::move(store);
  setup.folder = folder;
  setup.name = kStation;
  setup.behind_ms = behindMs;
  setup.flags = flags;
  setup.heard_us = heardUs;
  // The callback holds its own reference to the log, so a sync sent after this object is gone
  // still finds it alive.
  setup.notify = [log = log_](DWORD type) {
    {
      std::lock_guard lock(log->mutex);
      log->syncs.push_back(type);
    }
    log->changed.notify_all();
  };
  recording_ = quillaudio::Recording::create(std::move(setup), &error_);
  if (recording_) recording_->start();
}

bool RecordRun::WaitEnd(std::chrono::milliseconds limit) {
  std::unique_lock lock(log_->mutex);
  // The predicate searches the whole log, so an end sync sent before this call returns true at
  // once.
  return log_->changed.wait_for(lock, limit, [&] {
    return std::find(log_->syncs.begin(), log_->syncs.end(), DWORD{BASS_SYNC_RECORD_END}) != log_->syncs.end();
  });
}

std::vector<DWORD> RecordRun::Syncs() const {
  std::lock_guard lock(log_->mutex);
  return log_->syncs;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

SmallDisk::SmallDisk(const std::string& options, bool readOnly) {
  char pattern[] = "/tmp/quillon-disk-XXXXXX";
  if (!::mkdtemp(pattern)) {
    why_ = std::strerror(errno);
    return;
  }
  // Set before mounting, so the destructor removes the folder even when the mount is refused.
  path_ = pattern;
  if (::mount("tmpfs", pattern, "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0) {
    why_ = "mounting a tmpfs is not allowed here (" + std::string(std::strerror(errno)) + ")";
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // A lazy detach succeeds even while a file there is open, and must precede rmdir, which refuses
  // a mount point.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  if (!path_.empty()) ::rmdir(path_.c_str());
}

}  // namespace record_test
