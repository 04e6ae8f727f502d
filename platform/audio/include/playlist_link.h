#pragma once
// Station links that are playlists: a PLS or M3U file (not HLS) that names the
// stream addresses to try, in order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillaudio {

enum class PlaylistLinkKind { None, Pls, M3u };

// What an answer is, from its Content-Type (parameters ignored), the address asked
// for (the extension of its path) and the first bytes of its body. An audio content
// type wins over the extension; an M3U that carries HLS tags is None (HLS is read
// elsewhere); a body with zero bytes is no playlist.
PlaylistLinkKind detect_playlist_link(std::string_view content_type, std::string_view url, std::string_view body_start);

// The stream addresses of a playlist in order, resolved against base_url; entries
// that are not http(s) are skipped; at most max_entries.
// PLS: File1..FileN in number order (whatever NumberOfEntries says); M3U: every line
// that is not a comment. A UTF-8 byte-order mark and CR LF line ends are accepted.
std::vector<std::string> playlist_link_entries(PlaylistLinkKind kind, std::string_view text, std::string_view base_url,
                                               size_t max_entries = 64);

// Largest playlist link body read.
inline constexpr size_t kMaxPlaylistLinkBytes = 256u << 10;

}  // namespace quillaudio
