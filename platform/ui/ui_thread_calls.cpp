#include "platform/ui/ui_thread_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace quillui {

namespace {

// Runs the calls of one queue on the owner's thread: one posted event per call, so
// that the calls keep their place among the thread's other events.
class Runner : public QObject {
 public:
  Runner(QObject* owner, std::function<void()> runNext) : QObject(owner), runNext_(std::move(runNext)) {}
  void runNext() { runNext_(); }

 private:
  const std::function<void()> runNext_;
};

}  // namespace

// Shared by every copy of the handle and by the calls in flight.
struct UiThreadCalls::Queue {
  // Fixed at construction, on the owner's thread.
  QThread* thread = nullptr;
  Runner* runner = nullptr;  // child of the owner; used only while open

  // Guarded by mutex; ran wakes callers that wait for their call. The calls pass from
  // thread to thread only through pending, under mutex, never inside Qt's event: so
  // the hand-over is one that every checker of threads can see.
  std::mutex mutex;
  std::condition_variable ran;
  bool open = true;
  std::deque<std::function<void()>> pending;

  void runNext() {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex);
      if (!open || pending.empty()) return;
      call = std::move(pending.front());
      pending.pop_front();
    }
    call();
  }
};

UiThreadCalls::UiThreadCalls(QObject* owner) : queue_(std::make_shared<Queue>()) {
  queue_->thread = owner->thread();
  // The runner holds the queue weakly: the queue may end with its last handle.
  queue_->runner = new Runner(owner, [weak = std::weak_ptr<Queue>(queue_)] {
    if (const std::shared_ptr<Queue> queue = weak.lock()) queue->runNext();
  });
}

void UiThreadCalls::post(std::function<void()> call) const {
  std::lock_guard lock(queue_->mutex);
  if (!queue_->open) return;
  queue_->pending.push_back(std::move(call));
  // Posting only queues an event: no code of ours runs under the lock, and holding it
  // keeps close() from letting the owner go while the event is posted.
  QMetaObject::invokeMethod(queue_->runner, &Runner::runNext, Qt::QueuedConnection);
}

bool UiThreadCalls::callAndWait(std::function<void()> call) const {
  if (QThread::currentThread() == queue_->thread) {
    if (!isOpen()) return false;
    call();
    return true;
  }
  // Guarded by queue_->mutex.
  auto done = std::make_shared<bool>(false);
  post([queue = queue_, done, call = std::move(call)] {
    call();
    {
      std::lock_guard lock(queue->mutex);
      *done = true;
    }
    queue->ran.notify_all();
  });
  std::unique_lock lock(queue_->mutex);
  queue_->ran.wait(lock, [&] { return *done || !queue_->open; });
  return *done;
}

void UiThreadCalls::close() const {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->open = false;
    dropped.swap(queue_->pending);
  }
  queue_->ran.notify_all();
}

bool UiThreadCalls::isOpen() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->open;
}

}  // namespace quillui
