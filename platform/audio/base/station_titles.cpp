/*
 * Turns the payload of a stream marker into a UTF-8 title. title_of_marker picks the reader for
 * the marker's kind; the reader cuts the title out as raw bytes, and station_text then settles the
 * encoding. The byte-level finders return views into the caller's buffer, so that buffer must
 * outlive them.
 */
#include "platform/audio/base/station_titles.h"

#include <algorithm>

#include "platform/audio/include/station_text.h"
#include "platform/codepage/codepage.h"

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

}  // namespace

std::optional<std::string_view> icy_stream_title(std::string_view metadata) {
  const size_t start = metadata.find(kIcyTitle);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view rest = metadata.substr(start + kIcyTitle.size());
  // The title ends at quote plus semicolon, so a lone apostrophe stays: StreamTitle='Don't Go';
  // gives Don't Go. With no terminator, find returns npos and substr keeps the rest of the block.
  return rest.substr(0, rest.find(kIcyTitleEnd));
}

std::optional<std::string_view> comment_value(std::string_view block, std::string_view key) {
  while (!block.empty()) {
    const size_t end = std::min(block.find('\0'), block.size());
    const std::string_view line = block.substr(0, end);
    // The last line may lack its zero; the clamp keeps remove_prefix within the block.
    block.remove_prefix(std::min(end + 1, block.size()));
    if (line.empty()) break;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && same_key(line.substr(0, equals), key)) return line.substr(equals + 1);
  }
  return std::nullopt;
}

std::string station_text(std::string_view bytes) {
  if (codepage::IsValidUtf8(bytes)) return std::string(bytes);
  return codepage::ToUtf8(codepage::DecodeAnsi(bytes, codepage::kWindows1252));
}

std::optional<std::string> title_of_icy_block(std::string_view metadata) {
  const std::optional<std::string_view> title = icy_stream_title(metadata);
  if (!title) return std::nullopt;
  return station_text(*title);
}

std::string title_of_ogg_comments(std::string_view comments) {
  // Each value is decoded by itself, so one that isn't UTF-8 leaves the other's reading alone. A
  // missing title counts as empty, never as nullopt.
  const std::string title = station_text(comment_value(comments, "title").value_or(""));
  const std::optional<std::string_view> artist = comment_value(comments, "artist");
  return artist ? station_text(*artist) + std::string(kArtistSeparator) + title : title;
}

std::optional<std::string> title_of_extinf(std::string_view extinf) {
  if (extinf.empty()) return std::nullopt;
  const size_t comma = extinf.find(',');
  // Only the first comma separates: "10,A, B" gives "A, B".
  return station_text(comma == std::string_view::npos ? extinf : extinf.substr(comma + 1));
}

std::optional<std::string> title_of_marker(MarkerKind kind, std::string_view payload) {
  switch (kind) {
    case MarkerKind::Meta:
      return title_of_icy_block(payload);
    case MarkerKind::OggComments:
      return title_of_ogg_comments(payload);
    case MarkerKind::HlsSegment:
      return title_of_extinf(payload);
  }
  return std::nullopt;
}

}  // namespace quillaudio
