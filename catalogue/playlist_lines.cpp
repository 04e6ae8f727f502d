#include "catalogue/playlist_lines.h"

#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"

namespace catalogue {
namespace {

std::u16string DecodePlaylistText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return codepage::DecodeUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return codepage::DecodeUtf16LE(bytes.substr(2));
  if (bytes.starts_with("\xFE\xFF")) return codepage::DecodeUtf16BE(bytes.substr(2));
  return codepage::DecodeAnsi(bytes);
}

}  // namespace

std::vector<std::u16string> SplitPlaylistText(std::string_view bytes) {
  const std::u16string text = DecodePlaylistText(bytes);
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text, start, i - start);
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
  return lines;
}

std::vector<std::u16string> LoadPlaylistLines(const std::filesystem::path& path) {
  return SplitPlaylistText(fileio::ReadWholeFile(path));
}

bool IsEntryLine(std::u16string_view line) { return line.starts_with(u"#EXTINF:"); }

bool IsAddressLine(std::u16string_view line) {
  return line.starts_with(u"http://") || line.starts_with(u"https://");
}

}  // namespace catalogue
