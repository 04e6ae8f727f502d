#include "platform/audio/base/station_titles.h"

#include <algorithm>

namespace quillaudio {

namespace {

constexpr std::string_view kIcyTitle = "StreamTitle='";
constexpr std::string_view kIcyTitleEnd = "';";

bool same_key(std::string_view key, std::string_view wanted) {
  return std::ranges::equal(key, wanted, [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

}  // namespace

std::optional<std::string_view> icy_stream_title(std::string_view metadata) {
  const size_t start = metadata.find(kIcyTitle);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view rest = metadata.substr(start + kIcyTitle.size());
  return rest.substr(0, rest.find(kIcyTitleEnd));
}

std::optional<std::string_view> comment_value(std::string_view block, std::string_view key) {
  while (!block.empty()) {
    const size_t end = std::min(block.find('\0'), block.size());
    const std::string_view line = block.substr(0, end);
    block.remove_prefix(std::min(end + 1, block.size()));
    if (line.empty()) break;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && same_key(line.substr(0, equals), key)) return line.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace quillaudio
