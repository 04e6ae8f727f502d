/*
 * A ring addressed by two frame counts that only grow, written_ and read_, whose remainder by the
 * slot count gives the place in data_. Having history_ slots beyond capacity_ means that even a
 * full ring has not overwritten the last history_ frames played, which copy_recent() reads.
 */
#include "platform/audio/output/pcm_ring.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/base/output_format.h"

namespace quillaudio {

PcmRing::PcmRing(size_t capacity, size_t history)
    : capacity_(capacity), history_(history), data_((capacity + history) * kFrameSamples) {}

size_t PcmRing::write(const int16_t* frames, size_t count) {
  count = std::min(count, space());
  const size_t slots = capacity_ + history_;
  for (size_t done = 0; done < count;) {
    const size_t at = (written_ + done) % slots;
    // A block that crosses the end is copied in two parts: with 10 slots, 5 frames from slot 8 go
    // as 2 and then 3.
    const size_t n = std::min(count - done, slots - at);
    std::memcpy(&data_[at * kFrameSamples], frames + done * kFrameSamples, n * kFrameSamples * sizeof(int16_t));
    done += n;
  }
  written_ += count;
  return count;
}

size_t PcmRing::read(int16_t* out, size_t count) {
  count = std::min(count, buffered());
  const size_t slots = capacity_ + history_;
  for (size_t done = 0; done < count;) {
    const size_t at = (read_ + done) % slots;
    const size_t n = std::min(count - done, slots - at);
    std::memcpy(out + done * kFrameSamples, &data_[at * kFrameSamples], n * kFrameSamples * sizeof(int16_t));
    done += n;
  }
  read_ += count;
  return count;
}

void PcmRing::copy_recent(int16_t* out, size_t count) const {
  const size_t slots = capacity_ + history_;
  const size_t available = static_cast<size_t>(std::min<uint64_t>({read_, history_, count}));
  // Silence goes in front, so the newest frame is last: asked for 100 after 30 were played, it
  // gives 70 silent frames, then the 30.
  const size_t silent = count - available;
  std::memset(out, 0, silent * kFrameSamples * sizeof(int16_t));
  for (size_t i = 0; i < available; ++i) {
    const size_t at = static_cast<size_t>((read_ - available + i) % slots);
    out[(silent + i) * kFrameSamples] = data_[at * kFrameSamples];
    out[(silent + i) * kFrameSamples + 1] = data_[at * kFrameSamples + 1];
  }
}

}  // namespace quillaudio
