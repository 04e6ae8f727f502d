#include "platform/audio/record/title_text.h"

#include <algorithm>

#include "platform/audio/base/station_titles.h"
#include "platform/audio/record/file_name.h"

namespace quillaudio {

namespace {

constexpr std::string_view kArtistSeparator = " - ";

}  // namespace

std::optional<std::string> title_of_marker(MarkerKind kind, std::string_view payload) {
  switch (kind) {
    case MarkerKind::Meta: {
      const std::optional<std::string_view> title = icy_stream_title(payload);
      if (!title) return std::nullopt;
      return utf8_of_station_text(*title);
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
