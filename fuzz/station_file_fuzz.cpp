// The first line of a station file, as the player reads it to find the address to
// play: the file's bytes are written to a file of this process and read back.

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/station_folder.h"
#include "fuzz/fuzz_check.h"
#include "platform/codepage/codepage.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process under TMPDIR (fuzz/run points it into its work folder).
const fs::path& StationFile() {
  static const test_support::TempDir folder("station-fuzz-");
  static const fs::path file = folder.Path() / "Station";
  return file;
}

// The first line as the file's format describes it, read in one piece rather than
// block by block.
std::u16string ExpectedAddress(std::string_view bytes) {
  std::string line;
  for (const char c : bytes.substr(0, bytes.find_first_of("\n\x1a"))) {
    if (c != '\r') line.push_back(c);
  }
  if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return codepage::DecodeAnsi(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& file = StationFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::u16string address = catalogue::ReadStationUrl(file);
  FUZZ_CHECK(address.find_first_of(u"\r\n\x1a") == std::u16string::npos);
  FUZZ_CHECK(address == ExpectedAddress(fuzz::Text(data, size)));
  return 0;
}
