#pragma once
// Where a station's tags carry its title: the StreamTitle of an ICY metadata block and
// the comments of an Ogg link, as bytes; and a marker's title, read by the rules of
// station_text.h.

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/base/marker.h"

namespace quillaudio {

// The StreamTitle='...'; of a metadata block, as sent; nothing when it names none.
std::optional<std::string_view> icy_stream_title(std::string_view metadata);

// The value of the first "key=value" line of a block of zero-separated lines (one
// line is a block too), the key matched without regard to ASCII case; the block ends
// at its end or at an empty line.
std::optional<std::string_view> comment_value(std::string_view block, std::string_view key);

// The title a marker's payload carries, in UTF-8 (title_of_icy_block,
// title_of_ogg_comments, title_of_extinf); nothing when it names none.
std::optional<std::string> title_of_marker(MarkerKind kind, std::string_view payload);

}  // namespace quillaudio
