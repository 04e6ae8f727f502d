// Quillsplit's conversion of a playlist file into station files, in a fresh program
// folder for every input: whatever the playlist holds, files land only inside the
// station folder, and each holds one address line.

#include <limits.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/playlist_lines.h"
#include "fuzz/fuzz_check.h"
#include "platform/codepage/codepage.h"
#include "splitter/convert_playlist.h"
#include "splitter/error_report.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process under TMPDIR (fuzz/run points it into build-fuzz and
// removes it afterwards).
const fs::path& WorkFolder() {
  static const test_support::TempDir folder("quillsplit-fuzz-");
  return folder.Path();
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run ends early only at a station whose file cannot exist: a name with a zero byte
// or a full path over the 259-character limit. Names of folders are skipped and names
// longer than the file system allows are cut, so neither ends it.
void CheckRefusedStation(const quillsplit::RunError& error) {
  const bool refused =
      error.Step().starts_with("while writing \"") && std::string_view(error.what()) == "Invalid filename";
  if (!refused) std::fprintf(stderr, "station refused: %s (%s)\n", error.Step().c_str(), error.what());
  FUZZ_CHECK(refused);
}

void CheckStationFile(const fs::directory_entry& entry) {
  FUZZ_CHECK(entry.is_regular_file());
  const std::string bytes = ReadBytes(entry.path());
  FUZZ_CHECK(bytes.starts_with("http://") || bytes.starts_with("https://"));
  FUZZ_CHECK(bytes.find_first_of("\r\n") == bytes.size() - 2 && bytes.ends_with("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& work = WorkFolder();
  const fs::path playlist = work / "list.m3u";
  const fs::path app = work / "app";
  fs::remove_all(app);
  fs::create_directory(app);
  {
    std::ofstream out(playlist, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  try {
    quillsplit::ConversionNotes notes;
    notes.skipped = [](std::size_t, std::string_view name, std::u16string_view address) {
      FUZZ_CHECK(name.empty() || name == "." || name == "..");
      FUZZ_CHECK(catalogue::IsAddressLine(address));
    };
    notes.secondAddress = [](std::size_t, std::string_view, std::u16string_view address) {
      FUZZ_CHECK(catalogue::IsAddressLine(address));
    };
    notes.shortened = [](std::size_t, std::string_view name, std::size_t nameBytes) {
      FUZZ_CHECK(name.size() <= NAME_MAX && nameBytes > NAME_MAX && codepage::IsValidUtf8(name));
    };
    quillsplit::ConvertPlaylist(playlist, app, notes);
  } catch (const quillsplit::RunError& error) {
    // The files written so far stay.
    CheckRefusedStation(error);
  }

  FUZZ_CHECK(ReadBytes(playlist) == fuzz::Text(data, size));
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    FUZZ_CHECK(entry.path() == playlist || entry.path() == app);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(app))
    FUZZ_CHECK(entry.path().filename() == "stations");
  // A run that wrote nothing leaves no folder.
  if (!fs::exists(app / "stations")) return 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(app / "stations")) CheckStationFile(entry);
  return 0;
}
