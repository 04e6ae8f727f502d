/*
 * Turns a caller's text into an owned UTF-8 string; null gives an empty one, and without
 * BASS_UNICODE the bytes are copied as they stand.
 */
#include "platform/audio/api/text_args.h"

#include <string_view>

#include "platform/audio/include/quillaudio.h"
#include "platform/codepage/codepage.h"

namespace quillaudio {

std::string text_argument(const void* text, uint32_t flags) {
  if (!text) return {};
  if (!(flags & BASS_UNICODE)) return std::string(static_cast<const char*>(text));
  return codepage::ToUtf8(std::u16string_view(static_cast<const char16_t*>(text)));
}

}  // namespace quillaudio
