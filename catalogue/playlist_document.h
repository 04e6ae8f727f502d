#pragma once
// An extended M3U playlist as a file to edit: its stations can be added, changed,
// removed and moved while every line that belongs to no changed station keeps its
// bytes (comments, unknown "#" lines, attributes, line ends, the header, the
// encoding).
//
// A station is what the playlist reader makes of one address line: that line, the
// "#EXTINF:" line that came last before it (when one came after the previous
// station), and the lines between the two (options such as #EXTVLCOPT). Lines before
// a station's block that belong to none stay where they stand when stations around
// them move or go.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/playlist_reader.h"
#include "catalogue/station_entry.h"

namespace catalogue {

// The entry as a playlist of that form stores it: the name as the reader would list it
// (the name filter applied in the tagged form; no line breaks; a double quote, which
// would end the title, dropped), the group dropped in the simple form, which holds
// none, the address as StoredAddress gives it (empty when it is none).
StationEntry StoredPlaylistEntry(const StationEntry& entry, PlaylistForm form);

class PlaylistDocument {
 public:
  // nullopt when the bytes are no playlist the reader accepts (PlaylistForm::WrongFormat).
  static std::optional<PlaylistDocument> Parse(std::string_view bytes);

  // The form the file is read in: new and changed entries are written in it.
  PlaylistForm Form() const { return form_; }
  std::size_t StationCount() const { return stations_.size(); }

  // StoredPlaylistEntry in this playlist's form.
  StationEntry Stored(const StationEntry& entry) const { return StoredPlaylistEntry(entry, form_); }

  // The lines of station i as they stand in the file, line ends included: what
  // Insert takes back to restore it byte for byte.
  std::string StationBytes(std::size_t i) const;

  // attributes: written before group-title in the tagged form, each as
  // name="value" (a value holds no double quote); the simple form has no room for them.
  void Append(const StationEntry& entry, const std::vector<std::pair<std::u16string, std::u16string>>& attributes = {});
  // The value of an attribute of station i's "#EXTINF:" line (before its title);
  // empty when it has none.
  std::u16string Attribute(std::size_t i, std::u16string_view name) const;
  // Station i becomes entry. Its "#EXTINF:" line is written anew only when the name or
  // the group changes (keeping its other attributes), its address line only when the
  // address does; old is what the station read as.
  void Replace(std::size_t i, const StationEntry& old, const StationEntry& entry);
  void Remove(std::size_t i);
  // Puts back bytes that StationBytes gave, as station i.
  void Insert(std::size_t i, std::string bytes);
  // Station from ends up at index to; the lines that belong to no station stay.
  void Move(std::size_t from, std::size_t to);

  // Where station i stands among the runs of lines of the file, and the bytes of a
  // station put back exactly there: the undo of a removal in a file that has not
  // changed since, which restores it byte for byte.
  std::size_t BlockIndex(std::size_t i) const;
  void InsertAtBlock(std::size_t block, std::string bytes);

  // The whole file.
  std::string Bytes() const;
  // The whole file re-encoded as UTF-8 with a byte-order mark, the same text in every
  // line: for a text the file's own encoding cannot hold.
  std::string BytesAsUtf8() const;

 private:
  enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

  // A run of lines, line ends included, as bytes of the file's encoding.
  struct Block {
    std::string bytes;
    bool station = false;
    bool utf8 = false;  // in UTF-8 whatever the file's encoding (see needsUtf8_)
  };

  std::u16string Decode(std::string_view bytes) const;
  // Text in the file's encoding; nullopt when the encoding cannot hold it.
  std::optional<std::string> Encode(std::u16string_view text) const;
  std::u16string EntryLine(std::u16string_view oldLine, const StationEntry& entry) const;
  std::u16string Text(const Block& block) const;
  void SetText(Block& block, std::u16string_view text);
  void EndLastLine();
  void Reindex();
  std::string Join(bool asUtf8) const;

  PlaylistForm form_ = PlaylistForm::Tagged;
  Encoding encoding_ = Encoding::Utf8;
  std::string mark_;        // the byte-order mark the file begins with, or empty
  std::u16string lineEnd_;  // the break of the file's first line, for new lines
  std::vector<Block> blocks_;
  std::vector<std::size_t> stations_;  // index in blocks_ of each station, in order
  // Set when a text was written that the file's encoding cannot hold: Bytes() then
  // gives what BytesAsUtf8() gives.
  bool needsUtf8_ = false;
};

}  // namespace catalogue
