#pragma once
// The names of a recording's files. A station's name and its titles come from outside:
// nothing in them may change where a file goes or what kind of file it is.

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace quillaudio {

// The longest file name the system takes, in bytes.
inline constexpr size_t kMaxFileNameBytes = 255;

// text as a part of a file name: its station_text without control characters, without
// '/' and '\' (a '-' stands in), without a run of dots (one dot stays) and without
// leading dots or spaces, runs of white space made one space, trailing dots and spaces
// gone. May be empty.
std::string file_name_part(std::string_view text);

// text cut to whole UTF-8 characters within max_bytes.
std::string cut_utf8(std::string_view text, size_t max_bytes);

struct RecordingName {
  std::string name;   // the station, as given
  std::string title;  // empty: no title part
  std::tm local_time{};
  std::string extension;  // ".mp3", ".aac", ".ogg", ".opus"
};

// "<name> <YYYY-MM-DD HH.MM.SS>[ - <title>][ (copy)]<extension>", within
// kMaxFileNameBytes; copy 1 adds nothing, 2 and on add " (2)" and on. The name and the
// title are cut (the longer first) so that the whole fits.
std::string recording_file_name(const RecordingName& parts, int copy = 1);

}  // namespace quillaudio
