/*
 * Finds Ogg pages in a buffered byte stream and reads what their first packets say. feed() appends
 * bytes and next() takes pages out until it gives nothing, stepping a byte at a time over whatever
 * is not a page with a valid checksum. A page's first_packet() can then be given to
 * ogg_granule_rate() to learn the unit of its granules.
 */
#include "platform/audio/record/ogg_page_splitter.h"

#include <cstring>

#include "platform/audio/base/ogg_comments.h"

namespace quillaudio {

namespace {

constexpr size_t kHeaderSize = 27;
constexpr uint8_t kContinued = 1, kBos = 2;
constexpr size_t kCompactAt = 64 * 1024;
constexpr uint32_t kOpusRate = 48000;

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool starts_with(std::span<const uint8_t> packet, std::string_view prefix) {
  return packet.size() >= prefix.size() && std::memcmp(packet.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::span<const uint8_t> OggPage::first_packet() const {
  if (bytes.size() < kHeaderSize) return {};
  const size_t segments = bytes[26];
  size_t at = kHeaderSize + segments;
  size_t i = 0;
  // Each entry of 255 means that the packet goes on, so the old packet ends at the first smaller
  // one. If there is none, no packet begins on this page.
  if (continued) {
    // The rest of the packet of the page before comes first.
    while (i < segments && bytes[kHeaderSize + i] == 255) at += bytes[kHeaderSize + i++];
    if (i == segments) return {};
    at += bytes[kHeaderSize + i++];
  }
  // Entries 255, 255, 10 make a packet of 520 bytes. When the last entry is 255 the packet runs on
  // into the next page, and only its part on this one is returned.
  size_t length = 0;
  while (i < segments) {
    const uint8_t lace = bytes[kHeaderSize + i++];
    length += lace;
    if (lace < 255) break;
  }
  if (at + length > bytes.size()) return {};
  return std::span<const uint8_t>(bytes.data() + at, length);
}

void OggPageSplitter::feed(std::span<const uint8_t> bytes) {
  if (start_ >= kCompactAt) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    base_ += start_;
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<OggPage> OggPageSplitter::next() {
  while (buffer_.size() - start_ >= kHeaderSize) {
    const uint8_t* p = buffer_.data() + start_;
    const size_t available = buffer_.size() - start_;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) {
      ++start_;
      continue;
    }
    // The size is known only once the whole segment table is here: 27 bytes, one for each segment,
    // then the sum of the entries. Either part missing means waiting for more bytes, with start_
    // left where it is.
    const size_t segments = p[26];
    if (available < kHeaderSize + segments) return std::nullopt;
    size_t size = kHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i) size += p[kHeaderSize + i];
    if (available < size) return std::nullopt;
    // A failed checksum may mean that "OggS" was payload, so the size read is not used to skip
    // ahead.
    if (ogg_page_crc(p, size) != le32(p + 22)) {
      ++start_;
      continue;
    }
    OggPage page;
    page.bytes.assign(p, p + size);
    page.serial = le32(p + 14);
    page.granule = static_cast<int64_t>(static_cast<uint64_t>(le32(p + 6)) | static_cast<uint64_t>(le32(p + 10)) << 32);
    page.begins_stream = (p[5] & kBos) != 0;
    page.continued = (p[5] & kContinued) != 0;
    page.position = base_ + start_;
    start_ += size;
    return page;
  }
  return std::nullopt;
}

uint32_t ogg_granule_rate(std::span<const uint8_t> packet) {
  if (is_opus_head(packet)) return kOpusRate;
  // "\x01vorbis", version (4), channels (1), rate (4).
  if (starts_with(packet, "\x01vorbis") && packet.size() >= 16) return le32(packet.data() + 12);
  // "\x7f" "FLAC", version (2), header count (2), "fLaC", block header (4), then
  // STREAMINFO, whose rate is 20 bits from its byte 10.
  if (starts_with(packet,
                  "\x7f"
                  "FLAC") &&
      packet.size() >= 17 + 13) {
    const uint8_t* info = packet.data() + 17;
    // For 44100 Hz the bytes begin 0x0A, 0xC4 and a high half of 4: 40960 + 3136 + 4. The low half
    // of the third byte belongs to the next field.
    return static_cast<uint32_t>(info[10]) << 12 | static_cast<uint32_t>(info[11]) << 4 | info[12] >> 4;
  }
  return 0;
}

bool is_opus_head(std::span<const uint8_t> packet) {
  return starts_with(packet, "OpusHead");
}

}  // namespace quillaudio
