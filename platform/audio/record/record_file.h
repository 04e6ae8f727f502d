#pragma once
// The files of a recording: a folder made when missing, each file new (never one
// that is there already, never through a symbolic link), written in whole units
// (frames or pages) so that a file is valid up to its end whatever stops the writing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace quillaudio {

// An open file descriptor, closed once.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// The folder of a recording, opened once (made with its parents when missing) and
// writable; an empty descriptor and errno set otherwise.
UniqueFd open_record_folder(const std::string& path);

// A file made anew in folder: name_of(1), else name_of(2) and on while a name is taken.
struct NewFile {
  UniqueFd fd;
  std::string name;  // as made; empty when none could be
  int error = 0;     // errno of the failure
};
NewFile create_new_file(int folder, const std::function<std::string(int copy)>& name_of);

// Writes whole units into a file. A unit that cannot be written whole is taken back
// (the file is cut to the end of the unit before it) and the file takes nothing more.
class UnitFile {
 public:
  UnitFile() = default;
  explicit UnitFile(UniqueFd fd) : fd_(std::move(fd)) {}
  // False when the unit was not written (then error() says why).
  bool write_unit(std::span<const uint8_t> unit);
  uint64_t bytes() const { return bytes_; }
  int error() const { return error_; }  // errno of the failed write, 0 while none failed
  bool is_open() const { return static_cast<bool>(fd_); }

 private:
  UniqueFd fd_;
  uint64_t bytes_ = 0;
  int error_ = 0;
};

}  // namespace quillaudio
