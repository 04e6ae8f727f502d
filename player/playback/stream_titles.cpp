/*
 * Picks the titles to show from up to three kinds of stream tag and decodes them to UTF-16.
 * TitlesFromTags chooses the sources by which pointers are set; the metadata and EXTINF helpers
 * cut out raw bytes that it decodes afterwards, while the Ogg path decodes each comment value
 * before joining them.
 */
#include "player/playback/stream_titles.h"

#include <algorithm>

#include "platform/codepage/codepage.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

constexpr std::string_view kTitleMarker = "StreamTitle='";
constexpr std::string_view kTitleEnd = "';";

bool SameKey(std::string_view key, std::string_view wanted) {
  // Folds only A to Z, independent of locale; other bytes must match exactly, and keys of
  // different length are never equal.
  return std::ranges::equal(key, wanted, [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The value of the first comment whose key is key.
std::optional<std::u16string> CommentValue(const std::vector<std::string_view>& comments, std::string_view key) {
  for (const std::string_view line : comments) {
    // Splits at the first '=', so a value may contain more of them; a line without one is skipped.
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos && SameKey(line.substr(0, equals), key)) {
      return DecodeStreamText(line.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TitleFromMetadata(std::string_view metadata) {
  const std::size_t marker = metadata.find(kTitleMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  const std::string_view rest = metadata.substr(marker + kTitleMarker.size());
  // A lone apostrophe does not end the title: "StreamTitle='Don't Stop';" gives "Don't Stop".
  // Without the end mark, find returns npos and substr takes everything left.
  return std::string(rest.substr(0, rest.find(kTitleEnd)));
}

std::u16string TitleFromOggComments(const std::vector<std::string_view>& comments) {
  const std::u16string title = CommentValue(comments, "title").value_or(u"");
  const std::optional<std::u16string> artist = CommentValue(comments, "artist");
  // Tests for the presence of an artist comment, not for its text, so an artist without a title
  // gives "artist - ".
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
    // Returning here also keeps the HLS title out; with a marker, control goes on to the EXTINF
    // step below.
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
