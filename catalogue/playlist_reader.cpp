#include "catalogue/playlist_reader.h"

#include <algorithm>
#include <string_view>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/title_pattern.h"

namespace catalogue {
namespace {

constexpr std::u16string_view kHeader = u"#EXTM3U";
constexpr std::u16string_view kSimpleEntry = u"#EXTINF:-1,";
constexpr std::u16string_view kGroupCaption = u"Group Title: ";

// "#EXTM3U" alone, or followed by a blank and the playlist's attributes.
bool IsHeaderLine(std::u16string_view line) {
  if (!line.starts_with(kHeader)) return false;
  if (line.size() == kHeader.size()) return true;
  const char16_t next = line[kHeader.size()];
  return next == u' ' || next == u'\t';
}

// The "#EXTINF:" line seen last, waiting for its address line.
struct PendingEntry {
  std::u16string name;
  std::u16string caption;
};

PendingEntry ReadEntryLine(std::u16string_view line, PlaylistForm form) {
  PendingEntry entry;
  if (form == PlaylistForm::Simple) {
    if (line.starts_with(kSimpleEntry)) entry.name = line.substr(kSimpleEntry.size());
    return entry;
  }
  if (auto title = MatchTitle(line)) entry.name = StripInvalidChars(*title, InvalidNameChars);
  if (auto group = MatchGroup(line)) {
    entry.caption.reserve(kGroupCaption.size() + group->size());
    entry.caption.append(kGroupCaption).append(*group);
  }
  return entry;
}

}  // namespace

PlaylistReadResult ReadPlaylist(const std::vector<std::u16string>& lines) {
  PlaylistReadResult result;
  if (lines.empty() || !IsHeaderLine(lines.front())) return result;

  const bool simple = std::any_of(lines.begin(), lines.end(),
                                  [](const std::u16string& l) { return l.starts_with(kSimpleEntry); });
  result.form = simple ? PlaylistForm::Simple : PlaylistForm::Tagged;
  StationLists& lists = result.lists;
  // Every address line is a station: the lists are made their final size at once,
  // which spares a large playlist the copies of growing them.
  const auto stations = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), IsAddressLine));
  lists.names.reserve(stations);
  lists.urls.reserve(stations);
  if (!simple) lists.groups.reserve(stations);

  PendingEntry pending;
  for (const std::u16string& line : lines) {
    if (IsEntryLine(line)) {
      // An entry whose address never came is replaced by the next one.
      pending = ReadEntryLine(line, result.form);
      continue;
    }
    if (!IsAddressLine(line)) continue;
    lists.names.push_back(pending.name.empty() ? line : std::move(pending.name));
    lists.urls.push_back(line);
    if (!simple) lists.groups.push_back(std::move(pending.caption));
    pending = PendingEntry{};
  }
  return result;
}

}  // namespace catalogue
