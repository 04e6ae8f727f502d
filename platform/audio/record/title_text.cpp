/*
 * Splits a stream's title into the artist and title of a file's tag.
 */
#include "platform/audio/record/title_text.h"

#include <string>

namespace quillaudio {

namespace {

constexpr std::string_view kArtistSeparator = " - ";

}  // namespace

TrackTag track_tag_of(std::string_view title, std::string_view station) {
  TrackTag tag;
  tag.station = std::string(station);
  const size_t separator = title.find(kArtistSeparator);
  // A separator with nothing before or after it does not split: " - B" and "A - " are kept whole
  // as the title.
  if (separator == std::string_view::npos || separator == 0 || separator + kArtistSeparator.size() == title.size()) {
    tag.title = std::string(title);
    return tag;
  }
  tag.artist = std::string(title.substr(0, separator));
  tag.title = std::string(title.substr(separator + kArtistSeparator.size()));
  return tag;
}

}  // namespace quillaudio
