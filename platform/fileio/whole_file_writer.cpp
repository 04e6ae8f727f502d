#include "platform/fileio/whole_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace fileio {
namespace {

// The answers of a file system (or kernel) that makes no unnamed files at all.
bool RefusesUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// Writes everything or reports false; the caller then takes the staged way, which
// meets the same error and reports it.
bool WriteAllOrFail(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

WholeFileWriter::WholeFileWriter(std::filesystem::path folder, std::filesystem::path stagingFolder)
    : folder_(std::move(folder)),
      stagingFolder_(std::move(stagingFolder)),
      dir_(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

void WholeFileWriter::Write(const std::string& name, std::string_view bytes) {
  if (WriteUnnamedThenLink(name, bytes)) return;
  WriteWholeFileByRename(folder_ / name, bytes, stagingFolder_);
}

// Returns false with nothing changed that anyone can see when the file is not written.
bool WholeFileWriter::WriteUnnamedThenLink(const std::string& name, std::string_view bytes) {
  if (dir_.get() < 0 || unnamedRefused_) return false;
  UniqueFd fd(::openat(dir_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    unnamedRefused_ = RefusesUnnamedFiles(errno);
    return false;
  }
  if (!WriteAllOrFail(fd.get(), bytes)) return false;
  // A name that exists is never replaced by a link: the staged way replaces it.
  if (!Link(fd.get(), name)) return false;
  if (fd.Close() == 0) return true;
  // A failed close can mean lost bytes, and the staged way never shows such a file:
  // the name goes again and that way reports the error.
  ::unlinkat(dir_.get(), name.c_str(), 0);
  return false;
}

// Linking the descriptor itself is allowed only to a process that may read any
// folder; any other goes through the descriptor's name in /proc, once told no.
bool WholeFileWriter::Link(int fd, const std::string& name) {
  if (!emptyPathRefused_) {
    if (::linkat(fd, "", dir_.get(), name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT) return false;
    emptyPathRefused_ = true;
  }
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, self, dir_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace fileio
