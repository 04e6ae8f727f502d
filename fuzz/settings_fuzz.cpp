// The settings file: for any text in it, writing VOLUME, LAST and Device and reading
// the text back gives the values written and leaves the other keys as they were, and
// writing the same values again changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "player/shell/settings_file.h"

using namespace settings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto volume = input.ConsumeIntegral<std::int32_t>();
  const auto last = input.ConsumeIntegral<std::int32_t>();
  const auto device = input.ConsumeIntegral<std::int32_t>();
  const std::string text = input.ConsumeRemainingBytesAsString();

  const StartupSettings before = ParseStartupSettings(text);
  const std::string written = WithShutdownSettings(text, volume, last, device);
  const StartupSettings after = ParseStartupSettings(written);
  FUZZ_CHECK(ReadInteger(written, Key::Volume) == volume);
  FUZZ_CHECK(after.volume == static_cast<std::uint8_t>(volume & 0xFF));
  FUZZ_CHECK(after.last == last);
  FUZZ_CHECK(after.device == device);
  FUZZ_CHECK(after.startTray == before.startTray);
  FUZZ_CHECK(after.playLast == before.playLast);
  FUZZ_CHECK(WithShutdownSettings(written, volume, last, device) == written);
  return 0;
}
