/*
 * Follows the framing of a stream as its bytes come in and reports points where reading can start,
 * each with its media time, along with the header pages and comments of Ogg links. feed gathers
 * bytes in pending_ and lets the scan for the detected container use them up from the front; a
 * scan returns the bytes used, or 0 to wait for more, and what is left stays for the next feed.
 * Media time comes from samples, granules or, without framing, a byte rate.
 */
#include "platform/audio/shift/byte_scanner.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/base/media_time.h"

namespace quillaudio {

namespace {

constexpr size_t kOggHeader = 27;
constexpr uint8_t kOggContinued = 1, kOggBos = 2;
// Bytes looked through for a framing before the stream is taken for one without.
constexpr uint64_t kDetectBytes = 256 * 1024;
// Without framing, a resync point every this many bytes.
constexpr uint64_t kRawSpacing = 16 * 1024;

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) {
  return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32;
}
bool ogg_capture(const uint8_t* p) {
  return std::memcmp(p, "OggS", 4) == 0;
}

// The size of the ID3v2 tag at p (footer included), or 0.
size_t id3_size(const uint8_t* p, size_t size) {
  if (size < 10 || std::memcmp(p, "ID3", 3) != 0) return 0;
  // Each size byte carries 7 bits: 00 00 02 01 is 2 * 128 + 1 = 257, and 267 with the 10-byte
  // header; a footer adds 10 more.
  return 10 +
         ((size_t{p[6]} & 0x7f) << 21 | (size_t{p[7]} & 0x7f) << 14 | (size_t{p[8]} & 0x7f) << 7 |
          (size_t{p[9]} & 0x7f)) +
         ((p[5] & 0x10) ? 10 : 0);
}

}  // namespace

uint64_t ByteScanner::media_us() const {
  if (container_ == ShiftContainer::Raw) return samples_us(pending_start_, byte_rate_);
  if (link_ && container_ == ShiftContainer::Ogg) {
    // Nothing up to the origin counts as audio: with origin 312 and last granule 48312, 48000
    // samples count.
    const uint64_t granule = link_->last_granule > link_->origin ? link_->last_granule - link_->origin : 0;
    return add_us(link_->base_us, samples_us(granule, link_->rate));
  }
  return add_us(run_base_us_, samples_us(run_samples_, run_rate_));
}

void ByteScanner::feed(std::span<const uint8_t> bytes, ScanFindings& found) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  size_t at = 0;
  while (at < pending_.size()) {
    size_t used = 0;
    if (container_ == ShiftContainer::Unknown && !detect(at)) break;
    switch (container_) {
      case ShiftContainer::Ogg:
        used = scan_ogg(at, found);
        break;
      case ShiftContainer::Mp3:
      case ShiftContainer::Adts:
        used = scan_frames(at, found);
        break;
      case ShiftContainer::Raw:
        used = scan_raw(at, found);
        break;
      case ShiftContainer::Unknown:
        // A tag in front of the audio, or a byte that begins nothing.
        used =
            std::min(std::max<size_t>(id3_size(pending_.data() + at, pending_.size() - at), 1), pending_.size() - at);
        if (pending_start_ + at + used > kDetectBytes) container_ = ShiftContainer::Raw;
        break;
      case ShiftContainer::Hls:
        used = pending_.size() - at;
        break;
    }
    if (used == 0) break;
    at += used;
  }
  // Tags and detection need a look at the bytes to come; everything else is framed.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
  pending_start_ += at;
  // After the pages: a link's comments come with its media time, known from its first page.
  comments_.feed(bytes, [&](OggBitstreamComments c) {
    std::string text = ogg_tag_text(c);
    // A reconnection sends the headers of the link already playing again.
    if (last_comments_ && last_comments_->first == c.serial && last_comments_->second == text) return;
    last_comments_.emplace(c.serial, text);
    const uint64_t media_us = link_ && link_->position == c.stream_offset ? link_->base_us : this->media_us();
    found.links.push_back(KeptMarker{MarkerKind::OggComments, c.stream_offset, media_us,
                                     std::make_shared<const std::string>(std::move(text))});
  });
}

// False asks for more bytes; true with the container still Unknown tells feed to pass over what
// lies here. One header can be chance, so a second page or frame must follow right behind the
// first.
bool ByteScanner::detect(size_t at) {
  const uint8_t* p = pending_.data() + at;
  const size_t left = pending_.size() - at;
  if (left < kOggHeader) return false;
  if (ogg_capture(p)) {
    const size_t size = ogg_page_size(at);
    // Size 0 means either a segment table not all here yet, which waits, or a version other than
    // 0, which is no page and is skipped.
    if (size == 0 || left < size + 4) return size == 0 && p[4] != 0;
    if (ogg_capture(p + size)) container_ = ShiftContainer::Ogg;
    return true;
  }
  const std::optional<FrameHeader> h = frame_at(at);
  if (!h) return true;
  if (left < h->length + 7) return false;
  const std::optional<FrameHeader> next = frame_at(at + h->length);
  if (next && next->signature == h->signature && next->kind == h->kind)
    container_ = h->kind == FrameKind::Adts ? ShiftContainer::Adts : ShiftContainer::Mp3;
  return true;
}

std::optional<FrameHeader> ByteScanner::frame_at(size_t at) const {
  const uint8_t* p = pending_.data() + at;
  const size_t left = pending_.size() - at;
  // Until the container is known both kinds are tried, MPEG first; after that only the known one,
  // so that chance bytes are not taken for the other.
  if (container_ != ShiftContainer::Adts)
    if (auto h = mpeg_frame(p, left)) return h;
  if (container_ != ShiftContainer::Mp3) return adts_frame(p, left);
  return std::nullopt;
}

void ByteScanner::note_point(uint64_t position, uint64_t media_us, bool forced, ScanFindings& found) {
  if (!forced && last_point_us_ && media_us < *last_point_us_ + kResyncSpacingUs) return;
  last_point_us_ = media_us;
  found.points.push_back(ResyncPoint{position, media_us});
}

void ByteScanner::on_frame(uint64_t position, const FrameHeader& h, ScanFindings& found) {
  if (h.rate != run_rate_) {
    // The time so far must be taken at the old rate before the samples are cleared: 88200 samples
    // at 44100 Hz become a base of 2 seconds.
    run_base_us_ = media_us();
    run_samples_ = 0;
    run_rate_ = h.rate;
  }
  // Comes before the frame's samples are added, so the point has the time at which the frame
  // begins. The first frame after lost sync gets a point whatever the spacing.
  note_point(position, media_us(), !synced_, found);
  synced_ = true;
  signature_ = h.signature;
  run_samples_ += h.samples;
}

size_t ByteScanner::scan_frames(size_t at, ScanFindings& found) {
  const size_t left = pending_.size() - at;
  if (left < 9) return 0;
  const std::optional<FrameHeader> h = frame_at(at);
  if (synced_ && h && h->signature == signature_) {
    if (left < h->length) return 0;
    on_frame(pending_start_ + at, *h, found);
    return h->length;
  }
  synced_ = false;
  if (!h) return 1;
  // Out of step (a reconnection, a damaged frame): a frame counts once the next one
  // follows it.
  if (left < h->length + 7) return 0;
  const std::optional<FrameHeader> next = frame_at(at + h->length);
  if (!next || next->signature != h->signature) return 1;
  on_frame(pending_start_ + at, *h, found);
  return h->length;
}

size_t ByteScanner::ogg_page_size(size_t at) const {
  const uint8_t* p = pending_.data() + at;
  const size_t left = pending_.size() - at;
  if (left < kOggHeader || p[4] != 0) return 0;
  const size_t segments = p[26];
  if (left < kOggHeader + segments) return 0;
  size_t body = 0;
  // Two segments of 255 and 45 bytes make a page of 27 + 2 + 300 = 329 bytes. The size may exceed
  // what has come, which callers check.
  for (size_t i = 0; i < segments; ++i) body += p[kOggHeader + i];
  return kOggHeader + segments + body;
}

size_t ByteScanner::scan_ogg(size_t at, ScanFindings& found) {
  const size_t left = pending_.size() - at;
  if (left < kOggHeader) return 0;
  const uint8_t* p = pending_.data() + at;
  if (!ogg_capture(p)) {
    synced_ = false;
    return 1;
  }
  if (p[4] != 0) return 1;
  if (left < kOggHeader + p[26]) return 0;
  const size_t size = ogg_page_size(at);
  if (left < size) return 0;
  if (!synced_) {
    // A capture pattern found by searching counts once the next page follows it.
    if (left < size + 4) return 0;
    if (!ogg_capture(p + size)) return 1;
  }
  synced_ = true;
  on_ogg_page(at, size, found);
  return size;
}

void ByteScanner::on_ogg_page(size_t at, size_t size, ScanFindings& found) {
  const uint8_t* p = pending_.data() + at;
  const uint64_t position = pending_start_ + at;
  const uint8_t flags = p[5];
  const uint64_t granule = le64(p + 6);
  const uint32_t serial = le32(p + 14);
  if (flags & kOggBos) {
    OggLink link;
    link.serial = serial;
    link.position = position;
    // media_us still reads the link before this one, so time goes on across links instead of
    // starting again at 0.
    link.base_us = link_ ? media_us() : 0;
    const uint8_t* packet = p + kOggHeader + p[26];
    const size_t packet_size = size - kOggHeader - p[26];
    if (packet_size >= 16 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
      link.rate = le32(packet + 12);
    } else if (packet_size >= 12 && std::memcmp(packet, "OpusHead", 8) == 0) {
      link.origin = static_cast<uint64_t>(packet[10] | packet[11] << 8);  // the pre-skip
    } else if (packet_size >= 30 && std::memcmp(packet,
                                                "\x7f"
                                                "FLAC",
                                                5) == 0) {
      const uint8_t* info = packet + 17;
      // The rate is 20 bits wide: bytes 0A C4 and a high half of 4 give 0xAC44, which is 44100 Hz.
      link.rate = static_cast<uint32_t>(info[10]) << 12 | info[11] << 4 | info[12] >> 4;
    }
    // Opus granules count at 48000 whatever the input rate was, and the same serves a header that
    // gives no rate.
    if (link.rate == 0) link.rate = 48000;
    link_ = std::move(link);
  }
  if (!link_ || serial != link_->serial) return;  // another bitstream, or one whose start was missed
  OggLink& link = *link_;
  const bool no_granule = granule == UINT64_MAX;
  const bool first_data = link.collecting && granule != 0 && !no_granule;
  if (link.collecting) {
    // Pages before the first audio are kept as the link's headers; the 1 MiB cap keeps pages
    // without a granule from piling up for good.
    if (granule == 0 || (no_granule && link.headers.size() < (1u << 20))) {
      link.headers.append(reinterpret_cast<const char*>(p), size);
      return;
    }
    link.collecting = false;
    found.headers.push_back(ScanFindings::Headers{link.position, std::move(link.headers)});
    link.headers.clear();
    // A page that continues a packet is no place to start, as a decoder would get only the
    // packet's end.
    if (!(flags & kOggContinued)) note_point(position, media_us(), true, found);
  } else if (!(flags & kOggContinued)) {
    note_point(position, media_us(), false, found);
  }
  if (no_granule) return;
  const uint64_t most_step = first_data ? kMostFirstPageUs : kMostGranuleStepUs;
  if (granule > link.last_granule && samples_us(granule - link.last_granule, link.rate) > most_step) {
    // A jump over the limit is not counted as audio. The base is set first, while media_us still
    // uses the old origin. With 2 seconds counted and a jump to 9600000, the time stays at 2
    // seconds, and at rate 48000 a next page at 9648000 makes it 3.
    link.base_us = media_us();
    link.origin = granule;
  }
  // A granule that goes back does not turn the time back.
  link.last_granule = std::max(link.last_granule, granule);
}

size_t ByteScanner::scan_raw(size_t at, ScanFindings& found) {
  const uint64_t position = pending_start_ + at;
  // Stopping at each multiple of 16384 lets a later call land exactly on it: from 20000 at most
  // 12768 bytes are used, up to 32768.
  const uint64_t next = (position / kRawSpacing + 1) * kRawSpacing;
  const size_t used = static_cast<size_t>(std::min<uint64_t>(next - position, pending_.size() - at));
  if (position % kRawSpacing == 0) found.points.push_back(ResyncPoint{position, samples_us(position, byte_rate_)});
  return used;
}

}  // namespace quillaudio
