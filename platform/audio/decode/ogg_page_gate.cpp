/*
 * Cuts incoming bytes into Ogg pages and decides for each page whether it goes on to the decoder.
 * feed() collects input in buffer_ until a page is whole, then on_page() uses its serial and flags
 * to pass, hold or drop it. Passed bytes wait in out_ for take(). pass() and drop() also keep
 * running totals, from which input_offset() turns an output position back into an input one.
 */
#include "platform/audio/decode/ogg_page_gate.h"

#include <algorithm>
#include <cstring>

namespace quillaudio {

namespace {

constexpr size_t kPageHeader = 27;
constexpr uint8_t kBeginning = 0x02;
constexpr uint8_t kEnd = 0x04;

bool starts_page(std::span<const uint8_t> bytes) {
  return bytes.size() >= 5 && std::memcmp(bytes.data(), "OggS", 4) == 0 && bytes[4] == 0;
}

uint32_t serial_of(std::span<const uint8_t> page) {
  return static_cast<uint32_t>(page[14]) | static_cast<uint32_t>(page[15]) << 8 |
         static_cast<uint32_t>(page[16]) << 16 | static_cast<uint32_t>(page[17]) << 24;
}

// The field is little-endian, so the loop runs from its highest byte down. It is read as signed
// because Ogg marks a page on which no packet ends with all ones: that becomes -1, which on_page()
// does not take for sound.
int64_t granule_of(std::span<const uint8_t> page) {
  uint64_t value = 0;
  for (int i = 13; i >= 6; --i) value = value << 8 | page[static_cast<size_t>(i)];
  return static_cast<int64_t>(value);
}

}  // namespace

void OggPageGate::feed(std::span<const uint8_t> bytes) {
  fed_ += bytes.size();
  if (passing_) return pass(bytes, fed_ - bytes.size());
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (!decided_) {
    if (buffer_.size() < 4) return;
    decided_ = true;
    if (std::memcmp(buffer_.data(), "OggS", 4) != 0) {
      stop();
      return;
    }
  }
  const uint64_t buffer_from = fed_ - buffer_.size();
  size_t at = 0;
  while (at < buffer_.size()) {
    const std::span<const uint8_t> rest(buffer_.data() + at, buffer_.size() - at);
    if (!starts_page(rest)) {
      // Not a page here: the bytes up to the next one pass for the demuxer to resync.
      if (rest.size() < 5) break;
      // The search starts one byte on: "OggS" followed by a nonzero byte is no page here, and
      // finding it again would skip nothing and loop forever.
      const auto next = std::search(rest.begin() + 1, rest.end(), "OggS", "OggS" + 4);
      const size_t skipped = static_cast<size_t>(next - rest.begin());
      // The last bytes may begin a page that has not fully come.
      const size_t passed = next == rest.end() ? rest.size() - 3 : skipped;
      pass(rest.first(passed), buffer_from + at);
      at += passed;
      continue;
    }
    if (rest.size() < kPageHeader) break;
    const size_t segments = rest[26];
    if (rest.size() < kPageHeader + segments) break;
    // A page is its header, a table of segment lengths and the segments: two segments of 255 and
    // 10 bytes give 27 + 2 + 265 = 294.
    size_t size = kPageHeader + segments;
    for (size_t i = 0; i < segments; ++i) size += rest[kPageHeader + i];
    if (rest.size() < size) break;
    on_page(rest.first(size), buffer_from + at);
    at += size;
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
}

void OggPageGate::on_page(std::span<const uint8_t> page, uint64_t from) {
  const uint32_t serial = serial_of(page);
  const uint8_t flags = page[5];
  if (flags & kBeginning) {
    // A beginning after a held link's headers: that link never sent sound. A
    // beginning after sound: a new chain link, the earlier ones are over.
    if (held_headers_) drop_held();
    // Held streams stay, so that several beginnings in a row, as in a multiplexed link, are held
    // and later released together.
    std::erase_if(streams_, [](const auto& entry) { return entry.second == State::Open; });
    streams_[serial] = State::Held;
    hold(page, from);
    return;
  }
  const auto it = streams_.find(serial);
  if (it == streams_.end()) return drop(page.size());
  if (it->second == State::Open) {
    pass(page, from);
    if (flags & kEnd) streams_.erase(it);
    return;
  }
  hold(page, from);
  held_headers_ = true;
  // Header pages have a granule position of 0, so the first one above 0 shows that sound has come.
  if (granule_of(page) > 0 || held_.size() > kMostHeld) release_held();
}

void OggPageGate::release_held() {
  std::vector<uint8_t> held = std::move(held_);
  held_.clear();
  held_headers_ = false;
  for (auto& entry : streams_) entry.second = State::Open;
  pass(held, held_from_);
}

void OggPageGate::hold(std::span<const uint8_t> page, uint64_t from) {
  if (held_.empty()) held_from_ = from;
  held_.insert(held_.end(), page.begin(), page.end());
}

void OggPageGate::drop_held() {
  std::erase_if(streams_, [](const auto& entry) { return entry.second == State::Held; });
  drop(held_.size());
  held_.clear();
  held_headers_ = false;
}

void OggPageGate::pass(std::span<const uint8_t> bytes, uint64_t from) {
  if (bytes.empty()) return;
  if (!first_passed_) first_passed_ = from;
  if (out_pos_ == out_.size()) {
    out_.clear();
    out_pos_ = 0;
  }
  out_.insert(out_.end(), bytes.begin(), bytes.end());
  output_total_ += bytes.size();
}

void OggPageGate::drop(size_t bytes) {
  if (bytes == 0) return;
  dropped_total_ += bytes;
  // Drops with no output between them share one entry: 100 and then 50 bytes dropped before
  // anything passed leave {0, 150}, and output position 0 maps to input 150.
  if (!drops_.empty() && drops_.back().output == output_total_)
    drops_.back().dropped = dropped_total_;
  else
    drops_.push_back({output_total_, dropped_total_});
}

size_t OggPageGate::take(std::span<uint8_t> out) {
  const size_t n = std::min(out.size(), out_.size() - out_pos_);
  // Nothing to copy may come with a null buffer on either side, which memcpy never takes.
  if (n == 0) return 0;
  std::memcpy(out.data(), out_.data() + out_pos_, n);
  out_pos_ += n;
  return n;
}

void OggPageGate::finish() {
  held_.clear();
  held_headers_ = false;
  pass(buffer_, fed_ - buffer_.size());
  buffer_.clear();
}

void OggPageGate::stop() {
  passing_ = true;
  streams_.clear();
  // Worked out before held_ is moved from; held pages go out ahead of the buffered bytes.
  const uint64_t from = held_.empty() ? fed_ - buffer_.size() : held_from_;
  std::vector<uint8_t> rest = std::move(held_);
  rest.insert(rest.end(), buffer_.begin(), buffer_.end());
  held_.clear();
  held_headers_ = false;
  buffer_.clear();
  pass(rest, from);
}

// Entries are used up as position advances. With {0, 150} and {1000, 400}, position 999 gives
// 1149; position 1000 discards the first entry and gives 1400.
uint64_t OggPageGate::input_offset(uint64_t position) {
  while (drops_.size() > 1 && drops_[1].output <= position) drops_.pop_front();
  if (drops_.empty() || drops_.front().output > position) return position;
  return position + drops_.front().dropped;
}

}  // namespace quillaudio
