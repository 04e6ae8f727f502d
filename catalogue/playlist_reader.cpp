#include "catalogue/playlist_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/title_pattern.h"
#include "platform/fileio/file_access.h"

namespace catalogue {
namespace {

constexpr std::string_view kHeader = "#EXTM3U";
constexpr std::string_view kSimpleEntry = "#EXTINF:-1,";
constexpr std::u16string_view kGroupCaption = u"Group Title: ";

// The reader takes decoded lines and undecoded byte lines alike. Every marker it looks
// for is ASCII, which each decoding keeps as it is and which no other byte decodes to,
// so a byte line begins with a marker exactly when its decoded line does.
bool StartsWith(std::u16string_view line, std::string_view ascii) {
  return line.size() >= ascii.size() &&
         std::equal(ascii.begin(), ascii.end(), line.begin(), [](char a, char16_t c) { return c == a; });
}
bool StartsWith(std::string_view line, std::string_view ascii) { return line.starts_with(ascii); }

// "#EXTM3U" alone, or followed by a blank and the playlist's attributes.
template <typename Line>
bool IsHeaderLine(const Line& line) {
  if (!StartsWith(line, kHeader)) return false;
  if (line.size() == kHeader.size()) return true;
  const auto next = line[kHeader.size()];
  return next == ' ' || next == '\t';
}

// The "#EXTINF:" line seen last, waiting for its address line.
struct PendingEntry {
  std::u16string name;
  std::u16string caption;
};

PendingEntry ReadEntryLine(std::u16string_view line, PlaylistForm form) {
  PendingEntry entry;
  if (form == PlaylistForm::Simple) {
    if (StartsWith(line, kSimpleEntry)) entry.name = line.substr(kSimpleEntry.size());
    return entry;
  }
  if (auto title = MatchTitle(line)) entry.name = StripInvalidChars(*title, InvalidNameChars);
  if (auto group = MatchGroup(line)) {
    entry.caption.reserve(kGroupCaption.size() + group->size());
    entry.caption.append(kGroupCaption).append(*group);
  }
  return entry;
}

template <typename Line>
PlaylistForm FormOfLines(const std::vector<Line>& lines) {
  if (lines.empty() || !IsHeaderLine(lines.front())) return PlaylistForm::WrongFormat;
  const bool simple =
      std::any_of(lines.begin(), lines.end(), [](const Line& l) { return StartsWith(l, kSimpleEntry); });
  return simple ? PlaylistForm::Simple : PlaylistForm::Tagged;
}

// decode gives the text of a line: only entry and address lines are decoded.
template <typename Line, typename Decode>
PlaylistReadResult ReadLines(const std::vector<Line>& lines, Decode decode) {
  PlaylistReadResult result;
  result.form = FormOfLines(lines);
  if (result.form == PlaylistForm::WrongFormat) return result;
  const bool simple = result.form == PlaylistForm::Simple;
  StationLists& lists = result.lists;
  // Every address line is a station: the lists are made their final size at once,
  // which spares a large playlist the copies of growing them.
  const auto stations = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return IsAddressLine(l); }));
  lists.names.reserve(stations);
  lists.urls.reserve(stations);
  if (!simple) lists.groups.reserve(stations);

  PendingEntry pending;
  for (const Line& line : lines) {
    if (IsEntryLine(line)) {
      // An entry whose address never came is replaced by the next one.
      pending = ReadEntryLine(decode(line), result.form);
      continue;
    }
    if (!IsAddressLine(line)) continue;
    std::u16string url = decode(line);
    lists.names.push_back(pending.name.empty() ? url : std::move(pending.name));
    lists.urls.push_back(std::move(url));
    if (!simple) lists.groups.push_back(std::move(pending.caption));
    pending = PendingEntry{};
  }
  return result;
}

}  // namespace

PlaylistReadResult ReadPlaylist(const std::vector<std::u16string>& lines) {
  return ReadLines(lines, [](const std::u16string& line) -> const std::u16string& { return line; });
}

// The lines stay in the file's bytes: a large playlist is never held as a list of
// decoded lines beside its stations.
PlaylistReadResult ReadPlaylistText(std::string_view bytes) {
  const std::optional<PlaylistByteLines> cut = CutPlaylistBytes(bytes);
  if (!cut) return ReadPlaylist(SplitPlaylistText(bytes));
  return ReadLines(cut->lines, [&cut](std::string_view line) { return cut->Decode(line); });
}

PlaylistForm ReadPlaylistForm(std::string_view bytes) {
  const std::optional<PlaylistByteLines> cut = CutPlaylistBytes(bytes);
  return cut ? FormOfLines(cut->lines) : FormOfLines(SplitPlaylistText(bytes));
}

PlaylistReadResult ReadPlaylistFile(const std::filesystem::path& path) {
  return ReadPlaylistText(fileio::ReadWholeFile(path));
}

}  // namespace catalogue
