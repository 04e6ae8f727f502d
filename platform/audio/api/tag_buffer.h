#pragma once
// Tag texts handed to callers: one copy per thread and tag type, valid until the
// same thread asks for the same tag type again.

#include <cstdint>
#include <string>

namespace quillaudio {

const char* keep_tag(uint32_t type, std::string text);

}  // namespace quillaudio
