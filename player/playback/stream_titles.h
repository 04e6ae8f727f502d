#pragma once
// The titles now playing, from the tags a stream has: the metadata block of
// Shoutcast-type streams, the comments of Ogg streams, or the EXTINF text of the HLS
// segment being heard. Each tag's title is read by the audio library's rules
// (platform/audio/include/station_text.h), which recordings follow too.

#include <string>
#include <vector>

namespace playback {

// The titles to show, in order, for the tags a stream has (null = no such tag):
// metadata without the marker gives none at all; metadata with it gives its title
// and then the HLS one; Ogg comments, only looked at without metadata, give one
// title and nothing else; otherwise the HLS title alone.
std::vector<std::u16string> TitlesFromTags(const char* metadata, const char* oggComments, const char* hlsExtinf);

}  // namespace playback
