#pragma once
// Whole-file reads and writes with the system's error reporting.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/fileio/unique_fd.h"

struct stat;

namespace fileio {

// Opens a file for reading while others may read it too, and fills st with what it
// is. Throws EFOpenError when it cannot be opened or is a folder.
UniqueFd OpenForReading(const std::filesystem::path& path, struct stat& st);
// The same for a caller that only needs to know whether it can go back to the start:
// false for a pipe, a terminal or any other file that is not a plain one.
UniqueFd OpenForReading(const std::filesystem::path& path, bool& seekable);

// Reads up to size bytes (fewer only at the end or from a pipe); 0 at the end.
// Throws EInOutError when the read fails.
std::size_t ReadSome(int fd, char* buffer, std::size_t size);

// Reads a file whole, opened for reading while others may read it too.
// Throws EFOpenError when it cannot be opened, EInOutError when a read fails.
std::string ReadWholeFile(const std::filesystem::path& path);

// Creates (or empties) a file and writes bytes into it, then closes it.
// Throws EInOutError with the code of the step that failed.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Writes a file that appears whole or not at all, even when the process is killed
// half-way: the bytes go to a temporary file in stagingFolder, which must lie on the
// same file system, and the temporary is then renamed to path (replacing a file of
// that name). A killed run leaves at most a temporary in stagingFolder, never a
// half-written file at path. No flush to the disk: this is about the process, not
// about power loss. Throws EInOutError with the code of the step that failed.
void WriteWholeFileByRename(const std::filesystem::path& path, std::string_view bytes,
                            const std::filesystem::path& stagingFolder);

// Owned by the thread that made it; no lock, not to be shared.
// Writes files into one folder as WriteWholeFileByRename does, with its guarantees,
// results and errors, at little more than the cost of a plain write: each file is
// written unnamed in the folder and then linked in under its name, so a killed
// process leaves no half-written file and no temporary there. A name that exists
// already (the file is replaced) and a file system that makes no unnamed files go
// the staged way of WriteWholeFileByRename, as does any file this way fails to
// write, so that the errors reported are that way's.
class WholeFileWriter {
 public:
  // folder must exist; stagingFolder lies on the same file system. Removes the staged
  // temporaries that a writer killed half-way left in stagingFolder.
  WholeFileWriter(std::filesystem::path folder, std::filesystem::path stagingFolder);

  // Writes folder / name. Throws EInOutError with the code of the step that failed.
  void Write(const std::string& name, std::string_view bytes);

 private:
  bool WriteUnnamedThenLink(const std::string& name, std::string_view bytes);
  bool Link(int fd, const std::string& name);

  std::filesystem::path folder_;
  std::filesystem::path stagingFolder_;
  // The folder as it was opened once: names are made relative to it, without a walk
  // along the whole path per file. Negative when it could not be opened.
  UniqueFd dir_;
  bool unnamedRefused_ = false;
  bool emptyPathRefused_ = false;
};

// Replaces a file atomically: writes a temporary file in the same folder, flushes it
// and renames it over the target, so a crash leaves either the old or the new file.
// A file that cannot be opened for writing is left as it is. Throws EInOutError with
// the code of the step that failed; no temporary is left.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes what ReplaceFileAtomically left beside path when its process was killed
// during a write: its temporaries of that file whose process has ended. Nothing else
// is touched, not even a temporary of a process that still runs. Never fails.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// RemoveLeftoverTemporaries for every file in folder (and every file a link in it
// names): what killed writes of the files a program keeps there left. Never fails.
void RemoveLeftoverTemporariesIn(const std::filesystem::path& folder);

// The folder that holds the running executable (from /proc/self/exe).
std::filesystem::path ExecutableFolder();

}  // namespace fileio
