#include "splitter/convert_playlist.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/station_folder.h"
#include "catalogue/title_pattern.h"
#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "splitter/error_report.h"

namespace quillsplit {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// One level only: the parent is the executable's folder, which exists. A folder that
// appeared since the caller's test fails here too, so nobody's stations get mixed in.
void CreateStationFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0777) != 0) fileio::RaiseLastOsError(errno);
}

// Station names come from the playlist; a NUL would cut the name short in the
// system call and quietly overwrite another station's file.
void CheckStationName(std::u16string_view name) {
  if (name.find(u'\0') != std::u16string_view::npos) fileio::RaiseInOutError(fileio::kInvalidFilename);
}

// The station file shows up in the station folder only whole, so that an interrupted
// run never leaves a station without its address there; a repeated station's file is
// staged in the program folder.
void WriteStationFile(fileio::WholeFileWriter& writer, const std::filesystem::path& file,
                      const std::string& name, std::u16string_view address) {
  fileio::CheckPathLength(file);
  std::string bytes = codepage::EncodeAnsi(address);
  bytes += "\r\n";
  writer.Write(name, bytes);
}

}  // namespace

void ConvertPlaylist(const std::filesystem::path& playlist, const std::filesystem::path& appDir,
                     const SkippedAddressHandler& onSkipped) {
  const std::filesystem::path folder = appDir / catalogue::kStationFolderName;
  try {
    CreateStationFolder(folder);
  } catch (...) {
    RethrowForStep("while creating the folder " + Quoted(folder));
  }

  fileio::WholeFileWriter writer(folder, appDir);

  std::vector<std::u16string> lines;
  try {
    lines = catalogue::LoadPlaylistLines(playlist);
  } catch (...) {
    RethrowForStep("while reading the playlist " + Quoted(fileio::FullPath(playlist)));
  }

  std::u16string name;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string& line = lines[i];
    if (catalogue::IsEntryLine(line)) {
      // Every title line starts a new entry, so a title that does not match cannot
      // send the next address into the previous station's file.
      name.clear();
      if (auto title = catalogue::MatchTitle(line)) name = catalogue::StripInvalidChars(*title, catalogue::InvalidNameChars);
      continue;
    }
    if (!catalogue::IsAddressLine(line)) continue;
    if (name.empty()) {
      onSkipped(i + 1, line);
      continue;
    }
    // Written under the name's ANSI bytes; the reader's fallback to older single-byte
    // names has nothing to find in a folder this run created.
    const std::string fileName = codepage::EncodeAnsi(name);
    const std::filesystem::path file = folder / fileName;
    try {
      CheckStationName(name);
      WriteStationFile(writer, file, fileName, line);
    } catch (...) {
      RethrowForStep("while writing " + Quoted(file));
    }
  }
}

}  // namespace quillsplit
