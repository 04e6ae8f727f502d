// The two patterns that read an "#EXTINF:" line, as the player and Quillsplit use
// them, on every line of a playlist file (a UTF-16 byte-order mark lets the input
// reach any code unit).

#include <optional>

#include "catalogue/playlist_lines.h"
#include "catalogue/title_pattern.h"
#include "fuzz/fuzz_check.h"

using namespace catalogue;

namespace {

constexpr std::u16string_view kEntry = u"#EXTINF:";

// Without quotes in the line the title is plain to see: after the first comma behind
// an "#EXTINF:" that has something between the two and something after the comma.
std::optional<std::u16string> TitleOfUnquotedLine(std::u16string_view line) {
  for (std::size_t at = line.find(kEntry); at != std::u16string_view::npos; at = line.find(kEntry, at + 1)) {
    const std::size_t comma = line.find(u',', at + kEntry.size());
    if (comma == std::u16string_view::npos) return std::nullopt;
    if (comma > at + kEntry.size() && comma + 1 < line.size()) return std::u16string(line.substr(comma + 1));
  }
  return std::nullopt;
}

// The title follows a comma and runs to a quote or to the end of the line.
bool StandsAfterAComma(std::u16string_view line, std::u16string_view title) {
  const std::u16string needle = u"," + std::u16string(title);
  for (std::size_t at = line.find(needle); at != std::u16string_view::npos; at = line.find(needle, at + 1)) {
    const std::size_t end = at + needle.size();
    if (end == line.size() || line[end] == u'"') return true;
  }
  return false;
}

void CheckLine(std::u16string_view line) {
  const std::optional<std::u16string> title = MatchTitle(line);
  if (title) {
    FUZZ_CHECK(!title->empty());
    FUZZ_CHECK(title->find(u'"') == std::u16string::npos);
    FUZZ_CHECK(line.find(kEntry) != std::u16string_view::npos);
    FUZZ_CHECK(StandsAfterAComma(line, *title));
  }
  if (line.find(u'"') == std::u16string_view::npos) FUZZ_CHECK(title == TitleOfUnquotedLine(line));

  if (const std::optional<std::u16string> group = MatchGroup(line)) {
    FUZZ_CHECK(!group->empty());
    FUZZ_CHECK(line.find(u"group-title=\"" + *group + u"\"") != std::u16string_view::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::u16string& line : SplitPlaylistText(fuzz::Text(data, size))) CheckLine(line);
  return 0;
}
