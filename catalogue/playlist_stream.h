#pragma once
// A playlist read line by line by the loading rules of SplitPlaylistText, for lists
// too large to hold whole: memory grows with the longest line, not with the file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fileio/unique_fd.h"

namespace catalogue {

// Owned by the thread that made it; no lock, not to be shared.
// Gives the lines SplitPlaylistText gives for the file's bytes, one at a time. A file
// without a byte-order mark is read twice: its code page is chosen for the file as a
// whole, so the first pass only checks whether all of it is UTF-8. What cannot be read
// again (a pipe) is read whole at the start.
class PlaylistLineStream {
 public:
  // Opens the file and chooses its decoding. Throws fileio::EFOpenError when it cannot
  // be opened, fileio::EInOutError when a read fails.
  explicit PlaylistLineStream(const std::filesystem::path& path, std::size_t blockBytes = 1 << 16);

  // The next line, or nullopt after the last. Throws fileio::EInOutError when a read fails.
  std::optional<std::u16string> Next();

 private:
  enum class Decoding { Ansi, Utf8Mark, Utf16LE, Utf16BE };

  // The lines of the bytes or units read so far; start_ is where the next one begins.
  template <typename Unit>
  struct Pending {
    std::basic_string<Unit> text;
    std::size_t start = 0;
    std::size_t scanned = 0;  // no break lies in [start, scanned)

    std::optional<std::basic_string_view<Unit>> TakeLine(bool atEnd);
    void Compact(std::size_t keepCapacity);
  };

  bool IsUtf16() const;
  std::size_t Read(char* buffer, std::size_t size);
  void ReadBlock();
  void TakeUnits();
  void Rewind();
  void ChooseDecoding();
  std::optional<std::string_view> NextByteLine();

  bool seekable_ = false;
  fileio::UniqueFd fd_;
  std::string whole_;  // the file, when it cannot be read again
  std::size_t wholeRead_ = 0;
  std::size_t blockBytes_;
  bool atEnd_ = false;
  Decoding decoding_ = Decoding::Ansi;
  unsigned codePage_ = 0;
  Pending<char> bytes_;
  Pending<char16_t> units_;  // UTF-16 files
  std::string oddByte_;      // a UTF-16 byte whose partner is still to come
};

}  // namespace catalogue
