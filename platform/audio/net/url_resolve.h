#pragma once
// Resolving a playlist's entries against the playlist's own address. Only http://
// and https:// results are ever returned: a playlist must not lead the engine to
// local files or other schemes.

#include <optional>
#include <string>
#include <string_view>

namespace quillaudio {

// True for an address starting with "http://" or "https://" (scheme in any case)
// followed by a host.
bool is_http_url(std::string_view url);

// The absolute address of reference, read relative to base (RFC 3986: absolute,
// "//host/...", "/path", "?query", "relative/path" with "." and ".." segments).
// Nothing when the result is not http(s) or the reference holds control characters.
std::optional<std::string> resolve_url(std::string_view base, std::string_view reference);

}  // namespace quillaudio
