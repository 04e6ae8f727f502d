/*
 * Keeps one stream's sync procedures in the order they were added and hands out copies by type.
 */
#include "platform/audio/events/sync_list.h"

#include <atomic>

namespace quillaudio {

HSYNC SyncList::add(DWORD type, SYNCPROC* proc, void* user) {
  static std::atomic<uint32_t> next{1};
  HSYNC handle = next.fetch_add(1);
  // Handle 0 means none, so when the counter wraps round to it another is drawn.
  if (handle == 0) handle = next.fetch_add(1);
  std::lock_guard lock(mutex_);
  entries_.push_back(SyncEntry{handle, type, proc, user});
  return handle;
}

std::vector<SyncEntry> SyncList::of_type(DWORD type) const {
  std::lock_guard lock(mutex_);
  std::vector<SyncEntry> out;
  for (const SyncEntry& e : entries_)
    if (e.type == type) out.push_back(e);
  return out;
}

}  // namespace quillaudio
