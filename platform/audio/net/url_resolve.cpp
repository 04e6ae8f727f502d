/*
 * Builds absolute http(s) addresses by string work alone. resolve_url() refuses control
 * characters, then takes the first case that fits: a reference with its own scheme, one starting
 * with "//", an empty one, or a path or query to merge with the base. Whatever the case builds
 * goes through checked(), so is_http_url() has the last word on the result.
 */
#include "platform/audio/net/url_resolve.h"

#include <cctype>
#include <vector>

#include "platform/audio/base/ascii_text.h"

namespace quillaudio {
namespace {

// Length of a "scheme:" prefix, 0 when reference has none.
size_t scheme_length(std::string_view ref) {
  if (ref.empty() || !std::isalpha(static_cast<unsigned char>(ref[0]))) return 0;
  for (size_t i = 1; i < ref.size(); ++i) {
    const char c = ref[i];
    if (c == ':') return i;
    // A '/' or '?' ahead of the colon ends the search, so "a/b:c" counts as a relative path.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

// "scheme://authority" of an absolute http(s) address.
std::string_view origin(std::string_view url) {
  const size_t start = url.find("://") + 3;
  const size_t end = url.find_first_of("/?#", start);
  return url.substr(0, end == std::string_view::npos ? url.size() : end);
}

std::string remove_dot_segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t pos = 1;  // path starts with '/'
  bool trailing_slash = false;
  // The <= admits one last empty segment after a final slash, so "/a/" keeps its slash.
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view seg = path.substr(pos, end - pos);
    trailing_slash = false;
    if (seg == "..") {
      // A ".." with nothing left to remove is dropped, so a path cannot climb above the root:
      // "/../x" gives "/x", and "/a/b/.." gives "/a/".
      if (!out.empty()) out.pop_back();
      trailing_slash = true;
    } else if (seg == ".") {
      trailing_slash = true;
    } else {
      out.push_back(seg);
    }
    pos = end + 1;
  }
  std::string result;
  for (const auto& seg : out) {
    result += '/';
    result += seg;
  }
  if (trailing_slash || result.empty()) result += '/';
  return result;
}

std::optional<std::string> checked(std::string url) {
  if (!is_http_url(url)) return std::nullopt;
  return url;
}

}  // namespace

bool is_http_url(std::string_view url) {
  const std::string head = ascii_lower(url.substr(0, 8));
  size_t host;
  if (head.rfind("http://", 0) == 0)
    host = 7;
  else if (head.rfind("https://", 0) == 0)
    host = 8;
  else
    return false;
  return url.size() > host && url[host] != '/' && url[host] != '?' && url[host] != '#';
}

std::optional<std::string> resolve_url(std::string_view base, std::string_view reference) {
  for (char c : reference)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  if (scheme_length(reference) > 0) return checked(std::string(reference));
  if (!is_http_url(base)) return std::nullopt;
  const std::string_view base_origin = origin(base);
  if (reference.rfind("//", 0) == 0) {
    return checked(std::string(base.substr(0, base.find("://") + 1)) + std::string(reference));
  }
  std::string_view base_rest = base.substr(base_origin.size());
  const size_t fragment = base_rest.find('#');
  // The fragment goes first, because a '?' behind a '#' does not start a query.
  if (fragment != std::string_view::npos) base_rest = base_rest.substr(0, fragment);
  const size_t query = base_rest.find('?');
  std::string_view base_path = base_rest.substr(0, query);
  if (base_path.empty()) base_path = "/";
  // An empty reference keeps the base's query but not its fragment.
  if (reference.empty()) return checked(std::string(base_origin) + std::string(base_rest));

  // Split the reference's path from its query and fragment, which are kept as sent.
  const size_t ref_tail = reference.find_first_of("?#");
  const std::string_view ref_path = reference.substr(0, ref_tail);
  const std::string_view ref_suffix = ref_tail == std::string_view::npos ? "" : reference.substr(ref_tail);
  std::string path;
  if (ref_path.empty()) {
    path = std::string(base_path);
  } else if (ref_path[0] == '/') {
    path = std::string(ref_path);
  } else {
    // Everything after the base's last slash is replaced: "/live/list.m3u" with "a.ts" gives
    // "/live/a.ts". base_path begins with '/', as remove_dot_segments() needs.
    path = std::string(base_path.substr(0, base_path.rfind('/') + 1)) + std::string(ref_path);
  }
  return checked(std::string(base_origin) + remove_dot_segments(path) + std::string(ref_suffix));
}

}  // namespace quillaudio
