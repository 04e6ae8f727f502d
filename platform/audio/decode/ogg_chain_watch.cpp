#include "platform/audio/decode/ogg_chain_watch.h"

#include <memory>

namespace quillaudio {

void OggChainWatch::observe(std::span<const uint8_t> bytes) {
  if (stopped_ || bytes.empty()) return;
  scanner_.feed(bytes, [this](OggBitstreamComments found) {
    std::string text = ogg_tag_text(found);
    // A reconnection brings the headers of the bitstream already playing again (same
    // serial, same comments): no new bitstream is heard. A new chain link has a new serial.
    if (last_ && last_->first == found.serial && last_->second == text) return;
    last_.emplace(found.serial, text);
    pending_.push_back(
        Marker{MarkerKind::OggComments, found.stream_offset, std::make_shared<const std::string>(std::move(text))});
  });
}

void OggChainWatch::stop() {
  stopped_ = true;
  pending_.clear();
  last_.reset();
  scanner_ = OggCommentScanner{};
}

std::vector<Marker> OggChainWatch::take(uint64_t position) {
  std::vector<Marker> out;
  while (!pending_.empty() && pending_.front().position <= position) {
    out.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  return out;
}

}  // namespace quillaudio
