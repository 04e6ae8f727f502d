#include "platform/audio/net/hls_playlist.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/audio/base/ascii_text.h"
#include "platform/audio/net/url_resolve.h"

namespace quillaudio {
namespace {

// Every number a playlist carries is read by one of these two, and one out of its sane
// range counts as absent, as if the station had not sent it: the engine's arithmetic on
// it can then never overflow, and a guessed value in place of a wrong one would say no
// more about the stream than none.

// A count written in decimal digits alone, at most max.
std::optional<long long> read_count(std::string_view s, long long max) {
  s = trim(s);
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || s.front() == '-' || error != std::errc{} || end != s.data() + s.size() || value > max)
    return std::nullopt;
  return value;
}

// A duration in seconds: finite, not negative, at most a day (a whole programme in one
// segment is the longest a station sends).
std::optional<double> read_seconds(std::string_view s) {
  s = trim(s);
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc{} || end != s.data() + s.size() || !std::isfinite(value) || value < 0 ||
      value > kHlsMaxSeconds)
    return std::nullopt;
  return value;
}

}  // namespace

std::string hls_attribute(std::string_view attributes, std::string_view name) {
  size_t pos = 0;
  while (pos < attributes.size()) {
    const size_t eq = attributes.find('=', pos);
    if (eq == std::string_view::npos) return "";
    const std::string_view key = trim(attributes.substr(pos, eq - pos));
    size_t value_start = eq + 1, value_end;
    std::string_view value;
    if (value_start < attributes.size() && attributes[value_start] == '"') {
      value_end = attributes.find('"', value_start + 1);
      if (value_end == std::string_view::npos) value_end = attributes.size();
      value = attributes.substr(value_start + 1, value_end - value_start - 1);
      value_end = attributes.find(',', value_end);
    } else {
      value_end = attributes.find(',', value_start);
      value = trim(attributes.substr(
          value_start, value_end == std::string_view::npos ? std::string_view::npos : value_end - value_start));
    }
    if (key == name) return std::string(value);
    if (value_end == std::string_view::npos) return "";
    pos = value_end + 1;
  }
  return "";
}

bool looks_like_hls(std::string_view text) {
  text = strip_utf8_bom(text);
  return trim(text.substr(0, text.find_first_of("\r\n"))).starts_with("#EXTM3U") &&
         text.find("#EXT-X-") != std::string_view::npos;
}

HlsPlaylist parse_hls_playlist(std::string_view text, std::string_view base_url, const HlsLimits& limits) {
  HlsPlaylist out;
  if (text.size() > limits.max_bytes) {
    out.error = "playlist larger than " + std::to_string(limits.max_bytes) + " bytes";
    return out;
  }
  text = strip_utf8_bom(text);
  if (!text.starts_with("#EXTM3U")) {
    out.error = "not an HLS playlist (no #EXTM3U)";
    return out;
  }

  // State carried from tags to the address line they describe.
  bool pending_variant = false;
  HlsVariant variant;
  bool pending_segment = false;
  HlsSegment segment;
  bool discontinuity = false;
  std::string map_uri;
  long long next_sequence = 0;
  bool sequence_set = false;
  bool numbered = false;  // a segment has taken its number
  bool too_many = false;

  auto resolve = [&](std::string_view ref) {
    auto url = resolve_url(base_url, ref);
    if (!url) ++out.rejected_uris;
    return url;
  };

  const bool lines_ok = for_each_line(text, limits.max_line, [&](std::string_view line) {
    if (line.empty() || too_many) return;
    if (line[0] == '#') {
      if (line.starts_with("#EXT-X-STREAM-INF:")) {
        variant = HlsVariant{};
        const std::string_view attrs = line.substr(18);
        variant.bandwidth = read_count(hls_attribute(attrs, "BANDWIDTH"), kHlsMaxCount).value_or(0);
        variant.codecs = hls_attribute(attrs, "CODECS");
        variant.audio_group = hls_attribute(attrs, "AUDIO");
        pending_variant = true;
      } else if (line.starts_with("#EXT-X-MEDIA:")) {
        const std::string_view attrs = line.substr(13);
        if (hls_attribute(attrs, "TYPE") != "AUDIO") return;
        HlsRendition r;
        r.group_id = hls_attribute(attrs, "GROUP-ID");
        r.name = hls_attribute(attrs, "NAME");
        r.is_default = hls_attribute(attrs, "DEFAULT") == "YES";
        const std::string uri = hls_attribute(attrs, "URI");
        if (!uri.empty()) {
          auto url = resolve(uri);
          if (!url) return;
          r.uri = *url;
        }
        out.audio.push_back(std::move(r));
      } else if (line.starts_with("#EXTINF:")) {
        segment = HlsSegment{};
        segment.extinf = std::string(line.substr(8));
        // The title after the comma is kept as sent even when the duration is unreadable.
        segment.duration =
            read_seconds(std::string_view(segment.extinf).substr(0, segment.extinf.find(','))).value_or(0);
        pending_segment = true;
      } else if (line.starts_with("#EXT-X-TARGETDURATION:")) {
        out.target_duration = read_seconds(line.substr(22)).value_or(0);
      } else if (line.starts_with("#EXT-X-MEDIA-SEQUENCE:")) {
        // Out of range, the tag is left unread and the segments are numbered from 0. A
        // finished playlist plays as well without it; a live one then finds nothing
        // new on its reloads and ends, where a number that wrapped round would have
        // had it play the same segments again on every reload.
        // It numbers the segments that follow it; once one is numbered, or a first
        // tag has been read, a further tag would number two segments alike.
        if (sequence_set || numbered) return;
        const std::optional<long long> sequence = read_count(line.substr(22), kHlsMaxSequence);
        if (!sequence) return;
        out.media_sequence = *sequence;
        next_sequence = out.media_sequence;
        sequence_set = true;
      } else if (line.starts_with("#EXT-X-DISCONTINUITY-SEQUENCE:")) {
        out.discontinuity_sequence = read_count(line.substr(30), kHlsMaxSequence).value_or(0);
      } else if (line.starts_with("#EXT-X-DISCONTINUITY") && !line.starts_with("#EXT-X-DISCONTINUITY-")) {
        discontinuity = true;
      } else if (line.starts_with("#EXT-X-MAP:")) {
        auto url = resolve(hls_attribute(line.substr(11), "URI"));
        map_uri = url ? *url : "";
      } else if (line.starts_with("#EXT-X-ENDLIST")) {
        out.ended = true;
      }
      return;
    }
    // An address line.
    if (pending_variant) {
      pending_variant = false;
      if (out.variants.size() >= limits.max_variants) {
        too_many = true;
        return;
      }
      if (auto url = resolve(line)) {
        variant.uri = *url;
        out.variants.push_back(std::move(variant));
      }
      return;
    }
    if (!pending_segment) segment = HlsSegment{};
    pending_segment = false;
    segment.sequence = next_sequence++;
    numbered = true;
    segment.discontinuity = discontinuity;
    discontinuity = false;
    segment.map_uri = map_uri;
    if (out.segments.size() >= limits.max_segments) {
      too_many = true;
      return;
    }
    if (auto url = resolve(line)) {
      segment.uri = *url;
      out.segments.push_back(std::move(segment));
    }
  });

  if (!lines_ok) {
    out.error = "playlist line longer than " + std::to_string(limits.max_line) + " bytes";
    return out;
  }
  if (too_many) {
    out.error = "playlist lists too many entries";
    out.variants.clear();
    out.segments.clear();
    return out;
  }
  out.kind = !out.variants.empty() || (out.segments.empty() && !out.audio.empty()) ? HlsKind::Master : HlsKind::Media;
  return out;
}

}  // namespace quillaudio
