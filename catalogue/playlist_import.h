#pragma once
// Reading playlists that others send: M3U (plain or extended), PLS, XSPF and ASX, as
// the bytes of a file or of a download. Lenient: what cannot be read is passed over.

#include <string_view>
#include <vector>

#include "catalogue/station_entry.h"

namespace catalogue {

// The entries of the playlist in their order, each with its address as written (the
// caller decides what it can store), its title (empty when it has none) and, from
// extended M3U, its group-title or #EXTGRP. The format is found from the content,
// whatever the file's name: "[playlist]" is PLS, an <asx> element ASX, a <playlist>
// element XSPF, anything else M3U.
// An HLS playlist (M3U with #EXT-X- tags) lists the pieces of one stream, not
// stations: it gives no entries, and its own address is the station.
std::vector<StationEntry> ReadImportedPlaylist(std::string_view bytes);

// Whether the bytes are an HLS playlist.
bool IsStreamPlaylist(std::string_view bytes);

}  // namespace catalogue
