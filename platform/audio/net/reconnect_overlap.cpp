#include "platform/audio/net/reconnect_overlap.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>

namespace quillaudio {

namespace {

// How long an answer is held back while a longer repeat is still possible: its burst
// comes at once, and what comes after it in real time.
constexpr auto kLongestHold = std::chrono::milliseconds(500);
constexpr size_t kOggHeaderBytes = 27;

bool ogg_page_at(std::span<const uint8_t> bytes, size_t at) {
  return bytes.size() >= at + kOggHeaderBytes && std::memcmp(bytes.data() + at, "OggS", 4) == 0 && bytes[at + 4] == 0;
}

uint32_t ogg_serial(std::span<const uint8_t> page) {
  uint32_t serial = 0;
  for (int i = 3; i >= 0; --i) serial = serial << 8 | page[14 + i];
  return serial;
}

// The serial of the last Ogg page that begins in bytes, if any.
std::optional<uint32_t> last_ogg_serial(std::span<const uint8_t> bytes) {
  for (size_t at = bytes.size() >= kOggHeaderBytes ? bytes.size() - kOggHeaderBytes + 1 : 0; at-- > 0;)
    if (ogg_page_at(bytes, at)) return ogg_serial(bytes.subspan(at));
  return std::nullopt;
}

}  // namespace

void ReconnectOverlap::begin_answer() {
  end_answer();
  comparing_ = !kept_.empty();
}

void ReconnectOverlap::end_answer() {
  comparing_ = false;
  headers_checked_ = false;
  candidates_found_ = false;
  held_.clear();
  held_meta_.clear();
  candidates_.clear();
  compared_ = 0;
  repeat_ = 0;
}

void ReconnectOverlap::feed(std::span<const uint8_t> bytes, const Sinks& sinks) {
  if (!comparing_) return pass(bytes, sinks);
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  if (!headers_checked_ && !skip_own_ogg_headers()) return;
  headers_checked_ = true;
  decide(sinks);
}

void ReconnectOverlap::feed_meta(std::string meta, const Sinks& sinks) {
  if (!comparing_) return sinks.meta(std::move(meta));
  held_meta_.emplace_back(held_.size(), std::move(meta));
}

bool ReconnectOverlap::skip_own_ogg_headers() {
  const std::optional<uint32_t> serial = last_ogg_serial(kept_);
  if (!serial) return true;
  size_t at = 0;
  while (true) {
    const std::span<const uint8_t> rest = std::span(held_).subspan(at);
    if (rest.size() < 4) return false;
    if (std::memcmp(rest.data(), "OggS", 4) != 0) break;
    if (rest.size() < kOggHeaderBytes || rest.size() < kOggHeaderBytes + rest[26]) return false;
    size_t size = kOggHeaderBytes + rest[26];
    for (size_t i = 0; i < rest[26]; ++i) size += rest[kOggHeaderBytes + i];
    if (rest.size() < size) return false;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | rest[6 + i];
    const bool header = (rest[5] & 0x02) != 0 || granule == 0;
    if (!header || ogg_serial(rest) != *serial) break;
    at += size;
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [offset, meta] : held_meta_) offset = offset > at ? offset - at : 0;
  return true;
}

void ReconnectOverlap::decide(const Sinks& sinks) {
  const auto now = std::chrono::steady_clock::now();
  if (!candidates_found_) {
    if (held_.size() < kProbeBytes) return;
    candidates_found_ = true;
    held_since_ = now;
    // Every place the answer may begin: a stream that repeats itself (silence, a steady
    // tone) matches in many, and all but one die as soon as it changes.
    const std::boyer_moore_horspool_searcher probe(held_.begin(), held_.begin() + kProbeBytes);
    for (auto at = kept_.begin(); at != kept_.end();) {
      at = std::search(at, kept_.end(), probe);
      if (at == kept_.end()) break;
      candidates_.push_back(static_cast<size_t>(at - kept_.begin()));
      ++at;
    }
  }
  std::erase_if(candidates_, [&](size_t start) {
    const size_t length = kept_.size() - start;
    const size_t upto = std::min(held_.size(), length);
    if (!std::equal(held_.begin() + static_cast<std::ptrdiff_t>(compared_),
                    held_.begin() + static_cast<std::ptrdiff_t>(upto),
                    kept_.begin() + static_cast<std::ptrdiff_t>(start + compared_)))
      return true;
    if (upto < length) return false;
    repeat_ = std::max(repeat_, length);
    return true;
  });
  compared_ = held_.size();
  // The longest repeat wins; a longer one still possible is waited for, but not for long.
  if (!candidates_.empty() && now - held_since_ < kLongestHold) return;
  release(repeat_, sinks);
}

void ReconnectOverlap::release(size_t repeat, const Sinks& sinks) {
  const std::vector<uint8_t> held = std::move(held_);
  std::vector<std::pair<size_t, std::string>> metas = std::move(held_meta_);
  end_answer();
  // A block inside the repeated bytes names the title of the bytes after it, which the
  // stream has received already with the blocks of its first answer: passed on, an older
  // one would be announced again over the newer one in force. Only a block where the new
  // bytes begin, or after, is news.
  auto meta = std::find_if(metas.begin(), metas.end(), [&](const auto& block) { return block.first >= repeat; });
  size_t at = repeat;
  for (; meta != metas.end(); ++meta) {
    pass(std::span(held).subspan(at, meta->first - at), sinks);
    at = meta->first;
    sinks.meta(std::move(meta->second));
  }
  pass(std::span(held).subspan(at), sinks);
}

void ReconnectOverlap::pass(std::span<const uint8_t> bytes, const Sinks& sinks) {
  if (bytes.empty()) return;
  keep(bytes);
  sinks.bytes(bytes);
}

void ReconnectOverlap::keep(std::span<const uint8_t> bytes) {
  kept_.insert(kept_.end(), bytes.begin(), bytes.end());
  if (kept_.size() > 2 * kKeptBytes)
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(kept_.size() - kKeptBytes));
}

}  // namespace quillaudio
