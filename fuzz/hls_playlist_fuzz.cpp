// HLS playlists, master or media, read against the playlist's own address. The
// playlist is the input; its last bytes choose the address and the limits.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>

#include "fuzz/fuzz_check.h"
#include "platform/audio/net/hls_playlist.h"
#include "platform/audio/net/url_resolve.h"

using namespace quillaudio;

namespace {

constexpr std::array<std::string_view, 4> kAddresses = {"https://cdn.example/live/radio/index.m3u8?token=1",
                                                        "http://cdn.example", "http://cdn.example/a/b/c/../x.m3u8#f",
                                                        "file:///tmp/index.m3u8"};

// Small limits reach every refusal with small inputs; the default ones are the engine's.
constexpr HlsLimits kSmallLimits{.max_bytes = 2048, .max_line = 256, .max_segments = 8, .max_variants = 4};

void Check(const HlsPlaylist& playlist, const HlsLimits& limits) {
  FUZZ_CHECK(playlist.error.empty() == (playlist.kind != HlsKind::NotHls));
  FUZZ_CHECK(playlist.segments.size() <= limits.max_segments);
  FUZZ_CHECK(playlist.variants.size() <= limits.max_variants);
  if (playlist.kind == HlsKind::Master) FUZZ_CHECK(!playlist.variants.empty() || !playlist.audio.empty());
  for (const HlsVariant& variant : playlist.variants) FUZZ_CHECK(is_http_url(variant.uri));
  for (const HlsRendition& rendition : playlist.audio) FUZZ_CHECK(rendition.uri.empty() || is_http_url(rendition.uri));
  for (std::size_t i = 0; i < playlist.segments.size(); ++i) {
    const HlsSegment& segment = playlist.segments[i];
    FUZZ_CHECK(is_http_url(segment.uri));
    FUZZ_CHECK(segment.map_uri.empty() || is_http_url(segment.map_uri));
    // Numbers start at the media sequence, never negative, and count the playlist's
    // address lines, so they only grow.
    FUZZ_CHECK(segment.sequence >= 0);
    if (i > 0) FUZZ_CHECK(segment.sequence > playlist.segments[i - 1].sequence);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string_view address = kAddresses[input.ConsumeIntegralInRange<std::size_t>(0, kAddresses.size() - 1)];
  const bool small = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  const HlsLimits limits = small ? kSmallLimits : HlsLimits{};
  const HlsPlaylist playlist = parse_hls_playlist(text, address, limits);
  Check(playlist, limits);
  looks_like_hls(text);

  // The attribute reader on each line's text after its tag.
  std::string_view rest = text;
  for (int i = 0; i < 64 && !rest.empty(); ++i) {
    const std::string_view line = fuzz::TakeField(rest);
    const std::size_t colon = line.find(':');
    const std::string_view attributes = colon == std::string_view::npos ? line : line.substr(colon + 1);
    for (const std::string_view name : {"BANDWIDTH", "CODECS", "URI", "TYPE"}) {
      FUZZ_CHECK(hls_attribute(attributes, name).size() <= attributes.size());
    }
  }
  return 0;
}
