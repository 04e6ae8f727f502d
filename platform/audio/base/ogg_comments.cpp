#include "platform/audio/base/ogg_comments.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillaudio {
namespace {

constexpr size_t kHeaderSize = 27;
constexpr uint8_t kContinued = 1, kBos = 2;
// A stream whose comments did not come within this many packets has none.
constexpr int kMaxHeaderPackets = 8;

const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool has_prefix(const std::string& packet, std::string_view prefix) {
  return packet.size() >= prefix.size() && std::memcmp(packet.data(), prefix.data(), prefix.size()) == 0;
}

std::span<const uint8_t> bytes_of(const std::string& s, size_t from) {
  if (from > s.size()) from = s.size();
  return {reinterpret_cast<const uint8_t*>(s.data()) + from, s.size() - from};
}

}  // namespace

uint32_t ogg_page_crc(const uint8_t* page, size_t size) {
  const auto& table = crc_table();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

bool parse_vorbis_comment_block(std::span<const uint8_t> data, std::string& vendor, std::vector<std::string>& comments,
                                size_t max_count) {
  if (data.size() < 4) return false;
  const uint32_t vendor_len = le32(data.data());
  if (vendor_len > data.size() - 4) return false;
  vendor.assign(reinterpret_cast<const char*>(data.data() + 4), vendor_len);
  size_t pos = 4 + static_cast<size_t>(vendor_len);
  if (data.size() - pos < 4) return true;
  const uint32_t count = le32(data.data() + pos);
  pos += 4;
  for (uint32_t i = 0; i < count && comments.size() < max_count; ++i) {
    if (data.size() - pos < 4) break;
    const uint32_t len = le32(data.data() + pos);
    pos += 4;
    if (len > data.size() - pos) break;
    comments.emplace_back(reinterpret_cast<const char*>(data.data() + pos), len);
    pos += len;
  }
  return true;
}

void OggCommentScanner::feed(std::span<const uint8_t> bytes, const Sink& sink) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  const uint8_t pattern[] = {'O', 'g', 'g', 'S'};
  size_t at = 0;
  for (;;) {
    const size_t from = at;
    auto it = std::search(buffer_.begin() + static_cast<std::ptrdiff_t>(at), buffer_.end(), pattern, pattern + 4);
    at = static_cast<size_t>(it - buffer_.begin());
    if (at == buffer_.size()) {
      // Keep a tail that could be the start of a capture pattern, but never bytes of a
      // page already read: read again, they could be taken for a page of their own.
      at = std::max(from, buffer_.size() > 3 ? buffer_.size() - 3 : 0);
      break;
    }
    const size_t used = parse_page(at, sink);
    if (used == 0) break;  // incomplete page: wait for more bytes
    at += used;
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
  consumed_ += at;
}

size_t OggCommentScanner::parse_page(size_t at, const Sink& sink) {
  const uint8_t* p = buffer_.data() + at;
  const size_t available = buffer_.size() - at;
  if (available < kHeaderSize) return 0;
  // A capture pattern that is no page header, or a page whose checksum fails, is
  // skipped by one byte so that the search goes on behind it.
  if (p[4] != 0) return 1;
  const size_t segments = p[26];
  if (available < kHeaderSize + segments) return 0;
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += p[kHeaderSize + i];
  const size_t page_size = kHeaderSize + segments + body;
  if (available < page_size) return 0;
  if (ogg_page_crc(p, page_size) != le32(p + 22)) return 1;

  const uint8_t flags = p[5];
  const uint32_t serial = le32(p + 14);
  if (flags & kBos) {
    Stream fresh;
    fresh.offset = consumed_ + at;
    streams_[serial] = std::move(fresh);
    // Bitstreams that ended long ago are forgotten; a chain only grows.
    if (streams_.size() > 64) {
      for (auto it = streams_.begin(); it != streams_.end();)
        it = (it->first != serial && it->second.done) ? streams_.erase(it) : std::next(it);
    }
  }
  auto found = streams_.find(serial);
  if (found == streams_.end() || found->second.done) return page_size;
  Stream& stream = found->second;
  if (!(flags & kContinued)) {
    stream.packet.clear();
    stream.overflow = false;
  }
  const uint8_t* data = p + kHeaderSize + segments;
  size_t pos = 0;
  for (size_t i = 0; i < segments && !stream.done; ++i) {
    const size_t lace = p[kHeaderSize + i];
    if (stream.packet.size() + lace <= kMaxCommentPacket)
      stream.packet.append(reinterpret_cast<const char*>(data + pos), lace);
    else
      stream.overflow = true;
    pos += lace;
    if (lace < 255) {
      on_packet(serial, stream, sink);
      stream.packet.clear();
      stream.overflow = false;
    }
  }
  // A comment packet cut at the size limit is read as far as it goes once it ends;
  // one that never ends is read when its stream has sent enough of it.
  if (stream.overflow && !stream.done && stream.packet.size() >= kMaxCommentPacket) {
    on_packet(serial, stream, sink);
    stream.packet.clear();
  }
  return page_size;
}

void OggCommentScanner::on_packet(uint32_t serial, Stream& stream, const Sink& sink) {
  const std::string& pk = stream.packet;
  ++stream.packets;
  if (stream.packets == 1) {
    if (has_prefix(pk, "\x01vorbis"))
      stream.codec = OggCodecKind::Vorbis;
    else if (has_prefix(pk, "OpusHead"))
      stream.codec = OggCodecKind::Opus;
    else if (has_prefix(pk,
                        "\x7f"
                        "FLAC"))
      stream.codec = OggCodecKind::Flac;
    else
      stream.done = true;  // not an audio codec whose comments we read (e.g. a skeleton)
    return;
  }
  OggBitstreamComments report;
  report.stream_offset = stream.offset;
  report.serial = serial;
  report.codec = stream.codec;
  bool found = false;
  switch (stream.codec) {
    case OggCodecKind::Vorbis:
      found = has_prefix(pk, "\x03vorbis") &&
              parse_vorbis_comment_block(bytes_of(pk, 7), report.vendor, report.comments, kMaxCommentCount);
      break;
    case OggCodecKind::Opus:
      found = has_prefix(pk, "OpusTags") &&
              parse_vorbis_comment_block(bytes_of(pk, 8), report.vendor, report.comments, kMaxCommentCount);
      break;
    case OggCodecKind::Flac:
      // Header packets after the first are FLAC metadata blocks; type 4 holds comments.
      found = !pk.empty() && (static_cast<uint8_t>(pk[0]) & 0x7f) == 4 &&
              parse_vorbis_comment_block(bytes_of(pk, 4), report.vendor, report.comments, kMaxCommentCount);
      break;
    case OggCodecKind::Unknown:
      break;
  }
  if (found || stream.packets >= kMaxHeaderPackets) {
    stream.done = true;
    if (!found) report.comments.clear();
    sink(std::move(report));
  }
}

std::string ogg_tag_text(const OggBitstreamComments& comments) {
  std::string text;
  for (const std::string& line : comments.comments) {
    // A zero byte inside a comment would cut the line list short; the rest of that
    // comment is dropped, the following lines are kept.
    text.append(line.data(), std::min(line.size(), line.find('\0')));
    text.push_back('\0');
  }
  text.push_back('\0');
  return text;
}

}  // namespace quillaudio
