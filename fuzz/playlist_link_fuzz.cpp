// Station links that are playlists (PLS, M3U): what an answer is, and the stream
// addresses it names, resolved against the link's own address. The body is the
// input; the last bytes choose the content type, the address and the entry limit.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>

#include "fuzz/fuzz_check.h"
#include "platform/audio/include/playlist_link.h"
#include "platform/audio/net/url_resolve.h"

using namespace quillaudio;

namespace {

// The empty type stands for an answer without one. The last entry has outer spaces and mixed case,
// so a type reaches the detection untrimmed too.
constexpr std::array<std::string_view, 8> kContentTypes = {"",
                                                           "audio/x-scpls",
                                                           "audio/mpegurl; charset=utf-8",
                                                           "application/vnd.apple.mpegurl",
                                                           "audio/mpeg",
                                                           "text/plain",
                                                           "application/ogg",
                                                           " Audio/X-MPEGURL "};

// The bases vary what resolving depends on: a port, a query and fragment, no path at all, an
// upper-case scheme with dot segments, a scheme other than http or https, and no address.
constexpr std::array<std::string_view, 6> kAddresses = {"http://radio.example/listen.pls",
                                                        "https://radio.example:8443/a/b/live.m3u?sid=1#top",
                                                        "http://radio.example",
                                                        "HTTPS://Radio.Example/x/./../stream.M3U8",
                                                        "ftp://radio.example/list.pls",
                                                        ""};

// The cast matters where char is signed: byte 0xC3 would be -61 there, below 0x20, and UTF-8 text
// would count as control characters.
bool HasControlChar(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A refused reference passes. Only a result binds: it must be an http or https address, and its
// reference must hold no control character.
void CheckResolved(std::string_view base, std::string_view reference) {
  const std::optional<std::string> url = resolve_url(base, reference);
  if (!url) return;
  FUZZ_CHECK(is_http_url(*url));
  FUZZ_CHECK(!HasControlChar(reference));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string_view type = kContentTypes[input.ConsumeIntegralInRange<std::size_t>(0, kContentTypes.size() - 1)];
  const std::string_view address = kAddresses[input.ConsumeIntegralInRange<std::size_t>(0, kAddresses.size() - 1)];
  // Zero is in the range, and then both lists below must come back empty. The three choices come
  // before the body, which takes all bytes left.
  const auto maxEntries = input.ConsumeIntegralInRange<std::size_t>(0, 80);
  const std::string body = input.ConsumeRemainingBytesAsString();

  const PlaylistLinkKind detected = detect_playlist_link(type, address, body);
  if (body.empty()) FUZZ_CHECK(detected == PlaylistLinkKind::None);
  // Both readers run whatever was detected, so each also meets bodies of the other form or of
  // none.
  for (const PlaylistLinkKind kind : {PlaylistLinkKind::Pls, PlaylistLinkKind::M3u}) {
    const std::vector<std::string> entries = playlist_link_entries(kind, body, address, maxEntries);
    FUZZ_CHECK(entries.size() <= maxEntries);
    for (const std::string& entry : entries) FUZZ_CHECK(is_http_url(entry));
  }

  // Every line as a reference, against a fixed address and against the first line.
  std::string_view text = body;
  const std::string_view first = fuzz::TakeField(text);
  // The cap keeps a body of many short lines cheap: at most 64 lines, each resolved twice.
  for (int i = 0; i < 64 && !text.empty(); ++i) {
    const std::string_view line = fuzz::TakeField(text);
    CheckResolved(address, line);
    // Here the base is input as well, so the result must hold for a malformed base too.
    CheckResolved(first, line);
  }
  return 0;
}
