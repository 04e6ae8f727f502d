#pragma once
// The one thread per process that calls sync procedures: events are handed over by
// the output threads (without blocking) and delivered one at a time, in order,
// outside every engine lock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/base/marker.h"

namespace quillaudio {

struct SyncEvent {
  enum class Type { Marker, Stall, Resume, End };
  Type type;
  MarkerKind kind = MarkerKind::Meta;  // for Marker
};

class SyncTarget {
 public:
  virtual ~SyncTarget() = default;
  // Dispatcher thread, no lock held: calls the procedures the event concerns.
  virtual void deliver(const SyncEvent& event) = 0;
};

class SyncDispatcher {
 public:
  SyncDispatcher();
  ~SyncDispatcher();

  // Audio threads: hands the events over when that is possible without waiting;
  // otherwise leaves them in events for the next try.
  void try_post(const std::shared_ptr<SyncTarget>& target, std::vector<SyncEvent>& events);

  // Blocks until every event posted so far has been delivered (tests, shutdown).
  void drain();

 private:
  struct Item {
    std::shared_ptr<SyncTarget> target;
    SyncEvent event;
  };
  void run();

  // Shared by posting threads and the dispatcher thread, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Item> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::atomic<bool> poked_{false};
  std::thread thread_;
};

}  // namespace quillaudio
