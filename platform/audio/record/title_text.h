#pragma once
// A title as a recording tags its files (the title itself comes from the marker, by
// title_of_marker in base/station_titles.h).

#include <string_view>

#include "platform/audio/record/id3v2_tag.h"

namespace quillaudio {

// The tag of a title: "Artist - Title" splits at the first " - ", anything else is
// the title alone.
TrackTag track_tag_of(std::string_view title, std::string_view station);

}  // namespace quillaudio
