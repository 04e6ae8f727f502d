#pragma once
// The title a stream's marker carries, as a recording names and tags its files.

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/base/marker.h"
#include "platform/audio/record/id3v2_tag.h"

namespace quillaudio {

// The title in a marker's payload, in UTF-8 (a text that is not valid UTF-8 is read
// as Windows-1252): an ICY block's StreamTitle, an Ogg link's ARTIST and TITLE
// comments ("Artist - Title"), an HLS segment's EXTINF text after the comma. Nothing
// when the marker names no title (an ICY block without StreamTitle).
std::optional<std::string> title_of_marker(MarkerKind kind, std::string_view payload);

// The tag of a title: "Artist - Title" splits at the first " - ", anything else is
// the title alone.
TrackTag track_tag_of(std::string_view title, std::string_view station);

}  // namespace quillaudio
