/*
 * Recognises PLS and M3U answers that merely point at streams, and extracts the addresses they
 * list. Detection takes its evidence in order: the body can rule a link list out, then the content
 * type decides, then a PLS heading, and last the address's extension. The resulting kind selects
 * the parser in playlist_link_entries, which resolves each reference against the base address and
 * drops those that fail.
 */
#include "platform/audio/include/playlist_link.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/audio/base/ascii_text.h"
#include "platform/audio/net/hls_playlist.h"
#include "platform/audio/net/url_resolve.h"

namespace quillaudio {
namespace {

// Lower-case extension of the address's path ("pls", "m3u"), "" when none.
std::string url_extension(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t path_start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  if (path_start == std::string_view::npos) return "";
  std::string_view path = url.substr(path_start);
  path = path.substr(0, path.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, so "/v1.2/live" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return ascii_lower(path.substr(dot + 1));
}

PlaylistLinkKind kind_from_type(const std::string& type) {
  if (type == "audio/x-scpls" || type == "application/pls+xml" || type == "audio/scpls") return PlaylistLinkKind::Pls;
  if (type == "audio/x-mpegurl" || type == "audio/mpegurl" || type == "application/x-mpegurl" ||
      type == "application/vnd.apple.mpegurl")
    return PlaylistLinkKind::M3u;
  return PlaylistLinkKind::None;
}

bool looks_like_pls(std::string_view body) {
  return ascii_lower(trim(strip_utf8_bom(body)).substr(0, 10)) == "[playlist]";
}

}  // namespace

PlaylistLinkKind detect_playlist_link(std::string_view content_type, std::string_view url,
                                      std::string_view body_start) {
  // An empty answer lists nothing, whatever its address ends with.
  if (body_start.empty() || body_start.find('\0') != std::string_view::npos) return PlaylistLinkKind::None;
  // HLS playlists share the M3U types and extensions, so they must be ruled out before either is
  // looked at.
  if (looks_like_hls(body_start)) return PlaylistLinkKind::None;
  const std::string type = ascii_lower(trim(content_type.substr(0, content_type.find(';'))));
  PlaylistLinkKind kind = kind_from_type(type);
  // Read as M3U, a PLS body would have its heading and "File1=" lines taken for references.
  if (kind == PlaylistLinkKind::M3u && looks_like_pls(body_start)) kind = PlaylistLinkKind::Pls;
  if (kind != PlaylistLinkKind::None) return kind;
  // A station that answers with audio is audio, whatever its address ends with.
  if (type.rfind("audio/", 0) == 0 || type.rfind("video/", 0) == 0 || type == "application/ogg") return kind;
  if (looks_like_pls(body_start)) return PlaylistLinkKind::Pls;
  const std::string ext = url_extension(url);
  if (ext == "pls") return PlaylistLinkKind::Pls;
  if (ext == "m3u" || ext == "m3u8") return PlaylistLinkKind::M3u;
  return PlaylistLinkKind::None;
}

std::vector<std::string> playlist_link_entries(PlaylistLinkKind kind, std::string_view text, std::string_view base_url,
                                               size_t max_entries) {
  std::vector<std::string> out;
  text = strip_utf8_bom(text.substr(0, kMaxPlaylistLinkBytes));
  auto add = [&](std::string_view ref) {
    // Only resolved references count towards max_entries.
    if (out.size() >= max_entries || ref.empty()) return;
    if (auto url = resolve_url(base_url, ref)) out.push_back(*url);
  };
  if (kind == PlaylistLinkKind::Pls) {
    // FileN lines by number; a count that disagrees with NumberOfEntries is common.
    std::map<long, std::string> files;
    for_each_line(text, std::string_view::npos, [&](std::string_view line) {
      const size_t eq = line.find('=');
      // The shortest key, "File1", puts the equals sign at index 5.
      if (eq == std::string_view::npos || eq < 5) return;
      const std::string key = ascii_lower(trim(line.substr(0, eq)));
      // Twelve characters leave at most eight digits after "file", so std::stol below cannot
      // overflow.
      if (key.rfind("file", 0) != 0 || key.size() > 12) return;
      const std::string number = key.substr(4);
      if (number.empty() || !std::all_of(number.begin(), number.end(), ascii_digit)) return;
      // The map sorts by value, putting File2 before File10; emplace keeps the first line when a
      // number is repeated.
      files.emplace(std::stol(number), std::string(trim(line.substr(eq + 1))));
    });
    for (const auto& [n, ref] : files) add(ref);
  } else if (kind == PlaylistLinkKind::M3u) {
    for_each_line(text, std::string_view::npos, [&](std::string_view line) {
      // Lines starting with '#' are comments or directives such as #EXTINF.
      if (!line.empty() && line[0] != '#') add(line);
    });
  }
  return out;
}

}  // namespace quillaudio
