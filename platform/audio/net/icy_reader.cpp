/*
 * Separates interleaved audio and metadata with a loop over three phases: audio runs its counter
 * down, a length byte sizes the block, and the block is gathered until complete. Phase and
 * counters persist between feed calls, so a chunk may end anywhere. Audio reaches its sink as
 * views into the caller's buffer, not as copies.
 */
#include "platform/audio/net/icy_reader.h"

#include <algorithm>
#include <charconv>

namespace quillaudio {

std::optional<size_t> parse_icy_metaint(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  size_t n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars stops at the first non-digit without an error, so "16000abc" would pass as 16000
  // without the check on end.
  if (ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  if (n == 0 || n > IcyReader::kMaxMetaint) return std::nullopt;
  return n;
}

void IcyReader::feed(std::span<const uint8_t> bytes, const AudioSink& audio, const MetaSink& meta) {
  if (metaint_ == 0) {
    if (!bytes.empty()) audio(bytes);
    return;
  }
  while (!bytes.empty()) {
    switch (phase_) {
      case Phase::Audio: {
        const size_t n = std::min(audio_left_, bytes.size());
        audio(bytes.first(n));
        bytes = bytes.subspan(n);
        audio_left_ -= n;
        if (audio_left_ == 0) phase_ = Phase::Length;
        break;
      }
      case Phase::Length: {
        // A length byte of 3 announces 48 bytes; the largest, 255, gives 4080, which bounds meta_.
        meta_left_ = size_t{bytes.front()} * 16;
        bytes = bytes.subspan(1);
        meta_.clear();
        if (meta_left_ == 0) {
          phase_ = Phase::Audio;
          audio_left_ = metaint_;
        } else {
          phase_ = Phase::Meta;
        }
        break;
      }
      case Phase::Meta: {
        const size_t n = std::min(meta_left_, bytes.size());
        meta_.append(reinterpret_cast<const char*>(bytes.data()), n);
        bytes = bytes.subspan(n);
        meta_left_ -= n;
        if (meta_left_ == 0) {
          phase_ = Phase::Audio;
          audio_left_ = metaint_;
          const size_t zero = meta_.find('\0');
          if (zero != std::string::npos) meta_.resize(zero);
          if (!meta_.empty()) meta(std::move(meta_));
          // A moved-from string has unspecified content, so it is emptied explicitly.
          meta_.clear();
        }
        break;
      }
    }
  }
}

}  // namespace quillaudio
