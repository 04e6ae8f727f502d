// The time shift's byte scanner (platform/audio/shift/byte_scanner) over any bytes fed
// in pieces of any size, as the network hands them over: resync points lie inside
// what was fed, in order, with media times that never go back; the media time never
// goes back either; header pages and link markers lie inside the input. Ogg pages get
// their checksums right first, when the first byte says so, so that pages are found.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/ogg_fix.h"
#include "platform/audio/shift/byte_scanner.h"

using namespace quillaudio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool fixPages = input.ConsumeBool();
  const auto rate = input.ConsumeIntegral<std::uint16_t>();
  std::vector<std::uint8_t> pieces;
  for (int i = 0; i < 8; ++i) pieces.push_back(input.ConsumeIntegral<std::uint8_t>());
  std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
  if (fixPages) fuzz::FixOggChecksums(bytes);

  ByteScanner scanner(rate);
  ScanFindings found;
  std::uint64_t fed = 0, media = 0, point_at = 0, point_us = 0;
  bool any_point = false;
  for (std::size_t at = 0, piece = 0; at < bytes.size(); ++piece) {
    const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + pieces[piece % pieces.size()] * 17);
    scanner.feed(std::span(bytes.data() + at, n), found);
    at += n;
    fed += n;
    FUZZ_CHECK(scanner.media_us() >= media);
    media = scanner.media_us();
    for (const ResyncPoint& p : found.points) {
      FUZZ_CHECK(p.position < fed);
      FUZZ_CHECK(!any_point || (p.position > point_at && p.media_us >= point_us));
      FUZZ_CHECK(p.media_us <= media);
      any_point = true;
      point_at = p.position;
      point_us = p.media_us;
    }
    for (const ScanFindings::Headers& h : found.headers) {
      FUZZ_CHECK(h.position < fed && h.bytes.size() <= fed - h.position);
      FUZZ_CHECK(std::memcmp(h.bytes.data(), bytes.data() + h.position, std::min<std::size_t>(h.bytes.size(), 4)) == 0);
    }
    for (const KeptMarker& m : found.links) FUZZ_CHECK(m.position < fed && m.payload && m.media_us <= media);
    found = ScanFindings{};
  }
  return 0;
}
