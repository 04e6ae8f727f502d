// What a recording cuts the kept bytes into (platform/audio/record/): Ogg pages and
// MP3/ADTS frames from their splitters, and the units of the unit cutter over a time
// shift fed with the same bytes. Each page, frame and unit lies inside the input,
// byte for byte where it says, one after the other without overlap, and a frame is as
// long as its header says. Ogg checksums are put right first when the first byte says
// so, so that pages are found.

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/ogg_fix.h"
#include "platform/audio/base/media_time.h"
#include "platform/audio/record/frame_splitter.h"
#include "platform/audio/record/ogg_page_splitter.h"
#include "platform/audio/record/unit_cutter.h"
#include "platform/audio/shift/shift_store.h"

using namespace quillaudio;

namespace {

using Bytes = std::vector<std::uint8_t>;

// unit lies at position in bytes, after the end of the one before.
void CheckInside(const Bytes& bytes, const Bytes& unit, std::uint64_t position, std::uint64_t& end) {
  FUZZ_CHECK(!unit.empty());
  FUZZ_CHECK(position >= end && position <= bytes.size() && unit.size() <= bytes.size() - position);
  FUZZ_CHECK(std::equal(unit.begin(), unit.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position)));
  end = position + unit.size();
}

// Feeds bytes in pieces of the sizes given, taking what is whole after each.
template <typename Feed, typename Take>
void InPieces(const Bytes& bytes, const Bytes& pieces, Feed feed, Take take) {
  for (std::size_t at = 0, piece = 0; at < bytes.size(); ++piece) {
    const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + pieces[piece % pieces.size()] * 31);
    feed(std::span(bytes.data() + at, n));
    at += n;
    take(false);
  }
  take(true);
}

void CheckPages(const Bytes& bytes, const Bytes& pieces) {
  OggPageSplitter pages;
  std::uint64_t end = 0;
  InPieces(
      bytes, pieces, [&](std::span<const std::uint8_t> piece) { pages.feed(piece); },
      [&](bool) {
        while (std::optional<OggPage> page = pages.next()) {
          CheckInside(bytes, page->bytes, page->position, end);
          const std::span<const std::uint8_t> first = page->first_packet();
          FUZZ_CHECK(first.empty() || (first.data() >= page->bytes.data() &&
                                       first.data() + first.size() <= page->bytes.data() + page->bytes.size()));
          ogg_granule_rate(first);
        }
      });
}

void CheckFrames(const Bytes& bytes, const Bytes& pieces) {
  FrameSplitter frames;
  std::uint64_t end = 0;
  InPieces(
      bytes, pieces, [&](std::span<const std::uint8_t> piece) { frames.feed(piece); },
      [&](bool at_end) {
        while (std::optional<FrameSplitter::Frame> frame = frames.next(at_end)) {
          CheckInside(bytes, frame->bytes, frame->position, end);
          FUZZ_CHECK(frame->header.length == frame->bytes.size());
          FUZZ_CHECK(frame->header.rate > 0);
        }
      });
}

// The units of a recording from the first byte kept, as a recording reads them.
void CheckUnits(const Bytes& bytes, const Bytes& pieces) {
  auto store = std::make_shared<ShiftStore>(ShiftLimits{});
  store->append(bytes);
  store->close();
  const ShiftContainer container = store->container();
  if (container == ShiftContainer::Hls) return;  // a time shift fed so never is one
  std::unique_ptr<UnitCutter> cutter = make_unit_cutter(container, store, 0);
  if (!cutter) return;
  std::uint64_t end = 0, position = 0;
  InPieces(
      bytes, pieces,
      [&](std::span<const std::uint8_t> piece) {
        cutter->feed(piece, position, store->markers(position, position + piece.size()));
        position += piece.size();
      },
      [&](bool at_end) {
        while (std::optional<Unit> unit = cutter->next(at_end)) {
          CheckInside(bytes, unit->bytes, unit->position, end);
          FUZZ_CHECK(unit->duration_us <= kMostGranuleStepUs);
        }
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool fixPages = input.ConsumeBool();
  Bytes pieces;
  for (int i = 0; i < 8; ++i) pieces.push_back(input.ConsumeIntegral<std::uint8_t>());
  Bytes bytes = input.ConsumeRemainingBytes<std::uint8_t>();
  if (fixPages) fuzz::FixOggChecksums(bytes);
  CheckPages(bytes, pieces);
  CheckFrames(bytes, pieces);
  CheckUnits(bytes, pieces);
  return 0;
}
