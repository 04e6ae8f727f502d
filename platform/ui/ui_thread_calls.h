#pragma once
// Calls from any thread, run on the thread of a Qt object (the UI thread), in the
// order they were made. A caller may wait until its call has run, as a worker must
// when what it reports decides what it does next (a failure box is open while the
// worker waits). Closing releases every waiting caller at once and drops every call
// not yet run, so that no thread can hang the program's exit on a window that is gone.

#include <functional>
#include <memory>

class QObject;

namespace quillui {

// A handle; copies share one queue. Every member may be called from any thread.
class UiThreadCalls {
 public:
  // Made on owner's thread, which runs the calls. The queue must be closed before
  // owner is destroyed.
  explicit UiThreadCalls(QObject* owner);

  // Queues call and returns at once; dropped when the queue is closed first.
  void post(std::function<void()> call) const;
  // Runs call on the owner's thread and returns once it has run (true), or once the
  // queue has been closed (false, and it may not have run). On the owner's own
  // thread it runs at once.
  bool callAndWait(std::function<void()> call) const;
  // For good: waiting callers return, queued calls are dropped, later calls do nothing.
  void close() const;
  bool isOpen() const;

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
};

}  // namespace quillui
