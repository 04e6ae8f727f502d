/*
 * Turns kept bytes into units that can be written one by one, with a cutter for each kind of
 * framing. Bytes go in through feed, and next can be called until it gives nothing, since one feed
 * may complete several units or none. Frames and pages come from splitters that hold an unfinished
 * piece between feeds; HLS bytes are gathered for a whole segment and remuxed together, so their
 * frames come out in bursts. After a gap, restart drops the unfinished piece.
 */
#include "platform/audio/record/unit_cutter.h"

#include "platform/audio/base/media_time.h"
#include "platform/audio/record/hls_remuxer.h"

namespace quillaudio {

namespace {

class FrameCutter : public UnitCutter {
 public:
  explicit FrameCutter(uint64_t position) : frames_(position) {}
  void feed(std::span<const uint8_t> bytes, uint64_t, const std::vector<KeptMarker>&) override { frames_.feed(bytes); }
  std::optional<Unit> next(bool at_end) override {
    std::optional<FrameSplitter::Frame> frame = frames_.next(at_end);
    if (!frame) return std::nullopt;
    Unit unit;
    unit.position = frame->position;
    // The header alone gives the duration: 1152 samples at 44100 Hz are about 26 ms.
    unit.duration_us = samples_us(frame->header.samples, frame->header.rate);
    unit.mpeg_audio = frame->header.kind == FrameKind::Mpeg;
    unit.bytes = std::move(frame->bytes);
    return unit;
  }
  // A fresh splitter drops the part of a frame held from before the gap, which would otherwise be
  // joined to unrelated bytes.
  void restart(uint64_t position) override { frames_ = FrameSplitter(position); }

 private:
  FrameSplitter frames_;
};

class PageCutter : public UnitCutter {
 public:
  PageCutter(std::shared_ptr<const ShiftReader> kept, uint64_t position) : pages_(position) {
    learn_headers(kept->headers_at(position));
  }
  void feed(std::span<const uint8_t> bytes, uint64_t, const std::vector<KeptMarker>&) override { pages_.feed(bytes); }
  std::optional<Unit> next(bool) override {
    std::optional<OggPage> page = pages_.next();
    if (!page) return std::nullopt;
    Link& link = note(*page);
    Unit unit;
    unit.position = page->position;
    unit.link_start = page->begins_stream;
    unit.opus = link.opus;
    if (page->granule >= 0) {
      // The duration is the step from the last granule: 48000 to 96000 at a rate of 48000 is one
      // second. With -1 there is nothing to count from, so the page only sets the base; a step
      // above the limit is taken for a jump and counts as 0.
      if (link.granule >= 0 && page->granule > link.granule) {
        const uint64_t step = samples_us(static_cast<uint64_t>(page->granule - link.granule), link.rate);
        unit.duration_us = step > kMostGranuleStepUs ? 0 : step;
      }
      link.granule = page->granule;
    }
    unit.bytes = std::move(page->bytes);
    return unit;
  }
  void restart(uint64_t position) override {
    pages_ = OggPageSplitter(position);
    // Rates stay known, since a link may go on after the gap, but its granules start over so that
    // the missing audio is not counted.
    for (auto& [serial, link] : links_) link.granule = -1;
  }

 private:
  struct Link {
    uint32_t rate = 0;
    bool opus = false;
    int64_t granule = -1;  // of the last page that had one
  };

  // A start within a link learns its rate from the link's header pages.
  void learn_headers(const std::string& headers) {
    OggPageSplitter splitter;
    splitter.feed(std::span(reinterpret_cast<const uint8_t*>(headers.data()), headers.size()));
    while (std::optional<OggPage> page = splitter.next()) note(*page);
  }

  Link& note(const OggPage& page) {
    if (page.begins_stream) {
      // A chain only grows: links that ended are forgotten.
      if (links_.size() > 16) links_.clear();
      const std::span<const uint8_t> head = page.first_packet();
      // Granule 0 lets the first audio page of a link count from the link's start. A serial whose
      // start was not seen gets a default entry from the lookup below, with granule -1.
      links_[page.serial] = Link{ogg_granule_rate(head), is_opus_head(head), 0};
    }
    return links_[page.serial];
  }

  OggPageSplitter pages_;
  std::unordered_map<uint32_t, Link> links_;
};

// The bytes of one HLS segment are complete when the next segment's marker comes
// (or the bytes end); then they are remuxed as a whole.
class SegmentCutter : public UnitCutter {
 public:
  SegmentCutter(std::shared_ptr<const ShiftReader> kept, uint64_t position)
      : kept_(std::move(kept)), start_(position) {}

  void feed(std::span<const uint8_t> bytes, uint64_t position, const std::vector<KeptMarker>& markers) override {
    for (const KeptMarker& marker : markers) {
      if (marker.kind != MarkerKind::HlsSegment || marker.position < position) continue;
      const size_t before = static_cast<size_t>(marker.position - position);
      if (before > bytes.size()) break;
      // With position 1000, a marker at 1400 and 1000 bytes, the first 400 end the old segment and
      // the other 600 begin the next.
      segment_.insert(segment_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(before));
      bytes = bytes.subspan(before);
      position = marker.position;
      // Must come before start_ moves: the segment's headers and the position of its units are
      // taken from the old start.
      finish_segment();
      start_ = position;
    }
    segment_.insert(segment_.end(), bytes.begin(), bytes.end());
  }

  std::optional<Unit> next(bool at_end) override {
    if (at_end && !segment_.empty()) finish_segment();
    if (ready_.empty()) return std::nullopt;
    Unit unit = std::move(ready_.front());
    ready_.pop_front();
    return unit;
  }

  void restart(uint64_t position) override {
    // Units in ready_ were cut whole before the gap and still go out.
    segment_.clear();
    start_ = position;
  }

 private:
  void finish_segment() {
    if (segment_.empty()) return;
    const RemuxedSegment remuxed = remux_hls_segment(kept_->headers_at(start_), segment_);
    segment_.clear();
    for (const FrameSplitter::Frame& frame : remuxed.frames) {
      Unit unit;
      unit.position = start_;
      unit.duration_us = samples_us(frame.header.samples, frame.header.rate);
      unit.mpeg_audio = frame.header.kind == FrameKind::Mpeg;
      unit.bytes = frame.bytes;
      ready_.push_back(std::move(unit));
    }
  }

  std::shared_ptr<const ShiftReader> kept_;
  uint64_t start_;
  std::vector<uint8_t> segment_;
  std::deque<Unit> ready_;
};

}  // namespace

std::unique_ptr<UnitCutter> make_unit_cutter(ShiftContainer container, std::shared_ptr<const ShiftReader> kept,
                                             uint64_t position) {
  switch (container) {
    case ShiftContainer::Mp3:
    case ShiftContainer::Adts:
      return std::make_unique<FrameCutter>(position);
    case ShiftContainer::Ogg:
      return std::make_unique<PageCutter>(std::move(kept), position);
    case ShiftContainer::Hls:
      return std::make_unique<SegmentCutter>(std::move(kept), position);
    default:
      return nullptr;
  }
}

}  // namespace quillaudio
