#include "platform/audio/net/response_headers.h"

#include <charconv>

#include "platform/audio/net/ascii_case.h"

namespace quillaudio {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

int parse_status_code(std::string_view line, bool* icy) {
  *icy = false;
  if (line.starts_with("ICY ")) {
    *icy = true;
  } else if (!line.starts_with("HTTP/")) {
    return 0;
  }
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  std::string_view rest = trim(line.substr(space + 1));
  int code = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
  if (ec != std::errc{} || end - rest.data() != 3) return 0;
  return code;
}

std::optional<std::string> ResponseHeaders::value(std::string_view name) const {
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (ascii_iequals(trim(line.substr(0, colon)), name)) return std::string(trim(line.substr(colon + 1)));
  }
  return std::nullopt;
}

std::string ResponseHeaders::media_type() const {
  std::string type = value("Content-Type").value_or("");
  type = type.substr(0, type.find(';'));
  std::string out;
  for (char c : type)
    if (c != ' ' && c != '\t') out.push_back(ascii_lower(c));
  return out;
}

std::string ResponseHeaders::block() const {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out.push_back('\0');
  }
  out.push_back('\0');
  return out;
}

}  // namespace quillaudio
