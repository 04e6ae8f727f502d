#pragma once
// Holds the process's file-size limit while it lives, with SIGXFSZ ignored: a write
// past it fails halfway, as on a full disk.

#include <signal.h>
#include <sys/resource.h>

namespace test_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    valid_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    valid_ = valid_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Set() const { return valid_; }

 private:
  struct rlimit saved_ {};
  bool valid_ = false;
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace test_support
