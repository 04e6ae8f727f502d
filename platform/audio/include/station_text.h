#pragma once
// What a station sends as text, read by one set of rules for the player's labels and
// for a recording's file names and tags: bytes in, UTF-8 out.

#include <optional>
#include <string>
#include <string_view>

namespace quillaudio {

// A station's text in UTF-8: as it is when it is valid UTF-8, else read as
// Windows-1252 (many stations still send Latin-1).
std::string station_text(std::string_view bytes);

// The title of an ICY metadata block: the bytes between "StreamTitle='" and the next
// "';" after it (to the end of the block when there is none), read as station_text
// reads them; nothing when the block has no such marker.
std::optional<std::string> title_of_icy_block(std::string_view metadata);

// The title of an Ogg link's comments (zero-separated "key=value" lines, ended by the
// block's end or an empty line): "artist - title" (keys matched whole, in any case,
// each value read by itself), the title alone when there is no artist, empty when
// there is neither.
std::string title_of_ogg_comments(std::string_view comments);

// The title of an HLS segment's EXTINF text: what follows its first comma, or the
// whole text when it has none; nothing for an empty text.
std::optional<std::string> title_of_extinf(std::string_view extinf);

}  // namespace quillaudio
