#include "catalogue/playlist_lines.h"

#include <algorithm>

#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"

namespace catalogue {
namespace {

// Cuts text into lines (ForEachLine); decode turns each piece into a line.
template <typename Char, typename Decode>
auto CutLines(std::basic_string_view<Char> text, Decode decode) {
  std::vector<decltype(decode(text))> lines;
  // Room for a line per break (twice the lines of a CR LF file, which costs only
  // address space): the list is never copied while it grows.
  lines.reserve(
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](auto c) { return c == '\r' || c == '\n'; })) +
      1);
  ForEachLine(text, [&](std::basic_string_view<Char> line) { lines.push_back(decode(line)); });
  return lines;
}

std::vector<std::u16string> CutDecodedLines(std::u16string_view text) {
  return CutLines(text, [](std::u16string_view line) { return std::u16string(line); });
}

}  // namespace

std::u16string PlaylistByteLines::Decode(std::string_view line) const {
  return utf8Mark ? codepage::DecodeUtf8(line) : codepage::DecodeAnsi(line, codePage);
}

// In UTF-8 and in Windows-1252 a line break is a byte of its own: every byte of a
// longer UTF-8 sequence is 0x80 or above, and a broken sequence ends before the first
// byte that is not. So those bytes are cut into lines first and each line is decoded
// alone, which gives the same lines as decoding the whole file without ever holding a
// UTF-16 copy of it.
std::optional<PlaylistByteLines> CutPlaylistBytes(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return std::nullopt;
  PlaylistByteLines cut;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    cut.utf8Mark = true;
  } else {
    // The code page is chosen for the file as a whole, as DecodeAnsi chooses it.
    cut.codePage = codepage::ReadingCodePage(bytes);
  }
  cut.lines = CutLines(bytes, [](std::string_view line) { return line; });
  return cut;
}

std::vector<std::u16string> SplitPlaylistText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return CutDecodedLines(codepage::DecodeUtf16LE(bytes.substr(2)));
  if (bytes.starts_with("\xFE\xFF")) return CutDecodedLines(codepage::DecodeUtf16BE(bytes.substr(2)));
  const PlaylistByteLines cut = *CutPlaylistBytes(bytes);
  std::vector<std::u16string> lines;
  lines.reserve(cut.lines.size());
  for (std::string_view line : cut.lines) lines.push_back(cut.Decode(line));
  return lines;
}

std::vector<std::u16string> LoadPlaylistLines(const std::filesystem::path& path) {
  return SplitPlaylistText(fileio::ReadWholeFile(path));
}

bool IsEntryLine(std::u16string_view line) {
  return line.starts_with(u"#EXTINF:");
}
bool IsEntryLine(std::string_view line) {
  return line.starts_with("#EXTINF:");
}

bool IsAddressLine(std::u16string_view line) {
  return line.starts_with(u"http://") || line.starts_with(u"https://");
}
bool IsAddressLine(std::string_view line) {
  return line.starts_with("http://") || line.starts_with("https://");
}

}  // namespace catalogue
