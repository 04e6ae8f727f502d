#pragma once
// Input/output errors as both programs report them: a numeric code and the message
// that follows from it, plus the "file cannot be opened" error of playlist reading.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fileio {

// Full paths of station files are limited to this many UTF-16 characters.
inline constexpr std::size_t kMaxPathChars = 259;

// Codes of the error table.
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;

// "File not found", "Invalid filename", ... or "I/O error N".
std::string InOutMessage(int code);

// Maps an errno value onto the code of the error table with the same meaning;
// any other errno is returned as it is.
int InOutCodeFromErrno(int err);

// EInOutError: an input/output error with its code; what() is the message.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code);
  // For a system error whose number is not in the table's sense: EIO is 5 on Linux,
  // yet it is no "File access denied".
  EInOutError(int code, const std::string& message);
  int ErrorCode() const noexcept { return code_; }

 private:
  int code_;
};

// EFOpenError: a file that could not be opened for reading as a whole, with the
// message `Cannot open file "<full path>". <system message>`.
class EFOpenError : public std::runtime_error {
 public:
  EFOpenError(const std::filesystem::path& fullPath, int err);
  // What the message is made of, for a caller that words it in another language.
  const std::filesystem::path& FullFilePath() const noexcept { return fullPath_; }
  int SystemError() const noexcept { return err_; }

 private:
  std::filesystem::path fullPath_;
  int err_;
};

[[noreturn]] void RaiseInOutError(int code);
// Maps errno, then raises; an errno the map does not know reads "I/O error N".
[[noreturn]] void RaiseLastOsError(int err);

// The full path as the user would write it: absolute, without "." and ".." steps.
std::filesystem::path FullPath(const std::filesystem::path& path);

// Raises EInOutError(3) when the absolute form of path is longer than kMaxPathChars
// UTF-16 characters.
void CheckPathLength(const std::filesystem::path& path);

}  // namespace fileio
