#include "catalogue/playlist_export.h"

#include <algorithm>

#include "catalogue/name_filter.h"
#include "platform/codepage/codepage.h"

namespace catalogue {
namespace {

std::u16string Without(std::u16string text, char16_t c) {
  std::erase(text, c);
  return text;
}

}  // namespace

std::string WriteExtendedPlaylist(const std::vector<StationEntry>& stations) {
  const bool groups = std::any_of(stations.begin(), stations.end(), [](const StationEntry& s) { return !s.group.empty(); });
  std::u16string text = u"#EXTM3U\n";
  for (const StationEntry& station : stations) {
    const std::u16string name = WithoutControls(station.name);
    text += u"#EXTINF:-1";
    if (groups) {
      text += u" group-title=\"";
      text += Without(WithoutControls(station.group), u'"');
      text += u"\",";
      text += Without(StripInvalidChars(name, InvalidNameChars), u'"');
    } else {
      text += u",";
      text += name;
    }
    text += u"\n";
    text += WithoutControls(station.address);
    text += u"\n";
  }
  return codepage::ToUtf8(text);
}

}  // namespace catalogue
