/*
 * Turns errno values into exceptions that carry a table code and its message. RaiseLastOsError
 * maps errno first, RaiseInOutError takes a table code directly, and both throw EInOutError.
 * EFOpenError bypasses the table and keeps the raw errno with the system's wording. FullPath
 * serves both that error and the length check.
 */
#include "platform/fileio/inout_error.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/codepage/codepage.h"

namespace fileio {
namespace {

std::string GenericMessage(int code) {
  std::string message = "I/O error ";
  message += std::to_string(code);
  return message;
}

}  // namespace

std::string InOutMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kInvalidFilename:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    case kReadBeyondEnd:
      return "Read beyond end of file";
    case kDiskFull:
      return "Disk full";
    case kInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return GenericMessage(code);
  }
}

int InOutCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kAccessDenied;
    case ENOSPC:
      return kDiskFull;
    default:
      return err;
  }
}

EInOutError::EInOutError(int code) : std::runtime_error(InOutMessage(code)), code_(code) {}

EInOutError::EInOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

// Steps of ".." are removed from the text alone, so a symbolic link before one is not followed. If
// no absolute form can be made, path comes back unchanged.
std::filesystem::path FullPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal();
}

namespace {

std::string OpenErrorMessage(const std::filesystem::path& fullPath, int err) {
  return "Cannot open file \"" + FullPath(fullPath).string() + "\". " + std::strerror(err);
}

}  // namespace

EFOpenError::EFOpenError(const std::filesystem::path& fullPath, int err)
    : std::runtime_error(OpenErrorMessage(fullPath, err)), fullPath_(FullPath(fullPath)), err_(err) {}

void RaiseInOutError(int code) {
  throw EInOutError(code);
}

void RaiseLastOsError(int err) {
  const int code = InOutCodeFromErrno(err);
  // An unchanged code means the map has no entry, except for ENOENT, which is 2 on both sides.
  // Without this, EINTR (4) would read "Too many open files"; ErrorCode() still returns 4.
  if (code == err && err != kFileNotFound) throw EInOutError(code, GenericMessage(err));
  throw EInOutError(code);
}

void CheckPathLength(const std::filesystem::path& path) {
  // Counts UTF-16 units, not bytes: a character above U+FFFF counts twice, and exactly 259 units
  // pass.
  if (codepage::DecodeAnsi(FullPath(path).native()).size() > kMaxPathChars) {
    RaiseInOutError(kInvalidFilename);
  }
}

}  // namespace fileio
