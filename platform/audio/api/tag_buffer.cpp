/*
 * Stores texts in a per-thread map, where adding another tag type leaves earlier entries in place.
 */
#include "platform/audio/api/tag_buffer.h"

#include <map>

namespace quillaudio {

namespace {
thread_local std::map<uint32_t, std::string> t_tags;
}

const char* keep_tag(uint32_t type, std::string text) {
  std::string& slot = t_tags[type];
  slot = std::move(text);
  return slot.c_str();
}

}  // namespace quillaudio
