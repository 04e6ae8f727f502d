#pragma once
// Text arguments: UTF-8, or UTF-16 (char16_t) with BASS_UNICODE.

#include <cstdint>
#include <string>

namespace quillaudio {

// UTF-8 of a zero-terminated argument; unpaired surrogates become U+FFFD.
std::string text_argument(const void* text, uint32_t flags);

}  // namespace quillaudio
