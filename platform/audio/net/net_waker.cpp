#include "platform/audio/net/net_waker.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quillaudio {

namespace {

// curl_multi_poll takes an int: without a deadline of its own the thread sleeps until
// woken or until curl's own timers (never this long).
constexpr int kNoDeadlineMs = std::numeric_limits<int>::max();

// Whole milliseconds up to deadline, rounded up so that the deadline has passed when
// the sleep ends.
int poll_ms(std::optional<NetWaker::Clock::time_point> deadline, NetWaker::Clock::time_point now) {
  if (!deadline) return kNoDeadlineMs;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
  return static_cast<int>(std::min<long long>(left, kNoDeadlineMs));
}

}  // namespace

NetWaker::NetWaker(ByteRing& ring) : ring_(ring) {
  previous_ = ring_.set_writer_waker([this] { wake(); });
}

NetWaker::~NetWaker() {
  ring_.set_writer_waker(std::move(previous_));
}

void NetWaker::wake() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
    if (multi_) curl_multi_wakeup(multi_);
  }
  woken_.notify_one();
}

void NetWaker::sleep_until(std::optional<Clock::time_point> deadline, int watch_fd) {
  std::unique_lock lock(mutex_);
  const bool woken = std::exchange(pending_, false);
  const int ms = poll_ms(deadline, Clock::now());
  if (woken || ms <= 0) return;
  if (CURLM* multi = multi_) {
    // A wake from here on writes to the multi handle's wake-up pipe, which ends the poll.
    lock.unlock();
    curl_waitfd watch{watch_fd, CURL_WAIT_POLLIN, 0};
    curl_multi_poll(multi, watch_fd >= 0 ? &watch : nullptr, watch_fd >= 0 ? 1 : 0, ms, nullptr);
    return;
  }
  const auto until_woken = [this] { return pending_; };
  if (deadline)
    woken_.wait_until(lock, *deadline, until_woken);
  else
    woken_.wait(lock, until_woken);
  pending_ = false;
}

void NetWaker::attach(CURLM* multi) {
  std::lock_guard lock(mutex_);
  multi_ = multi;
}

NetWaker::Transfer::Transfer(NetWaker& waker, CURLM* multi) : waker_(waker) {
  waker_.attach(multi);
}

NetWaker::Transfer::~Transfer() {
  waker_.attach(nullptr);
}

bool wait_until(NetWaker& waker, NetWaker::Clock::time_point until, const std::function<bool()>& stop) {
  while (NetWaker::Clock::now() < until) {
    if (stop()) return false;
    waker.sleep_until(until);
  }
  return !stop();
}

bool wait_for_room(NetWaker& waker, ByteRing& ring, size_t bytes, const std::function<bool()>& stop) {
  while (!ring.wake_writer_when_room(bytes)) {
    if (stop()) return false;
    waker.sleep_until(NetWaker::Clock::now() + ByteRing::kLeadRecheck);
  }
  return !stop();
}

}  // namespace quillaudio
