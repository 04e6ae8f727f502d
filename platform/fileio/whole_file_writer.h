#pragma once
// Many files written into one folder, each of which shows up there whole or not at all.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/fileio/unique_fd.h"

namespace fileio {

// Writes files into one folder as WriteWholeFileByRename does, with its guarantees,
// results and errors, at the cost of a plain write: each file is written unnamed in
// the folder and then linked in under its name, so a killed process leaves no
// half-written file and no temporary there. A name that exists already (the file is
// replaced) and a file system that makes no unnamed files go the staged way of
// WriteWholeFileByRename, as does any file this way fails to write, so that the
// errors reported are that way's.
// Owned by the thread that made it; no lock, not to be shared.
class WholeFileWriter {
 public:
  // folder must exist; stagingFolder lies on the same file system.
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

}  // namespace fileio
