#pragma once
// The network and decode threads of every stream. Nobody waits for them while the
// program runs (freeing a stream only cuts it loose), but they are not left detached:
// when the process exits, the ones still winding down are stopped and joined before
// the libraries they use are torn down. OpenSSL keeps state per thread (set up under
// curl by the network threads) and frees it when such a thread ends; its own exit
// clean-up forgets the state of threads still running, and a thread that ends after
// it leaves its state behind for good.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace quillaudio {

// How long the process's exit waits for stream threads. A stopped thread ends within
// a few polls of its abort flag (20 ms each); one still running after this is inside
// a download procedure of the program that does not return, and is left to the
// process's end rather than holding the exit up.
inline constexpr std::chrono::milliseconds kExitWait{2000};

class StreamThreads {
 public:
  // The process's one set, alive until the process ends.
  static StreamThreads& get();

  // Runs body on a thread of its own, named name (a text that lasts, at most 15
  // characters, as the system shows it). stop, called from another thread, makes body return soon.
  // Threads that have ended are joined here, so none piles up.
  void start(const char* name, std::function<void()> body, std::function<void()> stop);
  // Stops the threads still running and joins them, waiting at most limit; a thread
  // still running then is left detached. Called at exit.
  void finish(std::chrono::milliseconds limit);

 private:
  struct Entry {
    std::thread thread;
    std::function<void()> stop;
    bool done = false;  // body has returned; only the thread's exit is left
  };
  void reap();
  void mark_done(std::list<Entry>::iterator entry);

  // Entries are added by API callers, marked done by their own threads and joined by
  // API callers or at exit; guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable ended_;
  std::list<Entry> entries_;
};

}  // namespace quillaudio
