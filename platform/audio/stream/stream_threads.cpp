#include "platform/audio/stream/stream_threads.h"

#include <pthread.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/net/curl_transfer.h"

namespace quillaudio {

namespace {

void finish_at_exit() {
  StreamThreads::get().finish(kExitWait);
}

// Exit handlers run in the reverse order of their registration. curl sets OpenSSL up
// here, and OpenSSL registers its exit clean-up as it does; registered after it, the
// finish runs before it.
void register_exit_finish() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_init_once();
    std::atexit(&finish_at_exit);
  });
}

}  // namespace

StreamThreads& StreamThreads::get() {
  // Left alive at exit on purpose: a thread left running may still mark itself done.
  static StreamThreads* const threads = std::make_unique<StreamThreads>().release();
  return *threads;
}

void StreamThreads::start(const char* name, std::function<void()> body, std::function<void()> stop) {
  register_exit_finish();
  reap();
  std::lock_guard lock(mutex_);
  const auto entry = entries_.emplace(entries_.end());
  entry->stop = std::move(stop);
  try {
    entry->thread = std::thread([this, entry, name, body = std::move(body)]() mutable {
      pthread_setname_np(pthread_self(), name);
      body();
      body = nullptr;  // what body holds (its stream) goes before the thread counts as done
      mark_done(entry);
    });
  } catch (...) {
    entries_.erase(entry);
    throw;
  }
}

void StreamThreads::mark_done(std::list<Entry>::iterator entry) {
  {
    std::lock_guard lock(mutex_);
    entry->done = true;
  }
  ended_.notify_all();
}

void StreamThreads::reap() {
  std::list<Entry> ended;
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (it->done) ended.splice(ended.end(), entries_, it);
      it = next;
    }
  }
  // Outside the lock: a thread marked done has only its exit left, and joins at once.
  for (Entry& e : ended)
    if (e.thread.joinable()) e.thread.join();  // not when finish() had to leave it
}

void StreamThreads::finish(std::chrono::milliseconds limit) {
  const std::thread::id self = std::this_thread::get_id();
  std::vector<std::function<void()>> stops;
  {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
      if (!e.done && e.thread.get_id() != self) stops.push_back(e.stop);
  }
  for (const auto& stop : stops) stop();
  {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, limit, [&] {
      for (const Entry& e : entries_)
        if (!e.done && e.thread.get_id() != self) return false;
      return true;
    });
    for (Entry& e : entries_)
      if (!e.done) e.thread.detach();
  }
  reap();
}

}  // namespace quillaudio
