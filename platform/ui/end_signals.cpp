#include "platform/ui/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace quillui {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler, -1 while none is installed. Written on the UI
// thread before the handlers go in and after they come out; read by the handler on
// whatever thread the signal lands.
std::atomic<int> handlerPipe{-1};

extern "C" void OnEndSignal(int signalNumber) {
  const int savedErrno = errno;
  const int fd = handlerPipe.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: this one may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

void SetHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  handlerPipe.store(writeEnd_);
  notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::readPipe);
  for (const int signalNumber : kEndSignals) SetHandler(signalNumber, OnEndSignal);
}

EndSignals::~EndSignals() {
  if (readEnd_ < 0) return;
  for (const int signalNumber : kEndSignals) SetHandler(signalNumber, SIG_DFL);
  handlerPipe.store(-1);
  notifier_.reset();
  ::close(readEnd_);
  ::close(writeEnd_);
}

void EndSignals::readPipe() {
  unsigned char byte = 0;
  int last = 0;
  while (::read(readEnd_, &byte, 1) == 1) last = byte;
  if (last != 0) emit endRequested(last);
}

}  // namespace quillui
