// Ogg page and comment scanning, as the decoder's byte watch sees a station's Ogg
// stream. Page checksums would stop almost every mutation at the first page, so the
// first byte of the input asks for them to be set right before the bytes are fed;
// the second sets the chunk sizes.

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/audio/base/ogg_comments.h"
#include "platform/audio/decode/ogg_chain_watch.h"

using namespace quillaudio;

namespace {

constexpr std::size_t kHeaderSize = 27;

std::uint32_t OggCrc(std::span<const std::uint8_t> page) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Sets the checksum of every complete page, walking from page to page as a reader does.
void SetChecksums(std::vector<std::uint8_t>& bytes) {
  constexpr std::array<std::uint8_t, 5> kCapture = {'O', 'g', 'g', 'S', 0};
  std::size_t at = 0;
  while (at + kHeaderSize <= bytes.size()) {
    if (!std::equal(kCapture.begin(), kCapture.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
      ++at;
      continue;
    }
    const std::size_t segments = bytes[at + 26];
    std::size_t size = kHeaderSize + segments;
    if (at + size > bytes.size()) return;
    for (std::size_t i = 0; i < segments; ++i) size += bytes[at + kHeaderSize + i];
    if (at + size > bytes.size()) return;
    const std::uint32_t crc = OggCrc(std::span(bytes).subspan(at, size));
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += size;
  }
}

struct Scan {
  std::vector<OggBitstreamComments> reports;
  std::uint64_t fed = 0;
};

bool SameReport(const OggBitstreamComments& a, const OggBitstreamComments& b) {
  return a.stream_offset == b.stream_offset && a.serial == b.serial && a.codec == b.codec && a.vendor == b.vendor &&
         a.comments == b.comments;
}

Scan ScanInChunks(std::span<const std::uint8_t> bytes, std::size_t firstChunk) {
  Scan scan;
  OggCommentScanner scanner;
  const auto sink = [&](OggBitstreamComments found) {
    FUZZ_CHECK(found.comments.size() <= OggCommentScanner::kMaxCommentCount);
    FUZZ_CHECK(found.stream_offset < scanner.offset());
    scan.reports.push_back(std::move(found));
  };
  for (std::size_t chunk = firstChunk; !bytes.empty(); chunk = chunk * 3 % 8191 + 1) {
    const std::size_t n = std::min(chunk, bytes.size());
    scanner.feed(bytes.first(n), sink);
    bytes = bytes.subspan(n);
  }
  scan.fed = scanner.offset();
  return scan;
}

void CheckChainWatch(std::span<const std::uint8_t> bytes, std::size_t reports) {
  OggChainWatch watch;
  std::vector<Marker> markers;
  for (std::size_t at = 0; at < bytes.size(); at += 4096) {
    watch.observe(bytes.subspan(at, std::min<std::size_t>(4096, bytes.size() - at)));
    for (Marker& marker : watch.take(at)) markers.push_back(std::move(marker));
  }
  for (Marker& marker : watch.take(UINT64_MAX)) markers.push_back(std::move(marker));
  // A bitstream whose comments repeat those of the one before is the same one heard again.
  FUZZ_CHECK(markers.size() <= reports);
  for (const Marker& marker : markers) {
    FUZZ_CHECK(marker.kind == MarkerKind::OggComments && marker.payload != nullptr);
    FUZZ_CHECK(marker.payload->ends_with(std::string(1, '\0')));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool setChecksums = (data[0] & 1) != 0;
  const std::size_t firstChunk = data[1] + 1;
  std::vector<std::uint8_t> bytes(data + 2, data + size);
  if (setChecksums) SetChecksums(bytes);

  std::string vendor;
  std::vector<std::string> comments;
  if (parse_vorbis_comment_block(bytes, vendor, comments, 64))
    FUZZ_CHECK(vendor.size() + comments.size() <= bytes.size());
  FUZZ_CHECK(comments.size() <= 64);

  const Scan whole = ScanInChunks(bytes, bytes.size() + 1);
  FUZZ_CHECK(whole.fed == bytes.size());
  const Scan chunked = ScanInChunks(bytes, firstChunk);
  FUZZ_CHECK(chunked.reports.size() == whole.reports.size());
  for (std::size_t i = 0; i < whole.reports.size(); ++i) FUZZ_CHECK(SameReport(chunked.reports[i], whole.reports[i]));

  CheckChainWatch(bytes, whole.reports.size());
  return 0;
}
