#include "platform/audio/events/sync_dispatcher.h"

#include <cstddef>

namespace quillaudio {

SyncDispatcher::SyncDispatcher() : thread_([this] { run(); }) {}

SyncDispatcher::~SyncDispatcher() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SyncDispatcher::try_post(const std::shared_ptr<SyncTarget>& target, std::vector<SyncEvent>& events) {
  if (events.empty()) return;
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  size_t posted = 0;
  for (; posted < events.size() && count_ < kQueueSize; ++posted, ++count_)
    queue_[(head_ + count_) % kQueueSize] = Item{target, events[posted]};
  lock.unlock();
  events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(posted));
  // The queue changed under the lock, so the dispatcher either saw it or is waiting:
  // a notify after unlocking is not lost.
  if (posted > 0) wake_.notify_one();
}

void SyncDispatcher::drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return count_ == 0 && !busy_; });
}

void SyncDispatcher::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || count_ > 0; });
    if (stop_) return;
    while (count_ > 0) {
      Item item = std::move(queue_[head_]);
      head_ = (head_ + 1) % kQueueSize;
      --count_;
      busy_ = true;
      lock.unlock();
      item.target->deliver(item.event);
      item.target.reset();  // a stream's last reference may go here, outside the lock
      lock.lock();
      busy_ = false;
    }
    idle_.notify_all();
  }
}

}  // namespace quillaudio
