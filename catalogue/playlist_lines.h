#pragma once
// The loading rules of a playlist file, shared by the player and the splitter.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Where the next CR and LF of bytes lie, found a block at a time (memchr), each byte
// searched once however the breaks mix.
class LineBreaks {
 public:
  explicit LineBreaks(std::string_view bytes) : bytes_(bytes), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}

  // The first break at or after from (npos: none). from never goes back.
  std::size_t Next(std::size_t from) {
    if (cr_ != std::string_view::npos && cr_ < from) cr_ = Find('\r', from);
    if (lf_ != std::string_view::npos && lf_ < from) lf_ = Find('\n', from);
    return std::min(cr_, lf_);
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    if (from >= bytes_.size()) return std::string_view::npos;
    const void* found = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data()) : std::string_view::npos;
  }

  std::string_view bytes_;
  std::size_t cr_;
  std::size_t lf_;
};

// Calls line(piece) for each line of text, cut at CR LF, LF and lone CR, in order. A
// break at the very end adds no empty last line.
template <typename Char, typename OnLine>
void ForEachLine(std::basic_string_view<Char> text, OnLine line) {
  std::size_t start = 0;
  std::size_t i = 0;
  if constexpr (sizeof(Char) == 1) {
    LineBreaks breaks(text);
    while ((i = breaks.Next(start)) != std::string_view::npos) {
      line(text.substr(start, i - start));
      start = i + ((text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1);
    }
  } else {
    while (i < text.size()) {
      const Char c = text[i];
      if (c != '\r' && c != '\n') {
        ++i;
        continue;
      }
      line(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    }
  }
  if (start < text.size()) line(text.substr(start));
}

// Decodes by byte-order mark (EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE; the mark
// is skipped) or else with the ANSI code page, then cuts lines at CR LF, LF and lone
// CR. A break at the very end adds no empty last line.
std::vector<std::u16string> SplitPlaylistText(std::string_view bytes);

// The lines of a playlist that is read byte by byte (no UTF-16 mark), kept as pieces
// of its bytes and decoded one at a time: line i of SplitPlaylistText is
// Decode(lines[i]). The pieces point into the bytes, which must outlive them.
struct PlaylistByteLines {
  std::vector<std::string_view> lines;
  bool utf8Mark = false;  // decoded as UTF-8 with U+FFFD for broken pieces, else in codePage
  unsigned codePage = 0;

  std::u16string Decode(std::string_view line) const;
};

// The byte lines of a playlist, or nullopt when it carries a UTF-16 mark and has to be
// decoded whole.
std::optional<PlaylistByteLines> CutPlaylistBytes(std::string_view bytes);

// Reads the file whole and applies SplitPlaylistText. Throws fileio::EFOpenError when
// the file cannot be opened.
std::vector<std::u16string> LoadPlaylistLines(const std::filesystem::path& path);

// An entry line: begins with "#EXTINF:" (case-sensitive). The markers are ASCII,
// which every decoding keeps as it is, so a byte line of CutPlaylistBytes is one
// exactly when its decoded line is.
bool IsEntryLine(std::u16string_view line);
bool IsEntryLine(std::string_view line);

// An address line: begins with "http://" or "https://" (case-sensitive).
bool IsAddressLine(std::u16string_view line);
bool IsAddressLine(std::string_view line);

}  // namespace catalogue
