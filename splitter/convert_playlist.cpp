#include "splitter/convert_playlist.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/playlist_stream.h"
#include "catalogue/station_folder.h"
#include "catalogue/title_pattern.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/message_text.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "splitter/console_texts.h"
#include "splitter/error_report.h"

namespace quillsplit {
namespace {

std::string Quoted(const std::filesystem::path& path) {
  return codepage::QuoteOutsideText(path.string());
}

// The folder itself with mkdir, so that one that appeared since the caller's test fails
// here too and nobody's stations get mixed in. Its parent is the executable's folder,
// which exists, or the user's data folder, which may not exist yet and is made first.
void CreateStationFolder(const std::filesystem::path& folder) {
  std::error_code ignored;  // a parent that cannot be made fails the mkdir below
  std::filesystem::create_directories(folder.parent_path(), ignored);
  if (::mkdir(folder.c_str(), 0777) != 0) fileio::RaiseLastOsError(errno);
}

// The longest file name, in bytes, that the file system of the folder takes.
std::size_t NameLimit(const std::filesystem::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The longest start of UTF-8 text of at most maxBytes that ends between two characters.
std::size_t WholeCharacterCut(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The station name of the current entry, as its file is named.
struct StationName {
  std::string file;  // ANSI bytes; empty when the entry has no name
  // A NUL would cut the name short in the system call and quietly overwrite another
  // station's file: such a name fails when its file is written.
  bool holdsNul = false;
  std::size_t cutFrom = 0;  // the name's length in bytes when file holds only its start
  bool filed = false;       // an address of this entry has been written under the name
};

bool IsInvalidNameChar(char16_t c) {
  return catalogue::InSet(catalogue::kInvalidNameChars, c);
}

// The name an "#EXTINF:" line gives its entry. A title can be as long as the file, so
// it is filtered where it stands in the line, without a copy.
StationName NameOfEntry(std::u16string line, std::size_t nameLimit) {
  const std::optional<std::u16string_view> title = catalogue::FindTitle(line);
  if (!title) return {};
  const auto begin = static_cast<std::size_t>(title->data() - line.data());
  line.erase(begin + title->size());
  line.erase(0, begin);
  std::erase_if(line, IsInvalidNameChar);
  // Written under the name's ANSI bytes; the reader's fallback to older single-byte
  // names has nothing to find in a folder this run created.
  StationName name{codepage::EncodeAnsi(line), line.find(u'\0') != std::u16string::npos};
  if (name.file.size() > nameLimit) {
    name.cutFrom = name.file.size();
    name.file.resize(WholeCharacterCut(name.file, nameLimit));
    name.file.shrink_to_fit();
  }
  return name;
}

bool NamesAFolder(std::string_view name) {
  return name.empty() || name == "." || name == "..";
}

// The station file shows up in the station folder only whole, so that an interrupted
// run never leaves a station without its address there; a repeated station's file is
// staged in the program folder.
void WriteStationFile(fileio::WholeFileWriter& writer, const std::filesystem::path& file, const StationName& name,
                      std::u16string_view address) {
  if (name.holdsNul) fileio::RaiseInOutError(fileio::kInvalidFilename);
  fileio::CheckPathLength(file);
  std::string bytes = codepage::EncodeAnsi(address);
  bytes += "\r\n";
  writer.Write(name.file, bytes);
}

void ConvertInto(const std::filesystem::path& folder, const std::filesystem::path& playlist,
                 const std::filesystem::path& appDir, const ConversionNotes& notes) {
  fileio::WholeFileWriter writer(folder, appDir);
  const std::size_t nameLimit = NameLimit(folder);
  const auto readingStep = [&] { return ReadingPlaylistStep(Quoted(fileio::FullPath(playlist))); };
  std::optional<catalogue::PlaylistLineStream> lines;
  try {
    lines.emplace(playlist);
  } catch (...) {
    RethrowForStep(readingStep());
  }

  StationName name;
  for (std::size_t lineNumber = 1;; ++lineNumber) {
    std::optional<std::u16string> line;
    try {
      line = lines->Next();
    } catch (...) {
      RethrowForStep(readingStep());
    }
    if (!line) return;
    if (catalogue::IsEntryLine(*line)) {
      // Every title line starts a new entry, so a title that does not match cannot
      // send the next address into the previous station's file.
      name = NameOfEntry(std::move(*line), nameLimit);
      continue;
    }
    if (!catalogue::IsAddressLine(*line)) continue;
    if (name.filed) {
      notes.secondAddress(lineNumber, name.file, *line);
      continue;
    }
    if (NamesAFolder(name.file)) {
      notes.skipped(lineNumber, name.file, *line);
      continue;
    }
    if (name.cutFrom != 0) {
      notes.shortened(lineNumber, name.file, name.cutFrom);
      name.cutFrom = 0;
    }
    const std::filesystem::path file = folder / name.file;
    try {
      WriteStationFile(writer, file, name, *line);
    } catch (...) {
      RethrowForStep(WritingStep(Quoted(file)));
    }
    name.filed = true;
  }
}

}  // namespace

void ConvertPlaylist(const std::filesystem::path& playlist, const std::filesystem::path& appDir,
                     const ConversionNotes& notes) {
  const std::filesystem::path folder = appDir / catalogue::kStationFolderName;
  try {
    CreateStationFolder(folder);
  } catch (...) {
    RethrowForStep(CreatingFolderStep(Quoted(folder)));
  }
  try {
    ConvertInto(folder, playlist, appDir, notes);
  } catch (...) {
    // Only an empty folder can be removed: station files already written stay. Left
    // empty, it would make the next run refuse and the player show no stations.
    ::rmdir(folder.c_str());
    throw;
  }
}

}  // namespace quillsplit
