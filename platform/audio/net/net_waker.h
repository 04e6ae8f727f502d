#pragma once
// The network thread's one way to wait. It sleeps until the next deadline of its own
// (a read time-out, a reconnection delay, a playlist reload) and no longer: any other
// thread wakes it at once through its ring (a stop, a free, bytes no longer wanted,
// room made in a full ring). While a transfer runs it sleeps in that transfer's
// curl_multi_poll, which curl_multi_wakeup ends; otherwise on a condition variable.

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/audio/shift/byte_ring.h"

namespace quillaudio {

// Made on the network thread and slept on only there; woken from any thread.
class NetWaker {
 public:
  using Clock = std::chrono::steady_clock;

  // Network thread: becomes the ring's writer waker for as long as it lives.
  explicit NetWaker(ByteRing& ring);
  ~NetWaker();
  NetWaker(const NetWaker&) = delete;
  NetWaker& operator=(const NetWaker&) = delete;

  // Any thread.
  void wake();

  // Network thread: sleeps until woken or until deadline (none: until woken). A wake
  // that came since the last sleep ends the next one at once. While a transfer lives,
  // watch_fd (when not -1) becoming readable ends it too.
  void sleep_until(std::optional<Clock::time_point> deadline, int watch_fd = -1);

  // Network thread: while one lives, the sleeps are spent in curl_multi_poll of its
  // multi handle, which must outlive it.
  class Transfer {
   public:
    Transfer(NetWaker& waker, CURLM* multi);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

   private:
    NetWaker& waker_;
  };

 private:
  void attach(CURLM* multi);

  ByteRing& ring_;
  // Network thread only: the ring's waker before this one, put back at the end.
  std::function<void()> previous_;
  // Woken by any thread, slept on by the network thread; guarded by mutex_, which is
  // held while curl_multi_wakeup runs so that a multi handle detached is not woken.
  std::mutex mutex_;
  std::condition_variable woken_;
  bool pending_ = false;
  CURLM* multi_ = nullptr;
};

// Network thread: waits until the time given, or less when stop() turns true (checked
// whenever the waker is woken); false when it did.
bool wait_until(NetWaker& waker, NetWaker::Clock::time_point until, const std::function<bool()>& stop);

// Network thread: waits until that many bytes fit in the ring (until the source no
// longer runs too far ahead), or stop() turns true; false when it did.
bool wait_for_room(NetWaker& waker, ByteRing& ring, size_t bytes, const std::function<bool()>& stop);

}  // namespace quillaudio
