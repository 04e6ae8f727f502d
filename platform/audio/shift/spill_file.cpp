#include "platform/audio/shift/spill_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quillaudio {

namespace {

std::string folder_or_temp(const std::string& folder) {
  if (!folder.empty()) return folder;
  const char* temp = std::getenv("TMPDIR");
  return temp && *temp ? temp : "/tmp";
}

// A file whose name is gone before anything is written to it, where O_TMPFILE is not
// supported (some network and overlay file systems).
int named_then_unlinked(const std::string& folder) {
  std::string pattern = folder + "/quillaudio-shift-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  unlink(name.data());
  return fd;
}

// Repeats a pread or pwrite until all size bytes are done; false on an error or at the
// end of the file.
template <typename Byte, typename Call>
bool whole(Byte* bytes, size_t size, uint64_t offset, Call call) {
  while (size > 0) {
    const ssize_t n = call(bytes, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<SpillFile> SpillFile::open(const std::string& folder) {
  const std::string where = folder_or_temp(folder);
  std::error_code ignored;
  std::filesystem::create_directories(where, ignored);
  int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) fd = named_then_unlinked(where);
  if (fd < 0) return nullptr;
  return std::make_unique<SpillFile>(fd);
}

SpillFile::~SpillFile() {
  ::close(fd_);
}

bool SpillFile::write_at(uint64_t offset, const uint8_t* bytes, size_t size) {
  return whole(bytes, size, offset, [this](const uint8_t* p, size_t n, off_t at) { return pwrite(fd_, p, n, at); });
}

bool SpillFile::read_at(uint64_t offset, uint8_t* out, size_t size) const {
  return whole(out, size, offset, [this](uint8_t* p, size_t n, off_t at) { return pread(fd_, p, n, at); });
}

uint64_t SpillFile::size_on_disk() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace quillaudio
