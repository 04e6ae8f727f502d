#include "catalogue/playlist_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace catalogue {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
constexpr char16_t kReplacement = 0xFFFD;

// The first CR or LF in text at or after from, or the text's size.
std::size_t FindBreak(std::u16string_view text, std::size_t from) {
  const auto found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                  [](char16_t c) { return c == u'\r' || c == u'\n'; });
  return static_cast<std::size_t>(found - text.begin());
}

// Bytes are searched a word at a time: first for the LF, then for a CR before it.
std::size_t FindBreak(std::string_view text, std::size_t from) {
  const char* const start = text.data() + from;
  const void* lf = std::memchr(start, '\n', text.size() - from);
  const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
  const void* cr = std::memchr(start, '\r', lfAt - from);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : lfAt;
}

}  // namespace

// The same cut as the whole-file rule: CR LF, LF and lone CR end a line; a CR that
// ends what has been read so far waits for the next block, which may bring its LF.
template <typename Unit>
std::optional<std::basic_string_view<Unit>> PlaylistLineStream::Pending<Unit>::TakeLine(bool atEnd) {
  const std::basic_string_view<Unit> all(text);
  const std::size_t at = FindBreak(all, scanned);
  if (at == all.size() || (all[at] == Unit('\r') && at + 1 == all.size() && !atEnd)) {
    scanned = at;
    if (!atEnd || start == all.size()) return std::nullopt;
    const auto line = all.substr(start);
    start = scanned = all.size();
    return line;
  }
  const auto line = all.substr(start, at - start);
  start = scanned = at + ((all[at] == Unit('\r') && at + 1 < all.size() && all[at + 1] == Unit('\n')) ? 2 : 1);
  return line;
}

// Drops the lines handed out; a buffer grown for a long line goes back to its size.
template <typename Unit>
void PlaylistLineStream::Pending<Unit>::Compact(std::size_t keepCapacity) {
  text.erase(0, start);
  scanned -= start;
  start = 0;
  // Never while a long line is still coming in: each block would copy it again.
  if (text.capacity() > keepCapacity && text.size() <= keepCapacity / 2) text.shrink_to_fit();
}

PlaylistLineStream::PlaylistLineStream(const std::filesystem::path& path, std::size_t blockBytes)
    : fd_(fileio::OpenForReading(path, seekable_)), blockBytes_(std::max<std::size_t>(blockBytes, 4)) {
  if (!seekable_) {
    char buffer[1 << 16];
    while (const std::size_t n = fileio::ReadSome(fd_.Get(), buffer, sizeof buffer)) whole_.append(buffer, n);
  }
  ChooseDecoding();
}

std::size_t PlaylistLineStream::Read(char* buffer, std::size_t size) {
  if (seekable_) return fileio::ReadSome(fd_.Get(), buffer, size);
  const std::size_t n = std::min(size, whole_.size() - wholeRead_);
  std::copy_n(whole_.data() + wholeRead_, n, buffer);
  wholeRead_ += n;
  return n;
}

void PlaylistLineStream::Rewind() {
  if (!seekable_) {
    wholeRead_ = 0;
  } else if (::lseek(fd_.Get(), 0, SEEK_SET) < 0) {
    fileio::RaiseLastOsError(errno);
  }
  bytes_ = {};
  atEnd_ = false;
}

bool PlaylistLineStream::IsUtf16() const {
  return decoding_ == Decoding::Utf16LE || decoding_ == Decoding::Utf16BE;
}

// Appends one block to the pending bytes, or to the pending units of a UTF-16 file.
void PlaylistLineStream::ReadBlock() {
  std::string& into = IsUtf16() ? oddByte_ : bytes_.text;
  const std::size_t had = into.size();
  into.resize(had + blockBytes_);
  const std::size_t n = Read(into.data() + had, blockBytes_);
  into.resize(had + n);
  atEnd_ = n == 0;
  if (IsUtf16()) TakeUnits();
}

// Turns the pairs of bytes read into UTF-16 units; at the end, a trailing odd byte is
// half a character, shown as the whole-file decoding shows it.
void PlaylistLineStream::TakeUnits() {
  const bool bigEndian = decoding_ == Decoding::Utf16BE;
  std::size_t i = 0;
  for (; i + 1 < oddByte_.size(); i += 2) {
    const auto a = static_cast<unsigned char>(oddByte_[i]);
    const auto b = static_cast<unsigned char>(oddByte_[i + 1]);
    units_.text.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  oddByte_.erase(0, i);
  if (atEnd_ && !oddByte_.empty()) {
    units_.text.push_back(kReplacement);
    oddByte_.clear();
  }
}

std::optional<std::string_view> PlaylistLineStream::NextByteLine() {
  for (;;) {
    if (auto line = bytes_.TakeLine(atEnd_)) return line;
    if (atEnd_) return std::nullopt;
    bytes_.Compact(4 * blockBytes_);
    ReadBlock();
  }
}

void PlaylistLineStream::ChooseDecoding() {
  while (bytes_.text.size() < kUtf8Mark.size() && !atEnd_) ReadBlock();
  const std::string_view start(bytes_.text);
  if (start.starts_with(kUtf16LEMark) || start.starts_with(kUtf16BEMark)) {
    decoding_ = start.starts_with(kUtf16LEMark) ? Decoding::Utf16LE : Decoding::Utf16BE;
    oddByte_ = start.substr(kUtf16LEMark.size());
    bytes_ = {};
    TakeUnits();
    return;
  }
  if (start.starts_with(kUtf8Mark)) {
    decoding_ = Decoding::Utf8Mark;
    bytes_.start = bytes_.scanned = kUtf8Mark.size();
    return;
  }
  codePage_ = codepage::AnsiCodePage();
  // The whole file decides, as codepage::ReadingCodePage decides for it held whole:
  // each line break is a byte of its own in either reading.
  while (const auto line = NextByteLine()) {
    const unsigned reading = codepage::ReadingCodePage(*line, codePage_);
    if (reading != codePage_) {
      codePage_ = reading;
      break;
    }
  }
  Rewind();
}

std::optional<std::u16string> PlaylistLineStream::Next() {
  if (IsUtf16()) {
    for (;;) {
      if (auto line = units_.TakeLine(atEnd_)) return std::u16string(*line);
      if (atEnd_) return std::nullopt;
      units_.Compact(4 * blockBytes_);
      ReadBlock();
    }
  }
  const auto line = NextByteLine();
  if (!line) return std::nullopt;
  std::u16string text =
      decoding_ == Decoding::Utf8Mark ? codepage::DecodeUtf8(*line) : codepage::DecodeAnsi(*line, codePage_);
  // What a long line needed is given back now, not only at the next read.
  if (bytes_.start > 4 * blockBytes_) bytes_.Compact(4 * blockBytes_);
  return text;
}

}  // namespace catalogue
