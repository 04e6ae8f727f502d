// Import of playlists that others send (M3U, PLS, XSPF, ASX) and the test for an HLS
// playlist: every entry has an address, names and addresses come trimmed, an HLS
// playlist lists no stations, and the same bytes always read the same.

#include <string_view>

#include "catalogue/playlist_import.h"
#include "fuzz/fuzz_check.h"

using namespace catalogue;

namespace {

bool Trimmed(std::u16string_view text) {
  const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF; };
  return text.empty() || (!space(text.front()) && !space(text.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  const std::vector<StationEntry> entries = ReadImportedPlaylist(bytes);
  FUZZ_CHECK(ReadImportedPlaylist(bytes) == entries);
  if (IsStreamPlaylist(bytes)) FUZZ_CHECK(entries.empty());
  for (const StationEntry& entry : entries) {
    FUZZ_CHECK(!entry.address.empty());
    FUZZ_CHECK(Trimmed(entry.address) && Trimmed(entry.name));
    // What the list stores of it is an address or nothing, on one line.
    const std::u16string stored = StoredAddress(entry.address);
    FUZZ_CHECK(stored.find_first_of(u"\r\n") == std::u16string::npos);
    FUZZ_CHECK(stored.empty() || stored.starts_with(u"http://") || stored.starts_with(u"https://"));
  }
  return 0;
}
