#pragma once
// Writing stations as an extended M3U playlist that Quillon, Quillsplit and other
// players read back.

#include <string>
#include <utility>
#include <vector>

#include "catalogue/station_entry.h"

namespace catalogue {

// A station to write, with the attributes its "#EXTINF:" line keeps (name, value).
struct ExportedStation {
  StationEntry entry;
  std::vector<std::pair<std::u16string, std::u16string>> attributes = {};
};

// "#EXTM3U", then per station its "#EXTINF:-1" line and its address, UTF-8 without a
// byte-order mark, LF line ends. When any station has a group or an attribute, every
// station carries a group-title (an empty one for none), after its attributes, since
// "#EXTINF:-1," alone would make the file the simple form, which has no room for
// either; without them every entry is "#EXTINF:-1,<name>". Names are
// written as the playlist reader lists them again: a double quote, which would end the
// title, and line breaks are dropped; the name filter is applied where the tagged
// form's reader would apply it.
std::string WriteExtendedPlaylist(const std::vector<ExportedStation>& stations);

}  // namespace catalogue
