#include "player/playback/stream_titles.h"

#include <algorithm>

#include "platform/audio/base/station_titles.h"
#include "platform/codepage/codepage.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

// The value of the first comment whose key is key.
std::optional<std::u16string> CommentValue(const std::vector<std::string_view>& comments, std::string_view key) {
  for (const std::string_view line : comments) {
    if (const std::optional<std::string_view> value = quillaudio::comment_value(line, key)) {
      return DecodeStreamText(*value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TitleFromMetadata(std::string_view metadata) {
  const std::optional<std::string_view> title = quillaudio::icy_stream_title(metadata);
  if (!title) return std::nullopt;
  return std::string(*title);
}

std::u16string TitleFromOggComments(const std::vector<std::string_view>& comments) {
  const std::u16string title = CommentValue(comments, "title").value_or(u"");
  const std::optional<std::u16string> artist = CommentValue(comments, "artist");
  return artist ? *artist + u" - " + title : title;
}

std::optional<std::string> TitleFromHlsExtinf(std::string_view extinf) {
  if (extinf.empty()) return std::nullopt;
  const std::size_t comma = extinf.find(',');
  return std::string(comma == std::string_view::npos ? extinf : extinf.substr(comma + 1));
}

std::vector<std::u16string> TitlesFromTags(const char* metadata, const char* oggComments, const char* hlsExtinf) {
  std::vector<std::u16string> titles;
  if (metadata != nullptr) {
    const std::optional<std::string> title = TitleFromMetadata(metadata);
    if (!title) return titles;
    titles.push_back(DecodeStreamText(*title));
  } else if (oggComments != nullptr) {
    titles.push_back(TitleFromOggComments(BlockLines(oggComments)));
    return titles;
  }
  if (hlsExtinf != nullptr) {
    if (const std::optional<std::string> title = TitleFromHlsExtinf(hlsExtinf)) {
      titles.push_back(DecodeStreamText(*title));
    }
  }
  return titles;
}

}  // namespace playback
