/*
 * Drops from a text the UTF-16 units marked in a bit table, which is built from a list of
 * character codes.
 */
#include "catalogue/name_filter.h"

#include <initializer_list>

namespace catalogue {
namespace {

constexpr CharSet MakeSet(std::initializer_list<unsigned> codes) {
  CharSet set{};
  // '#' is 35, so it sets bit 3 of byte 4; codes must stay below 256.
  for (unsigned c : codes) set[c / 8] = static_cast<std::uint8_t>(set[c / 8] | (1u << (c % 8)));
  return set;
}

}  // namespace

const CharSet kInvalidNameChars =
    MakeSet({'#', '%', '&', '*', '/', ':', '<', '>', '?', '\\', '{', '|', '}', '~', 0x93});

bool InSet(const CharSet& set, char16_t c) {
  return c <= 255 && (set[c / 8] >> (c % 8)) & 1u;
}

std::u16string StripInvalidChars(std::u16string_view text, CharSet set) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (!InSet(set, c)) out.push_back(c);
  }
  return out;
}

}  // namespace catalogue
