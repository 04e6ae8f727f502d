#pragma once
// The cache file of one stream's time shift: a file without a name (made with
// O_TMPFILE, or made and unlinked at once where the file system cannot), so that it
// is gone when it is closed or the process ends, however it ends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillaudio {

// Writes by the owner's one writing thread, reads by any thread at once (pread and
// pwrite need no lock of their own).
class SpillFile {
 public:
  // Opens one in folder (made when missing; empty: the system's temporary folder), or
  // nothing when it cannot be made.
  static std::unique_ptr<SpillFile> open(const std::string& folder);
  explicit SpillFile(int fd) : fd_(fd) {}
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  bool write_at(uint64_t offset, const uint8_t* bytes, size_t size);
  bool read_at(uint64_t offset, uint8_t* out, size_t size) const;
  // The bytes the file takes on disk.
  uint64_t size_on_disk() const;

 private:
  const int fd_;
};

}  // namespace quillaudio
