#include "catalogue/station_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/codepage/codepage.h"
#include "platform/fileio/inout_error.h"
#include "platform/fileio/unique_fd.h"

namespace catalogue {
namespace {

using fileio::UniqueFd;

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// Folders, and links to folders, are no stations: Play could not open them.
bool IsFolderEntry(DIR* dir, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(::dirfd(dir), entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// The bytes of the first line: up to the first LF, or byte 26, or the end.
std::string ReadFirstLineBytes(int fd) {
  std::string line;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      fileio::RaiseLastOsError(errno);
    }
    if (n == 0) return line;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n' || c == '\x1a') return line;
      if (c != '\r') line.push_back(c);
    }
  }
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

bool IsStationFolder(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::u16string> ScanStationNames(const std::filesystem::path& folder) {
  std::vector<std::u16string> names;
  UniqueDir dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (IsFolderEntry(dir.get(), *entry)) continue;
    names.push_back(codepage::DecodeAnsi(entry->d_name));
  }
  return names;
}

std::u16string ReadStationUrl(const std::filesystem::path& file) {
  fileio::CheckPathLength(file);
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) fileio::RaiseLastOsError(errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) fileio::RaiseLastOsError(errno);
  if (S_ISDIR(st.st_mode)) fileio::RaiseLastOsError(EISDIR);

  std::string line = ReadFirstLineBytes(fd.Get());
  if (fd.Close() != 0) fileio::RaiseLastOsError(errno);
  // Editors save station files with a byte-order mark; it is not part of the address.
  if (line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
  return codepage::DecodeAnsi(line);
}

std::filesystem::path StationFilePath(const std::filesystem::path& folder, std::u16string_view name) {
  std::filesystem::path path = folder / codepage::EncodeAnsi(name);
  // A name listed from a file name that was not UTF-8 was decoded as Windows-1252;
  // its file is found again under those single bytes.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
  const std::string legacy = codepage::EncodeAnsi(name, codepage::kWindows1252);
  if (codepage::DecodeAnsi(legacy, codepage::kWindows1252) != name) return path;
  std::filesystem::path legacyPath = folder / legacy;
  if (std::filesystem::exists(std::filesystem::symlink_status(legacyPath, ec))) return legacyPath;
  return path;
}

}  // namespace catalogue
