#pragma once
// The ID3v2 tag in front of a recorded MP3 or ADTS file: its title, artist and station.

#include <cstdint>
#include <string>
#include <vector>

namespace quillaudio {

struct TrackTag {
  std::string title;    // UTF-8; TIT2
  std::string artist;   // UTF-8; TPE1
  std::string station;  // UTF-8; TRSN
};

// An ID3v2.4 tag with the fields that are not empty, all in UTF-8; empty when all are.
std::vector<uint8_t> id3v2_tag(const TrackTag& tag);

}  // namespace quillaudio
