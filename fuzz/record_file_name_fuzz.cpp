// The names of a recording's files (platform/audio/record/file_name): whatever a
// station calls itself and its titles, a name never leaves its folder (no '/', never
// "." or ".."), hides nothing (no leading dot), shows no control character, is valid
// UTF-8 within the system's limit, keeps its extension, and copies differ.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/audio/record/file_name.h"
#include "platform/codepage/codepage.h"

using namespace quillaudio;

namespace {

void CheckPart(const std::string& part) {
  FUZZ_CHECK(codepage::IsValidUtf8(part));
  FUZZ_CHECK(part.find_first_of("/\\") == std::string::npos);
  for (const char c : part) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  FUZZ_CHECK(part.empty() || (part.front() != '.' && part.front() != ' '));
  FUZZ_CHECK(part.empty() || (part.back() != '.' && part.back() != ' '));
  FUZZ_CHECK(part.find("..") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  static const char* const kExtensions[] = {".mp3", ".aac", ".ogg", ".opus"};
  RecordingName parts;
  parts.extension = kExtensions[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
  parts.local_time.tm_year = input.ConsumeIntegralInRange<int>(-1900, 8099);
  parts.local_time.tm_mon = input.ConsumeIntegralInRange<int>(0, 11);
  parts.local_time.tm_mday = input.ConsumeIntegralInRange<int>(1, 31);
  parts.local_time.tm_hour = input.ConsumeIntegralInRange<int>(0, 23);
  parts.local_time.tm_min = input.ConsumeIntegralInRange<int>(0, 59);
  parts.local_time.tm_sec = input.ConsumeIntegralInRange<int>(0, 60);
  const int copy = input.ConsumeIntegralInRange<int>(1, 10000);
  parts.name = input.ConsumeRandomLengthString(600);
  parts.title = input.ConsumeRemainingBytesAsString();

  CheckPart(file_name_part(parts.name));
  CheckPart(file_name_part(parts.title));
  const std::string name = recording_file_name(parts, copy);
  CheckPart(name);
  FUZZ_CHECK(name.size() <= kMaxFileNameBytes);
  FUZZ_CHECK(name != "." && name != "..");
  FUZZ_CHECK(name.ends_with(parts.extension) && name.size() > parts.extension.size());
  // Copies are counted up to 9999.
  if (copy < 9999) FUZZ_CHECK(recording_file_name(parts, copy + 1) != name);
  const std::string cut = cut_utf8(name, static_cast<std::size_t>(copy % 300));
  FUZZ_CHECK(cut.size() <= static_cast<std::size_t>(copy % 300) && name.starts_with(cut));
  return 0;
}
