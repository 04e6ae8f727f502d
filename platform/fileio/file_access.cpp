#include "platform/fileio/file_access.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "platform/fileio/inout_error.h"
#include "platform/fileio/unique_fd.h"

namespace fileio {
namespace {

// Deletes a temporary file unless it was handed over by rename.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::filesystem::path path) : path_(std::move(path)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void Release() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

// What the temporaries of a staged write are named after.
constexpr char kStagedName[] = "staged";

// A write that took nothing: the disk is full.
constexpr int kWroteNothing = -1;

// Writes all of bytes; 0, the errno of the write that failed, or kWroteNothing.
int WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return kWroteNothing;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void WriteAll(int fd, std::string_view bytes) {
  const int failure = WriteAllBytes(fd, bytes);
  if (failure == kWroteNothing) RaiseInOutError(kDiskFull);
  if (failure != 0) RaiseLastOsError(failure);
}

// The temporaries of target are named ".<name>.tmp-<process id>-<number>" beside it.
std::string TempPrefix(const std::filesystem::path& target) {
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += ".tmp-";
  return prefix;
}

// Digits only, the whole text, as an unsigned number.
bool ParseNumber(std::string_view digits, unsigned long& value) {
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  return !digits.empty() && error == std::errc() && end == last;
}

// The process that made a temporary of target named fileName, or 0 when the name is
// not one of target's temporaries.
pid_t TempOwner(std::string_view fileName, const std::filesystem::path& target) {
  const std::string prefix = TempPrefix(target);
  if (!fileName.starts_with(prefix)) return 0;
  fileName.remove_prefix(prefix.size());
  const std::size_t dash = fileName.find('-');
  if (dash == std::string_view::npos) return 0;
  unsigned long pid = 0;
  unsigned long number = 0;
  if (!ParseNumber(fileName.substr(0, dash), pid) || !ParseNumber(fileName.substr(dash + 1), number)) return 0;
  return pid <= static_cast<unsigned long>(INT_MAX) ? static_cast<pid_t>(pid) : 0;
}

// Creates a new, empty temporary file beside target; the mode follows the umask.
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
  // Shared by every thread of the process; atomic, so no lock.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.parent_path();
  const std::string stem = TempPrefix(target) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder / (stem + std::to_string(counter.fetch_add(1)));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) RaiseLastOsError(errno);
  }
  RaiseLastOsError(EEXIST);
}

// A link is kept as a link: the file it points to is the one replaced.
std::filesystem::path ResolveLink(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

// A file that may not be written keeps its content: a rename would replace it even
// where writing it in place is refused (a file the user made read-only).
void CheckWritable(const std::filesystem::path& target) {
  UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0 && errno != ENOENT) RaiseLastOsError(errno);
}

// The answers of a file system (or kernel) that makes no unnamed files at all.
bool RefusesUnnamedFiles(int err) {
  return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Removes file when it is a temporary of target whose process has ended.
void RemoveIfLeftover(const std::filesystem::path& file, const std::filesystem::path& target) {
  const pid_t owner = TempOwner(file.filename().string(), target);
  // A temporary of a process that still runs may be one it is writing now.
  if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) return;
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
}

// The name of the file whose temporary fileName would be, or "" when it is none.
std::string TempTargetName(std::string_view fileName) {
  const std::size_t at = fileName.rfind(".tmp-");
  if (!fileName.starts_with('.') || at == std::string_view::npos || at < 2) return {};
  return std::string(fileName.substr(1, at - 1));
}

}  // namespace

UniqueFd OpenForReading(const std::filesystem::path& path, struct stat& st) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) throw EFOpenError(path, errno);
  if (::fstat(fd.Get(), &st) != 0) throw EFOpenError(path, errno);
  // A folder opens for reading here, but it is not a file that can be read.
  if (S_ISDIR(st.st_mode)) throw EFOpenError(path, EISDIR);
  return fd;
}

UniqueFd OpenForReading(const std::filesystem::path& path, bool& seekable) {
  struct stat st {};
  UniqueFd fd = OpenForReading(path, st);
  seekable = S_ISREG(st.st_mode);
  return fd;
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) RaiseLastOsError(errno);
  }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  struct stat st {};
  const UniqueFd fd = OpenForReading(path, st);
  std::string bytes;
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  while (const std::size_t n = ReadSome(fd.Get(), buffer, sizeof buffer)) bytes.append(buffer, n);
  return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.Get() < 0) RaiseLastOsError(errno);
  WriteAll(fd.Get(), bytes);
  if (fd.Close() != 0) RaiseLastOsError(errno);
}

void WriteWholeFileByRename(const std::filesystem::path& path, std::string_view bytes,
                            const std::filesystem::path& stagingFolder) {
  // A folder is refused as a file is: writing it in place would fail the same way.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RaiseLastOsError(EISDIR);
  std::filesystem::path tempPath;
  // Not named after the file: a name near the file system's length limit would not
  // fit with the temporary's suffix around it.
  UniqueFd fd(CreateTempBeside(stagingFolder / kStagedName, tempPath));
  TempFileGuard guard(tempPath);
  WriteAll(fd.Get(), bytes);
  if (fd.Close() != 0) RaiseLastOsError(errno);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) RaiseLastOsError(errno);
  guard.Release();
}

WholeFileWriter::WholeFileWriter(std::filesystem::path folder, std::filesystem::path stagingFolder)
    : folder_(std::move(folder)),
      stagingFolder_(std::move(stagingFolder)),
      dir_(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
  // What a writer killed during a staged write left behind goes now.
  RemoveLeftoverTemporaries(stagingFolder_ / kStagedName);
}

void WholeFileWriter::Write(const std::string& name, std::string_view bytes) {
  if (WriteUnnamedThenLink(name, bytes)) return;
  WriteWholeFileByRename(folder_ / name, bytes, stagingFolder_);
}

// Returns false with nothing changed that anyone can see when the file is not written.
bool WholeFileWriter::WriteUnnamedThenLink(const std::string& name, std::string_view bytes) {
  if (dir_.Get() < 0 || unnamedRefused_) return false;
  UniqueFd fd(::openat(dir_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.Get() < 0) {
    unnamedRefused_ = RefusesUnnamedFiles(errno);
    return false;
  }
  // A failed write leaves the staged way to meet the same error and report it.
  if (WriteAllBytes(fd.Get(), bytes) != 0) return false;
  // A name that exists is never replaced by a link: the staged way replaces it.
  if (!Link(fd.Get(), name)) return false;
  if (fd.Close() == 0) return true;
  // A failed close can mean lost bytes, and the staged way never shows such a file:
  // the name goes again and that way reports the error.
  ::unlinkat(dir_.Get(), name.c_str(), 0);
  return false;
}

// Linking the descriptor itself spares the walk through /proc, but older kernels allow
// it only to a process that may read any folder; once told no, the link goes through
// the descriptor's name in /proc.
bool WholeFileWriter::Link(int fd, const std::string& name) {
  if (!emptyPathRefused_) {
    if (::linkat(fd, "", dir_.Get(), name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT) return false;
    emptyPathRefused_ = true;
  }
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, self, dir_.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = ResolveLink(path);
  CheckWritable(target);
  std::filesystem::path tempPath;
  UniqueFd fd(CreateTempBeside(target, tempPath));
  TempFileGuard guard(tempPath);

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // Keeps the permissions a user gave the file; the new content is theirs too.
    ::fchmod(fd.Get(), old.st_mode & 07777);
  }
  WriteAll(fd.Get(), bytes);
  if (::fsync(fd.Get()) != 0) RaiseLastOsError(errno);
  if (fd.Close() != 0) RaiseLastOsError(errno);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) RaiseLastOsError(errno);
  guard.Release();

  // Makes the rename itself durable; the new file is in place either way.
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path target = ResolveLink(path);
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    RemoveIfLeftover(it->path(), target);
}

void RemoveLeftoverTemporariesIn(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string target = TempTargetName(it->path().filename().string());
    std::error_code linkError;
    if (!target.empty()) {
      RemoveIfLeftover(it->path(), folder / target);
    } else if (it->is_symlink(linkError)) {
      RemoveLeftoverTemporaries(it->path());  // its temporaries lie beside the file it names
    }
  }
}

std::filesystem::path ExecutableFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace fileio
