#include "platform/audio/record/id3v2_tag.h"

#include <string_view>

#include "platform/audio/record/file_name.h"

namespace quillaudio {

namespace {

constexpr uint8_t kVersion = 4;
constexpr uint8_t kUtf8Encoding = 3;
// A text of a tag is cut here: a tag is no place for megabytes of a station's text.
constexpr size_t kMostTextBytes = 4096;

// Sizes in ID3v2.4 are "synchsafe": seven bits a byte.
void put_synchsafe(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 21; shift >= 0; shift -= 7) out.push_back(static_cast<uint8_t>((value >> shift) & 0x7F));
}

void put_text_frame(std::vector<uint8_t>& out, std::string_view id, std::string_view text) {
  if (text.empty()) return;
  const std::string cut = cut_utf8(text, kMostTextBytes);
  text = cut;
  out.insert(out.end(), id.begin(), id.end());
  put_synchsafe(out, static_cast<uint32_t>(text.size() + 1));
  out.push_back(0);  // flags
  out.push_back(0);
  out.push_back(kUtf8Encoding);
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> id3v2_tag(const TrackTag& tag) {
  std::vector<uint8_t> frames;
  put_text_frame(frames, "TIT2", tag.title);
  put_text_frame(frames, "TPE1", tag.artist);
  put_text_frame(frames, "TRSN", tag.station);
  if (frames.empty()) return {};
  std::vector<uint8_t> out = {'I', 'D', '3', kVersion, 0, 0};
  put_synchsafe(out, static_cast<uint32_t>(frames.size()));
  out.insert(out.end(), frames.begin(), frames.end());
  return out;
}

}  // namespace quillaudio
