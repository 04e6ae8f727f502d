#pragma once
// Finds the comment header of every logical bitstream in an Ogg byte stream, fed in
// chunks of any size: a chained stream (a new bitstream at each title change) gives
// one report per link. Comments are reported as sent: "key=value", case kept.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillaudio {

enum class OggCodecKind { Unknown, Vorbis, Opus, Flac };

struct OggBitstreamComments {
  uint64_t stream_offset = 0;  // input byte offset of the bitstream's first page
  uint32_t serial = 0;
  OggCodecKind codec = OggCodecKind::Unknown;
  std::string vendor;
  std::vector<std::string> comments;  // "key=value" lines as sent
};

class OggCommentScanner {
 public:
  using Sink = std::function<void(OggBitstreamComments)>;

  // Largest comment packet read; the comments that fit within it are reported.
  static constexpr size_t kMaxCommentPacket = 1u << 20;
  static constexpr size_t kMaxCommentCount = 4096;

  // Reads more bytes; calls sink once for each bitstream whose comment header is
  // complete within them. Bytes that are no valid Ogg page are skipped.
  void feed(std::span<const uint8_t> bytes, const Sink& sink);

  // Bytes fed so far.
  uint64_t offset() const { return consumed_ + buffer_.size(); }

 private:
  struct Stream {
    uint64_t offset = 0;
    OggCodecKind codec = OggCodecKind::Unknown;
    int packets = 0;        // complete packets seen
    std::string packet;     // the packet being put together
    bool overflow = false;  // the packet grew past kMaxCommentPacket
    bool done = false;      // comments reported or no longer expected
  };

  // Reads the page at buffer_[at]; returns how many bytes it used (0 when more are
  // needed).
  size_t parse_page(size_t at, const Sink& sink);
  void on_packet(uint32_t serial, Stream& stream, const Sink& sink);

  std::vector<uint8_t> buffer_;
  uint64_t consumed_ = 0;  // input offset of buffer_[0]
  std::unordered_map<uint32_t, Stream> streams_;
};

// Reads a Vorbis comment structure (vendor, then count and "key=value" entries, all
// lengths little-endian 32-bit); stops at the first entry that runs past the end.
bool parse_vorbis_comment_block(std::span<const uint8_t> data, std::string& vendor, std::vector<std::string>& comments,
                                size_t max_count);

// "key=value" lines, each zero-terminated, closed by an empty line: the OGG tag.
std::string ogg_tag_text(const OggBitstreamComments& comments);

// The checksum of a whole Ogg page as its header should carry it (the field itself
// counted as zeros).
uint32_t ogg_page_crc(const uint8_t* page, size_t size);

}  // namespace quillaudio
