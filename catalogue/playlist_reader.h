#pragma once
// The player's playlist reader, as a plain function over the lines of a playlist.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/playlist_lines.h"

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

// A playlist kept as its bytes and where each station's lines lie in them: a station's
// name, address and group caption are decoded when asked for, exactly as
// ReadPlaylistText decodes them, so a list of a million stations costs little more
// than its file, and opening it costs a look at each line, not its decoding.
class PlaylistIndex {
 public:
  // nullopt for a playlist that carries a UTF-16 mark (decoded whole, it has no byte
  // lines to point into) or holds a line of 4 GiB or more. The bytes move into the
  // index it returns; without one they are left as they were.
  static std::optional<PlaylistIndex> Of(std::string&& bytes);

  PlaylistForm Form() const { return form_; }
  // The stations: none for WrongFormat.
  std::size_t Size() const { return stations_.size(); }
  // Entry i of ReadPlaylistText's lists.
  std::u16string Name(std::size_t i) const;
  std::u16string Address(std::size_t i) const;
  // Empty for the simple form, as its lists hold no groups.
  std::u16string Caption(std::size_t i) const;
  // The bytes of the lines station i is read from: what decoding it costs.
  std::size_t LineBytes(std::size_t i) const;
  std::string_view Bytes() const { return bytes_; }

 private:
  static constexpr std::uint32_t kNoEntryLine = UINT32_MAX;
  // An address line and the "#EXTINF:" line that named it (entrySize kNoEntryLine:
  // none did), as offsets into bytes_.
  struct Lines {
    std::uint64_t entryOffset;
    std::uint64_t addressOffset;
    std::uint32_t entrySize;
    std::uint32_t addressSize;
  };
  std::u16string DecodeLine(std::uint64_t offset, std::uint32_t size) const;

  std::string bytes_;
  PlaylistByteLines decoding_;  // its code page or UTF-8 mark; no lines kept
  PlaylistForm form_ = PlaylistForm::WrongFormat;
  std::vector<Lines> stations_;
};

// Reads the file whole and applies ReadPlaylistText. Throws fileio::EFOpenError when
// the file cannot be opened.
PlaylistReadResult ReadPlaylistFile(const std::filesystem::path& path);

}  // namespace catalogue
