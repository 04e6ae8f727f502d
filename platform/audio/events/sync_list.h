#pragma once
// The sync procedures set on one stream.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/include/quillaudio.h"

namespace quillaudio {

struct SyncEntry {
  HSYNC handle;
  DWORD type;
  SYNCPROC* proc;
  void* user;
};

class SyncList {
 public:
  HSYNC add(DWORD type, SYNCPROC* proc, void* user);
  // Copies, so that the procedures can be called without the lock.
  std::vector<SyncEntry> of_type(DWORD type) const;

 private:
  // Written by API callers, read by the dispatcher thread, guarded by mutex_.
  mutable std::mutex mutex_;
  std::vector<SyncEntry> entries_;
};

}  // namespace quillaudio
