#pragma once
// The two patterns that read an "#EXTINF:" line.

#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// The title of an "#EXTINF:" line, unfiltered: the text after the first comma that
// stands outside a double-quoted attribute value (the first comma of the line when
// quotes do not pair up), up to the next double quote or the end of the line. Needs
// at least one character between "#EXTINF:" and that comma and at least one after it;
// nullopt when the line does not match.
std::optional<std::u16string> MatchTitle(std::u16string_view line);
// The same title as a piece of line itself.
std::optional<std::u16string_view> FindTitle(std::u16string_view line);

// The value of the first group-title="..." attribute whose value is not empty.
std::optional<std::u16string> MatchGroup(std::u16string_view line);

}  // namespace catalogue
