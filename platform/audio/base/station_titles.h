#pragma once
// Where a station's tags carry its title: the StreamTitle of an ICY metadata block and
// the comments of an Ogg link. Bytes as sent, not decoded; the player and the
// recordings each read them with their own rules for text.

#include <optional>
#include <string_view>

namespace quillaudio {

// The StreamTitle='...'; of a metadata block; nothing when it names none.
std::optional<std::string_view> icy_stream_title(std::string_view metadata);

// The value of the first "key=value" line of a block of zero-separated lines (one
// line is a block too), the key matched without regard to ASCII case; the block ends
// at its end or at an empty line.
std::optional<std::string_view> comment_value(std::string_view block, std::string_view key);

}  // namespace quillaudio
