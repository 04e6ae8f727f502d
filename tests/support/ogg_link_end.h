#pragma once
// The odd ways real encoders close an Ogg logical bitstream: some flush an empty packet
// with the end-of-stream flag, so the link's last page carries an empty last packet,
// either after its last audio packet or on an end-of-stream page of its own.

#include <cstdint>
#include <string>

namespace test_support {

enum class OggLinkEnd {
  // The last page as the encoder wrote it.
  AsWritten,
  // An empty packet after the last audio packet, on the same end-of-stream page.
  EmptyPacketOnLastPage,
  // The last audio page no longer ends the stream; a page of its own, flagged as the
  // end, carries one empty packet.
  EmptyEndPage,
};

// The Ogg bytes of one link (a single logical bitstream) with its end rewritten.
std::string WithLinkEnd(const std::string& link, OggLinkEnd end);

// The checksum of an Ogg page (its checksum field taken as zero).
uint32_t OggPageChecksum(const std::string& page);

}  // namespace test_support
