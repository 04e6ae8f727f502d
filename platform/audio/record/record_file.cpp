#include "platform/audio/record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillaudio {

namespace {

constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;
// Copies tried before a name counts as taken for good.
constexpr int kMostCopies = 9999;

bool make_folders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

UniqueFd open_record_folder(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return UniqueFd();
  }
  if (!make_folders(path)) return UniqueFd();
  UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return folder;
  // AT_EACCESS asks as the process's effective user; a read-only file system says so
  // even to root.
  if (::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return UniqueFd();
  return folder;
}

NewFile create_new_file(int folder, const std::function<std::string(int copy)>& name_of) {
  NewFile out;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string name = name_of(copy);
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
      out.fd = UniqueFd(fd);
      out.name = name;
      return out;
    }
    if (errno != EEXIST) break;
  }
  out.error = errno;
  return out;
}

bool UnitFile::write_unit(std::span<const uint8_t> unit) {
  if (error_ != 0 || !fd_) return false;
  size_t done = 0;
  while (done < unit.size()) {
    const ssize_t n = ::write(fd_.get(), unit.data() + done, unit.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A short write (a full disk) leaves part of a unit: the file ends where the
    // last whole one did.
    error_ = n < 0 ? errno : ENOSPC;
    if (done > 0 && ::ftruncate(fd_.get(), static_cast<off_t>(bytes_)) == 0)
      ::lseek(fd_.get(), static_cast<off_t>(bytes_), SEEK_SET);
    return false;
  }
  bytes_ += unit.size();
  return true;
}

}  // namespace quillaudio
