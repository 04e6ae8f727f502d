/*
 * Converts station text between the forms given, listed and stored, with functions that share no
 * state and answer empty and unusable input alike with an empty string.
 */
#include "catalogue/station_entry.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr std::u16string_view kGroupCaption = u"Group Title: ";

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The prefix must be lower case already, since only text is folded.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char16_t p, char16_t c) { return p == Lower(c); });
}

}  // namespace

std::u16string GroupCaption(std::u16string_view group) {
  if (group.empty()) return {};
  std::u16string caption(kGroupCaption);
  caption += group;
  return caption;
}

// Text without the caption's words passes through unchanged.
std::u16string GroupOfCaption(std::u16string_view caption) {
  if (caption.starts_with(kGroupCaption)) caption.remove_prefix(kGroupCaption.size());
  return std::u16string(caption);
}

std::u16string StoredAddress(std::u16string_view address) {
  while (!address.empty() && IsBlank(address.front())) address.remove_prefix(1);
  while (!address.empty() && IsBlank(address.back())) address.remove_suffix(1);
  // CR and LF are not blanks, so one at either end survives the trimming and refuses the address
  // here.
  if (std::any_of(address.begin(), address.end(), [](char16_t c) { return c < 0x20; })) return {};
  for (std::u16string_view scheme : {std::u16string_view(u"http://"), std::u16string_view(u"https://")}) {
    // An address of nothing but its scheme names no station.
    if (!StartsWithNoCase(address, scheme) || address.size() == scheme.size()) continue;
    std::u16string stored(scheme);
    // Only the scheme is folded; the rest keeps its case, which can matter in a path.
    stored += address.substr(scheme.size());
    return stored;
  }
  return {};
}

std::u16string WithoutControls(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c >= 0x20) out.push_back(c);
  }
  return out;
}

}  // namespace catalogue
