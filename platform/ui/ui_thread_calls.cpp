#include "platform/ui/ui_thread_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace quillui {

// Shared by every copy of the handle and by the calls in flight.
struct UiThreadCalls::Queue {
  // Fixed at construction.
  QObject* receiver;
  QThread* thread;

  // Guarded by mutex; ran wakes callers that wait for their call.
  std::mutex mutex;
  std::condition_variable ran;
  bool open = true;
};

UiThreadCalls::UiThreadCalls(QObject* receiver)
    : queue_(std::make_shared<Queue>(receiver, receiver->thread())) {}

void UiThreadCalls::post(std::function<void()> call) const {
  std::lock_guard lock(queue_->mutex);
  if (!queue_->open) return;
  // Posting only queues an event: no code of ours or of the receiver runs under the lock,
  // and holding it keeps close() from letting the receiver go while the event is posted.
  QMetaObject::invokeMethod(
      queue_->receiver,
      [queue = queue_, call = std::move(call)] {
        {
          std::lock_guard running(queue->mutex);
          if (!queue->open) return;
        }
        call();
      },
      Qt::QueuedConnection);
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
  {
    std::lock_guard lock(queue_->mutex);
    queue_->open = false;
  }
  queue_->ran.notify_all();
}

bool UiThreadCalls::isOpen() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->open;
}

}  // namespace quillui
