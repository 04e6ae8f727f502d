/*
 * Keeps one unbroken run of stream bytes, from oldest_ to end_, split at memory_start_ between the
 * file and the chunks in memory. Appending fills the last chunk and, over the memory limit, moves
 * chunks from the front into the file, where a byte's place is its position modulo the ring size.
 * Each step that loses bytes raises oldest_, which is how readers learn what is gone.
 */
#include "platform/audio/shift/kept_bytes.h"

#include <algorithm>
#include <cstring>

namespace quillaudio {

namespace {

// Memory is taken in pieces of this size as the shift fills, never all at once.
constexpr size_t kChunkBytes = 64 * 1024;

}  // namespace

// The ring size is at least 1 because file_offset divides by it.
KeptBytes::KeptBytes(size_t memory_bytes, uint64_t disk_bytes, std::unique_ptr<SpillFile> file)
    : memory_limit_(std::max(memory_bytes, kChunkBytes)),
      disk_bytes_(std::max<uint64_t>(disk_bytes, 1)),
      file_(std::move(file)) {}

void KeptBytes::append(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    if (chunks_.empty() || chunks_.back().bytes.size() == kChunkBytes) {
      chunks_.push_back(Chunk{end_, {}});
      chunks_.back().bytes.reserve(kChunkBytes);
    }
    std::vector<uint8_t>& last = chunks_.back().bytes;
    const size_t n = std::min(bytes.size(), kChunkBytes - last.size());
    last.insert(last.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    bytes = bytes.subspan(n);
    memory_used_ += n;
    // The last chunk is never spilled, so a chunk that leaves is a full one.
    end_ += n;
    while (memory_used_ > memory_limit_ && chunks_.size() > 1) spill_front();
  }
}

void KeptBytes::spill_front() {
  const Chunk& front = chunks_.front();
  const uint64_t chunk_end = front.start + front.bytes.size();
  bool kept = file_ != nullptr && front.bytes.size() <= disk_bytes_;
  if (kept) {
    // What the chunk overwrites in the file is dropped before it is written over.
    if (chunk_end - oldest_ > disk_bytes_) oldest_ = chunk_end - disk_bytes_;
    // A write is split where the ring ends. With a ring of 100000, the chunk at 65536 puts 34464
    // bytes at offset 65536 and the other 31072 at offset 0, over positions 0 to 31071, which
    // oldest_ has just passed.
    size_t done = 0;
    while (kept && done < front.bytes.size()) {
      const uint64_t at = file_offset(front.start + done);
      const size_t n = static_cast<size_t>(std::min<uint64_t>(front.bytes.size() - done, disk_bytes_ - at));
      kept = file_->write_at(at, front.bytes.data() + done, n);
      done += n;
    }
  }
  // Without a file (or once writing it failed), the older bytes are lost.
  if (!kept) {
    // The kept range has no holes, so losing this chunk also gives up everything older in the
    // file.
    oldest_ = std::max(oldest_, chunk_end);
    memory_only_ = memory_only_ || file_ == nullptr || front.bytes.size() <= disk_bytes_;
  }
  memory_used_ -= front.bytes.size();
  memory_start_ = chunk_end;
  chunks_.pop_front();
}

void KeptBytes::drop_before(uint64_t position) {
  oldest_ = std::max(oldest_, std::min(position, end_));
  while (!chunks_.empty() && chunks_.front().start + chunks_.front().bytes.size() <= oldest_) {
    memory_used_ -= chunks_.front().bytes.size();
    memory_start_ = chunks_.front().start + chunks_.front().bytes.size();
    chunks_.pop_front();
  }
  // Only whole chunks are freed; the front one may still hold bytes before oldest_, which no
  // longer count as kept.
  memory_start_ = std::max(memory_start_, oldest_);
}

size_t KeptBytes::read_memory(uint64_t position, uint8_t* out, size_t size) const {
  size_t copied = 0;
  // Chunks are in order; the one holding position is found from its start.
  auto it = std::upper_bound(chunks_.begin(), chunks_.end(), position,
                             [](uint64_t p, const Chunk& c) { return p < c.start; });
  // No chunk starts at or before position, so stepping back would leave the deque.
  if (it == chunks_.begin()) return 0;
  for (--it; it != chunks_.end() && copied < size; ++it) {
    const uint64_t at = position + copied;
    if (at < it->start || at >= it->start + it->bytes.size()) break;
    const size_t offset = static_cast<size_t>(at - it->start);
    const size_t n = std::min(size - copied, it->bytes.size() - offset);
    std::memcpy(out + copied, it->bytes.data() + offset, n);
    copied += n;
  }
  return copied;
}

}  // namespace quillaudio
