#pragma once
// Decoded stereo 16-bit frames waiting to be played, plus the last frames played
// (kept for BASS_ChannelGetData). Not locked itself: its owner guards it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillaudio {

class PcmRing {
 public:
  // capacity frames may wait; history frames already played stay readable.
  PcmRing(size_t capacity, size_t history);

  size_t buffered() const { return written_ - read_; }
  size_t space() const { return capacity_ - buffered(); }
  size_t capacity() const { return capacity_; }
  uint64_t written() const { return written_; }  // frames ever written
  uint64_t read() const { return read_; }        // frames ever played

  // Returns the frames taken (at most space()).
  size_t write(const int16_t* frames, size_t count);
  // Returns the frames given (at most buffered()).
  size_t read(int16_t* out, size_t count);
  // Drops the frames waiting: the next one written is the next one played.
  void discard() { read_ = written_; }
  // The last count frames played; silence for what was never played.
  void copy_recent(int16_t* out, size_t count) const;

 private:
  const size_t capacity_;
  const size_t history_;
  std::vector<int16_t> data_;  // (capacity_ + history_) frames
  uint64_t written_ = 0;
  uint64_t read_ = 0;
};

}  // namespace quillaudio
