#pragma once
// Reading HLS playlists: a master playlist (variants and audio renditions) or a media
// playlist (segments). Text in, values out; every address is resolved against the
// playlist's own address and only http(s) addresses are kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillaudio {

// The largest numbers read from a playlist; a larger one counts as absent. The format
// allows sequence numbers up to 2^64-1, past any signed number; stations count one
// segment every few seconds, from 0 or from a clock, and 2^53 leaves room for either
// for ages while a sequence number plus any segment count stays far from overflow.
inline constexpr long long kHlsMaxSequence = 1LL << 53;
inline constexpr long long kHlsMaxCount = 1LL << 53;  // BANDWIDTH
inline constexpr double kHlsMaxSeconds = 86400;       // durations: at most a day

struct HlsLimits {
  size_t max_bytes = 4u << 20;  // a playlist larger than this is refused
  size_t max_line = 16u << 10;  // a longer line is refused
  size_t max_segments = 20000;
  size_t max_variants = 200;
};

struct HlsVariant {
  std::string uri;
  long long bandwidth = 0;  // BANDWIDTH, bits per second (0 when missing or out of range)
  std::string codecs;       // CODECS without quotes, "" when missing
  std::string audio_group;  // AUDIO group id, "" when none
};

struct HlsRendition {
  std::string group_id;
  std::string name;
  std::string uri;  // "" when the rendition is carried inside the variant
  bool is_default = false;
};

struct HlsSegment {
  std::string uri;
  double duration = 0;         // seconds; 0 when missing or out of range
  std::string extinf;          // the "#EXTINF:" line's text after the colon, as sent
  long long sequence = 0;      // media sequence number
  bool discontinuity = false;  // "#EXT-X-DISCONTINUITY" before this segment
  std::string map_uri;         // "#EXT-X-MAP" initialisation section in force, "" if none
};

enum class HlsKind { NotHls, Master, Media };

struct HlsPlaylist {
  HlsKind kind = HlsKind::NotHls;
  std::string error;  // why the text was refused; "" when it was read
  // Master playlist
  std::vector<HlsVariant> variants;
  std::vector<HlsRendition> audio;  // TYPE=AUDIO renditions
  // Media playlist
  double target_duration = 0;    // seconds; 0 when missing or out of range
  long long media_sequence = 0;  // 0 when missing or out of range
  // "#EXT-X-DISCONTINUITY-SEQUENCE": 0 when missing or out of range
  long long discontinuity_sequence = 0;
  bool ended = false;  // "#EXT-X-ENDLIST"
  std::vector<HlsSegment> segments;
  // Entries dropped because their address was not http(s) or could not be resolved.
  size_t rejected_uris = 0;
};

// True when text is an extended M3U that uses HLS tags (#EXT-X-...).
bool looks_like_hls(std::string_view text);

// Parses a playlist fetched from base_url. A text without "#EXTM3U" (after an optional
// byte-order mark) gives kind NotHls; a playlist over the limits gives an error.
HlsPlaylist parse_hls_playlist(std::string_view text, std::string_view base_url, const HlsLimits& limits = {});

// Attribute value of an attribute list ("BANDWIDTH=1,CODECS=\"a,b\""), quotes removed;
// "" when absent.
std::string hls_attribute(std::string_view attributes, std::string_view name);

}  // namespace quillaudio
