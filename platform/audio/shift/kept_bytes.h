#pragma once
// The bytes of a time shift: the newest in memory, up to a limit, the older ones in a
// cache file used as a ring of a fixed size, so that the file never grows past it;
// what falls out of the file is gone. Positions count every byte ever appended.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/shift/spill_file.h"

namespace quillaudio {

// Not locked itself: its owner guards it (ShiftStore). Disk reads may run outside
// that lock (see read_disk).
class KeptBytes {
 public:
  // file: where the older part goes; null keeps only memory_bytes.
  KeptBytes(size_t memory_bytes, uint64_t disk_bytes, std::unique_ptr<SpillFile> file);

  // Appends bytes; may spill the oldest memory to the file and drop what the file
  // cannot hold.
  void append(std::span<const uint8_t> bytes);
  // Nothing before position is kept from now on.
  void drop_before(uint64_t position);

  uint64_t oldest() const { return oldest_; }
  uint64_t end() const { return end_; }
  uint64_t memory_start() const { return memory_start_; }
  size_t memory_bytes() const { return memory_used_; }

  // Copies what lies in memory of [position, position + size); position must be at
  // least memory_start(). Returns the count.
  size_t read_memory(uint64_t position, uint8_t* out, size_t size) const;
  // The file and where position lies in it, for a read outside the owner's lock:
  // valid while oldest() stays at or below position (check again afterwards).
  const SpillFile* file() const { return file_.get(); }
  uint64_t file_offset(uint64_t position) const { return position % disk_bytes_; }
  uint64_t disk_bytes() const { return disk_bytes_; }
  // Bytes went that the file should have taken: there was none, or writing it failed.
  bool memory_only() const { return memory_only_; }

 private:
  struct Chunk {
    uint64_t start;
    std::vector<uint8_t> bytes;
  };
  void spill_front();

  const size_t memory_limit_;
  const uint64_t disk_bytes_;
  std::unique_ptr<SpillFile> file_;
  std::deque<Chunk> chunks_;
  size_t memory_used_ = 0;
  uint64_t oldest_ = 0;
  uint64_t memory_start_ = 0;
  uint64_t end_ = 0;
  bool memory_only_ = false;
};

}  // namespace quillaudio
