#pragma once
// The station-name filter: characters that may not stand in a station's name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalogue {

// 256 bits, one per character code 0..255: bit (c mod 8) of byte (c div 8).
using CharSet = std::array<std::uint8_t, 32>;

// # % & * / : < > ? \ { | } ~ and U+0093.
extern const CharSet kInvalidNameChars;

bool InSet(const CharSet& set, char16_t c);

// The text without every UTF-16 unit of value 255 or less whose bit is set.
std::u16string StripInvalidChars(std::u16string_view text, CharSet set);

}  // namespace catalogue
