/*
 * Sums the sources in 32 bits, block by block, and clips the total to 16 bits. add() and remove()
 * wait for the mutex, while render() only tries it and then holds it for the whole mix, so the
 * list cannot change under it.
 */
#include "platform/audio/output/mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/base/output_format.h"

namespace quillaudio {

void Mixer::add(std::shared_ptr<MixSource> source) {
  std::lock_guard lock(mutex_);
  sources_.push_back(std::move(source));
}

void Mixer::remove(const MixSource* source) {
  // Declared before the lock, so it is destroyed after it: a source's destructor never runs with
  // the mutex held.
  std::shared_ptr<MixSource> removed;  // released after the lock
  std::lock_guard lock(mutex_);
  auto it = std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.get() == source; });
  if (it == sources_.end()) return;
  removed = std::move(*it);
  sources_.erase(it);
}

void Mixer::render(int16_t* out, size_t frames) {
  const size_t samples = frames * kFrameSamples;
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || sources_.empty()) {
    std::memset(out, 0, samples * sizeof(int16_t));
    return;
  }
  for (size_t done = 0; done < frames;) {
    const size_t block = std::min(frames - done, kMaxMixFrames);
    acc_.fill(0);
    for (const auto& source : sources_) source->mix_into(acc_.data(), block);
    int16_t* to = out + done * kFrameSamples;
    // Two samples of 30000 add up to 60000 and are cut to 32767 instead of wrapping.
    for (size_t i = 0; i < block * kFrameSamples; ++i) to[i] = static_cast<int16_t>(std::clamp(acc_[i], -32768, 32767));
    done += block;
  }
}

}  // namespace quillaudio
