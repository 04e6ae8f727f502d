#include "catalogue/playlist_export.h"

#include <algorithm>

#include "catalogue/playlist_document.h"
#include "platform/codepage/codepage.h"

namespace catalogue {

namespace {

// An attribute's value ends at a double quote, and its line at a line break.
std::u16string AttributeValue(std::u16string_view value) {
  std::u16string text = WithoutControls(value);
  std::erase(text, u'"');
  return text;
}

}  // namespace

std::string WriteExtendedPlaylist(const std::vector<ExportedStation>& stations) {
  const bool tagged = std::any_of(stations.begin(), stations.end(), [](const ExportedStation& s) {
    return !s.entry.group.empty() || !s.attributes.empty();
  });
  std::u16string text = u"#EXTM3U\n";
  for (const auto& [station, attributes] : stations) {
    const StationEntry stored = StoredPlaylistEntry(station, tagged ? PlaylistForm::Tagged : PlaylistForm::Simple);
    text += u"#EXTINF:-1";
    for (const auto& [name, value] : attributes) text += u" " + name + u"=\"" + AttributeValue(value) + u"\"";
    if (tagged) {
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
