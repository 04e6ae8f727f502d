#pragma once
// The player's playlist reader, as a plain function over the lines of a playlist.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The three parallel station lists, paired by entry.
struct StationLists {
  std::vector<std::u16string> names;   // items of the station list box
  std::vector<std::u16string> urls;    // stream addresses, whole address lines
  std::vector<std::u16string> groups;  // "Group Title: <group>", or empty; tagged form only
};

enum class PlaylistForm { WrongFormat, Tagged, Simple };

struct PlaylistReadResult {
  PlaylistForm form = PlaylistForm::WrongFormat;
  StationLists lists;  // empty for WrongFormat
};

// First line "#EXTM3U" (optionally followed by blanks and attributes) or else
// WrongFormat. Any line beginning "#EXTINF:-1," makes the whole file simple form.
// An entry is an "#EXTINF:" line and the first address line after it; a name that
// comes out empty is replaced by the address.
PlaylistReadResult ReadPlaylist(const std::vector<std::u16string>& lines);

// ReadPlaylist over the lines of a playlist file's bytes, as SplitPlaylistText cuts them.
PlaylistReadResult ReadPlaylistText(std::string_view bytes);

// The form ReadPlaylistText would find, without reading the stations.
PlaylistForm ReadPlaylistForm(std::string_view bytes);

// Reads the file whole and applies ReadPlaylistText. Throws fileio::EFOpenError when
// the file cannot be opened.
PlaylistReadResult ReadPlaylistFile(const std::filesystem::path& path);

}  // namespace catalogue
