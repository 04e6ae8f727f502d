#pragma once
// Turns one playlist into station files inside a freshly created station folder.

#include <filesystem>
#include <functional>
#include <string_view>

namespace quillsplit {

// What the conversion leaves out or changes, told line by line (1-based line numbers,
// counted by the loading rules).
struct ConversionNotes {
  // An address line with no station name to be filed under: the name is empty, or it
  // is "." or "..", which name folders, not files. The address as written.
  std::function<void(std::size_t lineNumber, std::string_view name, std::u16string_view address)> skipped;
  // An address line that follows the entry's own address with no "#EXTINF:" line
  // between them: it has no name of its own, and the entry's file keeps the first. The
  // entry's name, as its file is named.
  std::function<void(std::size_t lineNumber, std::string_view entryName, std::u16string_view address)> secondAddress;
  // An address filed under the start of a name longer than a file name may be (told
  // once per entry): the start, and the whole name's length in bytes.
  std::function<void(std::size_t lineNumber, std::string_view name, std::size_t nameBytes)> shortened;
};

// Creates appDir/stations (one level), reads the playlist line by line and writes one
// station file per entry: the file is named after the entry's filtered title and holds
// the address line followed by CR LF in the ANSI code page. Every "#EXTINF:" line starts
// a new entry, and each entry files one address, its first (the others go to
// notes.secondAddress, so that no file is overwritten by a line that has no name); a name longer than the file system
// takes is cut to its longest whole-character start that fits. An address line without a usable name goes to
// notes.skipped and is left out.
// Throws RunError (see error_report.h) naming the step that failed. Files written
// before the failure stay; a folder that is still empty at the failure is removed, so
// that a run that wrote nothing leaves nothing behind.
void ConvertPlaylist(const std::filesystem::path& playlist, const std::filesystem::path& appDir,
                     const ConversionNotes& notes);

}  // namespace quillsplit
