#pragma once
// Writing station files of the station folder one at a time, as the player's editor
// does. Each write shows the file whole or not at all: the bytes go to a file in a
// staging folder on the same file system (the program folder), never to a
// half-written file in the station folder, where a scan would list it.

#include <filesystem>
#include <string>
#include <string_view>

namespace catalogue {

// The name a station gets as a file name: the name filter applied and control
// characters dropped; empty when nothing usable is left ("." and ".." included).
std::u16string StoredStationName(std::u16string_view name);

// The bytes of a station file that holds address: old (the file's bytes, or empty
// for a new file) with its first line replaced, a leading byte-order mark, the line's
// break and everything after it kept; a file that had none gets CR LF, as Quillsplit
// writes them.
std::string StationFileBytes(std::u16string_view address, std::string_view old);

// Creates file with bytes; a file of that name that exists already is never replaced
// (EInOutError, code EEXIST). Throws fileio::EInOutError with the code of the step that
// failed; nothing is left behind.
void CreateStationFile(const std::filesystem::path& file, std::string_view bytes,
                       const std::filesystem::path& stagingFolder);

// Replaces file (or the file a link at file points to) with bytes in one step.
void ReplaceStationFile(const std::filesystem::path& file, std::string_view bytes,
                        const std::filesystem::path& stagingFolder);

// Deletes file. Throws fileio::EInOutError.
void RemoveStationFile(const std::filesystem::path& file);

// Renames from to to, which must not exist, with bytes as its new content: to is
// created first and from deleted after, so a failure leaves from as it was.
void RenameStationFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view bytes,
                       const std::filesystem::path& stagingFolder);

}  // namespace catalogue
