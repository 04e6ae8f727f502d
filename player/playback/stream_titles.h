#pragma once
// The title now playing, from the tags a stream has: the metadata block of
// Shoutcast-type streams, the comments of Ogg streams, or the EXTINF text of the HLS
// segment being heard. Titles are decoded here, where they enter the player: UTF-8
// when valid, else Windows-1252.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playback {

// The bytes between "StreamTitle='" and the next "';" after it (to the end of the
// block when there is none); nothing when the block has no such marker.
std::optional<std::string> TitleFromMetadata(std::string_view metadata);

// "artist - title" from the comment lines (keys matched whole, in any case, each
// value decoded by itself), or the title alone when there is no artist; empty when
// there is neither.
std::u16string TitleFromOggComments(const std::vector<std::string_view>& comments);

// The bytes after the first comma of an EXTINF text, or all of it without a comma;
// nothing for an empty text.
std::optional<std::string> TitleFromHlsExtinf(std::string_view extinf);

// The titles to show, in order, for the tags a stream has (null = no such tag):
// metadata without the marker gives none at all; metadata with it gives its title
// and then the HLS one; Ogg comments, only looked at without metadata, give one
// title and nothing else; otherwise the HLS title alone.
std::vector<std::u16string> TitlesFromTags(const char* metadata, const char* oggComments, const char* hlsExtinf);

}  // namespace playback
