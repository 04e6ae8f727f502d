/*
 * Renders a mixer in real time and throws the samples away. The thread starts with the object,
 * wakes about every 10 ms and renders the frames the steady clock says have fallen due.
 * Destruction sets the stop flag and joins, so no render outlives the mixer in the base class.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/base/output_format.h"
#include "platform/audio/output/output_device.h"

namespace quillaudio {

namespace {

class NullDevice : public OutputDevice {
 public:
  NullDevice() : thread_([this] { run(); }) {}
  ~NullDevice() override {
    stop_ = true;
    thread_.join();
  }

 private:
  void run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    uint64_t done = 0;
    std::vector<int16_t> scratch;
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const uint64_t due = static_cast<uint64_t>(seconds * kOutputRate);
      // Counting from start keeps sleep overruns from adding up. After a long stall at most 8192
      // frames are rendered; the rest are skipped, since done still moves to due.
      const size_t frames = static_cast<size_t>(std::min<uint64_t>(due - done, 8192));
      done = due;
      if (frames == 0) continue;
      scratch.resize(frames * kFrameSamples);
      mixer().render(scratch.data(), frames);
    }
  }

  std::atomic<bool> stop_{false};
  // Declared last: it starts once the members above exist.
  std::thread thread_;
};

}  // namespace

std::unique_ptr<OutputDevice> open_null_device() {
  return std::make_unique<NullDevice>();
}

}  // namespace quillaudio
