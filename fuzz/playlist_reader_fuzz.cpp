// The player's playlist reader over the bytes of a playlist file: the loading rules
// (byte-order mark, code page, line breaks), then the reader with its title and group
// patterns and the name filter.

#include <algorithm>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/playlist_reader.h"
#include "fuzz/fuzz_check.h"

using namespace catalogue;

namespace {

bool HasInvalidChar(std::u16string_view name) {
  return std::any_of(name.begin(), name.end(), [](char16_t c) { return InSet(kInvalidNameChars, c); });
}

void CheckStation(const StationLists& lists, std::size_t i, PlaylistForm form) {
  FUZZ_CHECK(IsAddressLine(lists.urls[i]));
  FUZZ_CHECK(!lists.names[i].empty());
  if (form == PlaylistForm::Simple) return;
  // A tagged name went through the filter, unless the address stands in for it.
  FUZZ_CHECK(lists.names[i] == lists.urls[i] || !HasInvalidChar(lists.names[i]));
  FUZZ_CHECK(lists.groups[i].empty() || lists.groups[i].starts_with(u"Group Title: "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::u16string> lines = SplitPlaylistText(fuzz::Text(data, size));
  for (const std::u16string& line : lines) FUZZ_CHECK(line.find_first_of(u"\r\n") == std::u16string::npos);

  const PlaylistReadResult result = ReadPlaylist(lines);
  const StationLists& lists = result.lists;
  // The player reads straight from the bytes, without the list of decoded lines.
  const PlaylistReadResult direct = ReadPlaylistText(fuzz::Text(data, size));
  FUZZ_CHECK(direct.form == result.form);
  FUZZ_CHECK(direct.lists.names == lists.names && direct.lists.urls == lists.urls &&
             direct.lists.groups == lists.groups);
  FUZZ_CHECK(lists.names.size() == lists.urls.size());
  // The player's index of its favourites gives each entry as the reader does.
  if (const std::optional<PlaylistIndex> index = PlaylistIndex::Of(std::string(fuzz::Text(data, size)))) {
    FUZZ_CHECK(index->Form() == result.form && index->Size() == lists.urls.size());
    for (std::size_t i = 0; i < index->Size(); ++i) {
      FUZZ_CHECK(index->Name(i) == lists.names[i] && index->Address(i) == lists.urls[i]);
      FUZZ_CHECK(index->Caption(i) == (result.form == PlaylistForm::Tagged ? lists.groups[i] : std::u16string()));
    }
  }
  switch (result.form) {
    case PlaylistForm::WrongFormat:
      FUZZ_CHECK(lists.names.empty() && lists.groups.empty());
      return 0;
    case PlaylistForm::Simple:
      FUZZ_CHECK(lists.groups.empty());
      break;
    case PlaylistForm::Tagged:
      FUZZ_CHECK(lists.groups.size() == lists.names.size());
      break;
  }
  // Every address line is a station, whether or not a title came before it.
  const auto addresses =
      std::count_if(lines.begin(), lines.end(), [](const std::u16string& line) { return IsAddressLine(line); });
  FUZZ_CHECK(lists.urls.size() == static_cast<std::size_t>(addresses));
  for (std::size_t i = 0; i < lists.names.size(); ++i) CheckStation(lists, i, result.form);
  return 0;
}
