#include "platform/audio/record/title_text.h"

#include <algorithm>

#include "platform/audio/record/file_name.h"

namespace quillaudio {

namespace {

constexpr std::string_view kIcyTitle = "StreamTitle='";
constexpr std::string_view kIcyTitleEnd = "';";
constexpr std::string_view kArtistSeparator = " - ";

bool same_key(std::string_view key, std::string_view wanted) {
  return std::ranges::equal(key, wanted, [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The value of the first "key=value" line of a zero-separated comment block.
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

}  // namespace

std::optional<std::string> title_of_marker(MarkerKind kind, std::string_view payload) {
  switch (kind) {
    case MarkerKind::Meta: {
      const size_t start = payload.find(kIcyTitle);
      if (start == std::string_view::npos) return std::nullopt;
      const std::string_view rest = payload.substr(start + kIcyTitle.size());
      return utf8_of_station_text(rest.substr(0, rest.find(kIcyTitleEnd)));
    }
    case MarkerKind::OggComments: {
      const std::string title = utf8_of_station_text(comment_value(payload, "title").value_or(""));
      const std::optional<std::string_view> artist = comment_value(payload, "artist");
      return artist ? utf8_of_station_text(*artist) + std::string(kArtistSeparator) + title : title;
    }
    case MarkerKind::HlsSegment: {
      const size_t comma = payload.find(',');
      return utf8_of_station_text(comma == std::string_view::npos ? std::string_view() : payload.substr(comma + 1));
    }
  }
  return std::nullopt;
}

TrackTag track_tag_of(std::string_view title, std::string_view station) {
  TrackTag tag;
  tag.station = std::string(station);
  const size_t separator = title.find(kArtistSeparator);
  if (separator == std::string_view::npos || separator == 0 || separator + kArtistSeparator.size() == title.size()) {
    tag.title = std::string(title);
    return tag;
  }
  tag.artist = std::string(title.substr(0, separator));
  tag.title = std::string(title.substr(separator + kArtistSeparator.size()));
  return tag;
}

}  // namespace quillaudio
