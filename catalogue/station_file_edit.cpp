/*
 * Writes station files so that content is complete before it appears under its final name. A new
 * file is staged and then linked into place, while a replacement goes through a rename. The
 * writers take their bytes as given, so StationFileBytes has to run first when the rest of an old
 * file is to survive.
 */
#include "catalogue/station_file_edit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "catalogue/name_filter.h"
#include "catalogue/station_entry.h"
#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "platform/fileio/unique_fd.h"

namespace catalogue {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Deletes the staged file unless the write handed it on.
class StagedFile {
 public:
  explicit StagedFile(const std::filesystem::path& folder) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
      // O_EXCL fails on a taken name, so each retry moves the number on by one.
      path_ = folder / (".quillon-station-" + std::to_string(::getpid()) + "-" + std::to_string(stamp + attempt));
      fileio::UniqueFd fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      // The descriptor closes here while the empty file stays, holding the name until content is
      // written through Path().
      if (fd.Get() >= 0) return;
      if (errno != EEXIST) {
        const int err = errno;
        path_.clear();
        fileio::RaiseLastOsError(err);
      }
    }
    path_.clear();
    fileio::RaiseLastOsError(EEXIST);
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::u16string StoredStationName(std::u16string_view name) {
  std::u16string stored = WithoutControls(StripInvalidChars(name, kInvalidNameChars));
  // Checked after the filters, because dropping characters can itself leave a dot name.
  if (stored == u"." || stored == u"..") return {};
  return stored;
}

std::string StationFileBytes(std::u16string_view address, std::string_view old) {
  std::string bytes;
  if (old.starts_with(kUtf8Mark)) {
    bytes = kUtf8Mark;
    old.remove_prefix(kUtf8Mark.size());
  }
  bytes += codepage::EncodeAnsi(address);
  std::size_t end = old.find_first_of(std::string_view("\n\x1a", 2));
  if (end == std::string_view::npos) return bytes + "\r\n";
  // With "abc" then CR LF, the LF is at 4 and end steps back to 3, so the CR is kept too.
  if (old[end] == '\n' && end > 0 && old[end - 1] == '\r') --end;
  bytes += old.substr(end);
  return bytes;
}

void CreateStationFile(const std::filesystem::path& file, std::string_view bytes,
                       const std::filesystem::path& stagingFolder) {
  fileio::CheckPathLength(file);
  // Leaving the function unlinks the staged name on success and failure alike; once linked, the
  // content lives on under file.
  StagedFile staged(stagingFolder);
  fileio::WriteWholeFile(staged.Path(), bytes);
  // A link, unlike a rename, never replaces a file of the same name.
  if (::link(staged.Path().c_str(), file.c_str()) != 0) fileio::RaiseLastOsError(errno);
}

void ReplaceStationFile(const std::filesystem::path& file, std::string_view bytes,
                        const std::filesystem::path& stagingFolder) {
  fileio::CheckPathLength(file);
  std::error_code ec;
  std::filesystem::path target = file;
  // Renaming onto a link would replace the link itself, so its target is resolved first.
  if (std::filesystem::is_symlink(file, ec)) target = std::filesystem::weakly_canonical(file, ec);
  if (ec) target = file;
  fileio::WriteWholeFileByRename(target, bytes, stagingFolder);
}

void RemoveStationFile(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) fileio::RaiseLastOsError(errno);
}

void RenameStationFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view bytes,
                       const std::filesystem::path& stagingFolder) {
  CreateStationFile(to, bytes, stagingFolder);
  if (::unlink(from.c_str()) == 0) return;
  // Saved first, since the unlink that takes back the new file can overwrite errno.
  const int err = errno;
  ::unlink(to.c_str());
  fileio::RaiseLastOsError(err);
}

}  // namespace catalogue
