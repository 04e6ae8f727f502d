#include "catalogue/playlist_export.h"

#include <algorithm>

#include "catalogue/playlist_document.h"
#include "platform/codepage/codepage.h"

namespace catalogue {

std::string WriteExtendedPlaylist(const std::vector<StationEntry>& stations) {
  const bool groups =
      std::any_of(stations.begin(), stations.end(), [](const StationEntry& s) { return !s.group.empty(); });
  std::u16string text = u"#EXTM3U\n";
  for (const StationEntry& station : stations) {
    const StationEntry stored = StoredPlaylistEntry(station, groups ? PlaylistForm::Tagged : PlaylistForm::Simple);
    text += u"#EXTINF:-1";
    if (groups) {
      text += u" group-title=\"";
      text += stored.group;
      text += u"\"";
    }
    text += u",";
    text += stored.name;
    text += u"\n";
    // A station file may hold an address of another kind; it goes out as it is.
    text += stored.address.empty() ? WithoutControls(station.address) : stored.address;
    text += u"\n";
  }
  return codepage::ToUtf8(text);
}

}  // namespace catalogue
