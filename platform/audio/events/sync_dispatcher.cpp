#include "platform/audio/events/sync_dispatcher.h"

#include <chrono>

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
  for (const SyncEvent& e : events) queue_.push_back(Item{target, e});
  events.clear();
  lock.unlock();
  // notify without the lock: the dispatcher also wakes by itself every few ms.
  poked_ = true;
  wake_.notify_one();
}

void SyncDispatcher::drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void SyncDispatcher::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return stop_ || !queue_.empty() || poked_.load(); });
    poked_ = false;
    if (stop_) return;
    while (!queue_.empty()) {
      Item item = std::move(queue_.front());
      queue_.pop_front();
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
