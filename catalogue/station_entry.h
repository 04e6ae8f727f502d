#pragma once
// One station as an editor or an imported playlist gives it, before it is stored.

#include <string>

namespace catalogue {

struct StationEntry {
  std::u16string name;
  std::u16string address;
  // The group title alone, without the caption's words; empty for none.
  std::u16string group;

  bool operator==(const StationEntry&) const = default;
};

// The caption the playlist reader lists for a group title: "Group Title: <group>",
// or empty for none.
std::u16string GroupCaption(std::u16string_view group);

// The group title of a caption the reader listed.
std::u16string GroupOfCaption(std::u16string_view caption);

// The address as it is stored: blanks around it dropped and the scheme written in
// lower case, or empty when it is no address the list can hold (one that does not
// begin with http:// or https://, or that spans lines).
std::u16string StoredAddress(std::u16string_view address);

// The text without C0 control characters, which would break a line of a playlist or
// make a file name no one can type.
std::u16string WithoutControls(std::u16string_view text);

}  // namespace catalogue
