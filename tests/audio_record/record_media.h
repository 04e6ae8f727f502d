#pragma once
// Station bytes made by ffmpeg for the recording tests, and recorded files read back
// by ffprobe and ffmpeg.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace record_test {

enum class ToneCodec { Mp3, Aac };

// A stereo 44.1 kHz tone as a station sends it: MP3 frames or ADTS, nothing else.
std::string EncodeTone(ToneCodec codec, double seconds, double frequencyHz, const std::string& folder);

struct HlsSegmentBytes {
  std::string bytes;
  uint64_t durationUs = 0;
};
// The MPEG-TS segments (one second each) of a tone.
std::vector<HlsSegmentBytes> HlsTone(ToneCodec codec, double seconds, const std::string& folder);

struct Probed {
  std::string format;                       // ffprobe's format_name
  double seconds = 0;                       // duration, from decoding every frame
  std::map<std::string, std::string> tags;  // format and stream tags, keys in lower case
  std::string errors;                       // what decoding the whole file reported
};
Probed Probe(const std::string& path);

}  // namespace record_test
