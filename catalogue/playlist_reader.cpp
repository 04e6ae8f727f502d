#include "catalogue/playlist_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/title_pattern.h"
#include "platform/codepage/codepage.h"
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
bool StartsWith(std::string_view line, std::string_view ascii) {
  return line.starts_with(ascii);
}

// "#EXTM3U" alone, or followed by a blank and the playlist's attributes.
template <typename Line>
bool IsHeaderLine(const Line& line) {
  if (!StartsWith(line, kHeader)) return false;
  if (line.size() == kHeader.size()) return true;
  const auto next = line[kHeader.size()];
  return next == ' ' || next == '\t';
}

// What an "#EXTINF:" line gives its station: a name (empty: the address stands in for
// it) and, in the tagged form, a group caption.
std::u16string EntryName(std::u16string_view line, PlaylistForm form) {
  if (form == PlaylistForm::Simple) {
    return StartsWith(line, kSimpleEntry) ? std::u16string(line.substr(kSimpleEntry.size())) : std::u16string();
  }
  if (auto title = MatchTitle(line)) return StripInvalidChars(*title, kInvalidNameChars);
  return {};
}

std::u16string EntryCaption(std::u16string_view line, PlaylistForm form) {
  std::u16string caption;
  if (form == PlaylistForm::Simple) return caption;
  if (auto group = MatchGroup(line)) {
    caption.reserve(kGroupCaption.size() + group->size());
    caption.append(kGroupCaption).append(*group);
  }
  return caption;
}

template <typename Line>
PlaylistForm FormOfLines(const std::vector<Line>& lines) {
  if (lines.empty() || !IsHeaderLine(lines.front())) return PlaylistForm::WrongFormat;
  const bool simple =
      std::any_of(lines.begin(), lines.end(), [](const Line& l) { return StartsWith(l, kSimpleEntry); });
  return simple ? PlaylistForm::Simple : PlaylistForm::Tagged;
}

// Calls station(entry, address) for each address line that walk gives, with the
// "#EXTINF:" line that came last before it (none: nullptr). An entry whose address
// never came is replaced by the next one.
template <typename Char, typename Walk, typename OnStation>
void ScanStations(Walk walk, OnStation station) {
  using Line = std::basic_string_view<Char>;
  Line entry;
  bool named = false;
  walk([&](Line line) {
    if (IsEntryLine(line)) {
      entry = line;
      named = true;
      return;
    }
    if (!IsAddressLine(line)) return;
    station(named ? &entry : nullptr, line);
    named = false;
  });
}

// decode gives the text of a line: only entry and address lines are decoded.
template <typename Char, typename Line, typename Decode>
PlaylistReadResult ReadLines(const std::vector<Line>& lines, Decode decode) {
  PlaylistReadResult result;
  result.form = FormOfLines(lines);
  if (result.form == PlaylistForm::WrongFormat) return result;
  const bool simple = result.form == PlaylistForm::Simple;
  StationLists& lists = result.lists;
  // Every address line is a station: the lists are made their final size at once,
  // which spares a large playlist the copies of growing them.
  const auto stations = static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const Line& l) { return IsAddressLine(l); }));
  lists.names.reserve(stations);
  lists.urls.reserve(stations);
  if (!simple) lists.groups.reserve(stations);

  using View = std::basic_string_view<Char>;
  const auto walk = [&lines](auto line) {
    for (const Line& l : lines) line(View(l));
  };
  ScanStations<Char>(walk, [&](const View* entry, View address) {
    std::u16string url(decode(address));
    std::u16string name;
    if (entry) {
      const std::u16string text(decode(*entry));
      name = EntryName(text, result.form);
      if (!simple) lists.groups.push_back(EntryCaption(text, result.form));
    } else if (!simple) {
      lists.groups.emplace_back();
    }
    lists.names.push_back(name.empty() ? url : std::move(name));
    lists.urls.push_back(std::move(url));
  });
  return result;
}

}  // namespace

PlaylistReadResult ReadPlaylist(const std::vector<std::u16string>& lines) {
  return ReadLines<char16_t>(lines, [](std::u16string_view line) { return line; });
}

// The lines stay in the file's bytes: a large playlist is never held as a list of
// decoded lines beside its stations.
PlaylistReadResult ReadPlaylistText(std::string_view bytes) {
  const std::optional<PlaylistByteLines> cut = CutPlaylistBytes(bytes);
  if (!cut) return ReadPlaylist(SplitPlaylistText(bytes));
  return ReadLines<char>(cut->lines, [&cut](std::string_view line) { return cut->Decode(line); });
}

PlaylistForm ReadPlaylistForm(std::string_view bytes) {
  const std::optional<PlaylistByteLines> cut = CutPlaylistBytes(bytes);
  return cut ? FormOfLines(cut->lines) : FormOfLines(SplitPlaylistText(bytes));
}

std::optional<PlaylistIndex> PlaylistIndex::Of(std::string&& bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return std::nullopt;
  PlaylistIndex index;
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    index.decoding_.utf8Mark = true;
  } else {
    index.decoding_.codePage = codepage::ReadingCodePage(text);
  }
  // One look at each line: the form as FormOfLines finds it, and the stations.
  bool first = true;
  bool header = false;
  bool simple = false;
  bool tooLong = false;
  // Room for a station per line break: what is never filled is never touched.
  index.stations_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  // Offsets from the start, which stay right when the bytes move into the index.
  const char* const start = bytes.data();
  const auto walk = [&](auto station) {
    ForEachLine(text, [&](std::string_view line) {
      if (first) header = IsHeaderLine(line);
      first = false;
      simple = simple || StartsWith(line, kSimpleEntry);
      tooLong = tooLong || line.size() >= kNoEntryLine;
      station(line);
    });
  };
  ScanStations<char>(walk, [&](const std::string_view* entry, std::string_view address) {
    Lines lines{0, static_cast<std::uint64_t>(address.data() - start), kNoEntryLine,
                static_cast<std::uint32_t>(address.size())};
    if (entry) {
      lines.entryOffset = static_cast<std::uint64_t>(entry->data() - start);
      lines.entrySize = static_cast<std::uint32_t>(entry->size());
    }
    index.stations_.push_back(lines);
  });
  if (tooLong) return std::nullopt;
  if (header) {
    index.form_ = simple ? PlaylistForm::Simple : PlaylistForm::Tagged;
  } else {
    index.stations_ = {};
  }
  index.bytes_ = std::move(bytes);
  return index;
}

std::u16string PlaylistIndex::DecodeLine(std::uint64_t offset, std::uint32_t size) const {
  return decoding_.Decode(std::string_view(bytes_).substr(offset, size));
}

std::u16string PlaylistIndex::Address(std::size_t i) const {
  const Lines& lines = stations_.at(i);
  return DecodeLine(lines.addressOffset, lines.addressSize);
}

std::u16string PlaylistIndex::Name(std::size_t i) const {
  const Lines& lines = stations_.at(i);
  std::u16string name;
  if (lines.entrySize != kNoEntryLine) name = EntryName(DecodeLine(lines.entryOffset, lines.entrySize), form_);
  return name.empty() ? Address(i) : name;
}

std::size_t PlaylistIndex::LineBytes(std::size_t i) const {
  const Lines& lines = stations_.at(i);
  return lines.addressSize + (lines.entrySize == kNoEntryLine ? 0 : lines.entrySize);
}

std::u16string PlaylistIndex::Caption(std::size_t i) const {
  const Lines& lines = stations_.at(i);
  if (lines.entrySize == kNoEntryLine) return {};
  return EntryCaption(DecodeLine(lines.entryOffset, lines.entrySize), form_);
}

PlaylistReadResult ReadPlaylistFile(const std::filesystem::path& path) {
  return ReadPlaylistText(fileio::ReadWholeFile(path));
}

}  // namespace catalogue
