#pragma once
// The one thread per process that calls sync procedures: events are handed over by
// the output threads (without blocking) and delivered one at a time, in order,
// outside every engine lock.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/base/marker.h"

namespace quillaudio {

struct SyncEvent {
  // RecordFile and RecordEnd come from a recording's thread, the others from the output.
  // Reconnect comes from the network thread.
  enum class Type { Marker, Stall, Resume, End, Clipped, RecordFile, RecordEnd, Reconnect };
  Type type;
  MarkerKind kind = MarkerKind::Meta;  // for Marker
  // For Clipped: the ms of audio lost; RecordFile, RecordEnd: the recording; Reconnect:
  // 0 off the air, 1 back.
  uint32_t data = 0;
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

  // Audio threads: hands over as many of events as fit when that is possible without
  // waiting, and leaves the rest in events for the next try. Allocates nothing.
  void try_post(const std::shared_ptr<SyncTarget>& target, std::vector<SyncEvent>& events);

  // Blocks until every event posted so far has been delivered (tests, shutdown).
  void drain();

 private:
  struct Item {
    std::shared_ptr<SyncTarget> target;
    SyncEvent event;
  };
  void run();

  // A fixed ring, so that posting from the audio callback never allocates; a slot's
  // target is moved out (and released) by the dispatcher thread, never by a poster.
  static constexpr size_t kQueueSize = 256;

  // Shared by posting threads and the dispatcher thread, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::array<Item, kQueueSize> queue_;
  size_t head_ = 0;   // oldest queued item
  size_t count_ = 0;  // items queued
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace quillaudio
