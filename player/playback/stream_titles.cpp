/*
 * Picks which of a stream's tags supply the titles and decodes them to UTF-16. Metadata is looked
 * at first, then Ogg comments, and the HLS text is reached only if neither has returned early.
 */
#include "player/playback/stream_titles.h"

#include <optional>
#include <string_view>

#include "platform/audio/include/station_text.h"
#include "platform/codepage/codepage.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

// A comment block as the library hands it (zero-terminated lines closed by an empty
// one), up to its closing empty line.
std::string_view CommentBlock(const char* block) {
  const std::vector<std::string_view> lines = BlockLines(block);
  if (lines.empty()) return {};
  // The length runs to the end of the last line, keeping the zero bytes between lines: "A=1" and
  // "TITLE=x" give 3 + 1 + 7 = 11 bytes.
  return std::string_view(block, static_cast<std::size_t>(lines.back().data() + lines.back().size() - block));
}

}  // namespace

std::vector<std::u16string> TitlesFromTags(const char* metadata, const char* oggComments, const char* hlsExtinf) {
  std::vector<std::u16string> titles;
  if (metadata != nullptr) {
    const std::optional<std::string> title = quillaudio::title_of_icy_block(metadata);
    // Returning here means the HLS title is not consulted either.
    if (!title) return titles;
    titles.push_back(codepage::DecodeUtf8(*title));
  } else if (oggComments != nullptr) {
    titles.push_back(codepage::DecodeUtf8(quillaudio::title_of_ogg_comments(CommentBlock(oggComments))));
    return titles;
  }
  if (hlsExtinf != nullptr) {
    if (const std::optional<std::string> title = quillaudio::title_of_extinf(hlsExtinf)) {
      titles.push_back(codepage::DecodeUtf8(*title));
    }
  }
  return titles;
}

}  // namespace playback
