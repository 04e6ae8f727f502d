/*
 * Rewrites the tail of an Ogg bitstream at byte level, without decoding or re-encoding audio.
 * WithLinkEnd splits the link into pages, keeps everything before the last page unchanged, and
 * either extends that page or moves its end flag to a new page. Each changed or added page passes
 * through Sealed last, because any edit makes the stored checksum stale.
 */
#include "tests/support/ogg_link_end.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "tests/support/ogg_tone.h"

namespace test_support {
namespace {

// Byte offsets within an Ogg page header. The segment table has one length byte per segment, and
// the page body follows it directly.
constexpr size_t kHeaderType = 5;
constexpr size_t kSequence = 18;
constexpr size_t kChecksum = 22;
constexpr size_t kSegmentCount = 26;
constexpr size_t kSegmentTable = 27;
constexpr uint8_t kEndOfStream = 4;

std::array<uint32_t, 256> ChecksumTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    // Processes the top bit first, without reflection: entry 1 shifts up to 0x80000000 and on the
    // eighth step becomes 0x04c11db7.
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
    table[i] = r;
  }
  return table;
}

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

std::string Sealed(std::string page) {
  PutLe32(page, kChecksum, 0);
  PutLe32(page, kChecksum, OggPageChecksum(page));
  return page;
}

// The page with one more segment, of length 0: an empty packet at its end.
std::string WithEmptyPacket(const std::string& page) {
  const auto segments = static_cast<uint8_t>(page[kSegmentCount]);
  // The segment count is a single byte, so 255 is its ceiling.
  if (segments == 255) throw std::runtime_error("the last Ogg page has no room for another packet");
  std::string out = page.substr(0, kSegmentTable + segments);
  out[kSegmentCount] = static_cast<char>(segments + 1);
  // The zero goes at the end of the table, before the body. With 17 segments, 44 bytes are copied,
  // the new entry lands at offset 44 and the body starts at 45.
  out.push_back('\0');
  out += page.substr(kSegmentTable + segments);
  return Sealed(out);
}

// A page after `last` in the same bitstream, flagged as the end, with one empty packet.
std::string EmptyEndPageAfter(const std::string& last) {
  // Copying the fixed header keeps the serial number and granule position, so the extra page
  // belongs to the same stream and adds no playing time.
  std::string page = last.substr(0, kSegmentTable);
  page[kHeaderType] = static_cast<char>(kEndOfStream);
  PutLe32(page, kSequence, Le32(last, kSequence) + 1);
  page[kSegmentCount] = 1;
  page.push_back('\0');
  return Sealed(page);
}

}  // namespace

uint32_t OggPageChecksum(const std::string& page) {
  static const std::array<uint32_t, 256> table = ChecksumTable();
  uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    // Counting the checksum field as zero gives the same result whether or not the page is already
    // sealed.
    const uint8_t byte = (i >= kChecksum && i < kChecksum + 4) ? 0 : static_cast<uint8_t>(page[i]);
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

std::string WithLinkEnd(const std::string& link, OggLinkEnd end) {
  const std::vector<OggPage> pages = SplitOggPages(link);
  if (pages.empty() || !(pages.back().headerType & kEndOfStream))
    throw std::runtime_error("not one whole Ogg bitstream");
  if (end == OggLinkEnd::AsWritten) return link;
  const OggPage& last = pages.back();
  std::string out = link.substr(0, last.offset);
  std::string lastPage = link.substr(last.offset, last.size);
  if (end == OggLinkEnd::EmptyPacketOnLastPage) return out + WithEmptyPacket(lastPage);
  // Clears only the end bit and keeps the others: 5 becomes 1.
  lastPage[kHeaderType] = static_cast<char>(static_cast<uint8_t>(lastPage[kHeaderType]) & ~kEndOfStream);
  const std::string endPage = EmptyEndPageAfter(lastPage);
  return out + Sealed(lastPage) + endPage;
}

}  // namespace test_support
