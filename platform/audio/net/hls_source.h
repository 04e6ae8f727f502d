#pragma once
// HLS: reads a master or media playlist, follows the live media playlist as it grows
// and feeds the stream's byte ring with its segments in order, one after another, with
// an HLS marker (the segment's "#EXTINF:" text) where each segment's bytes begin.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/audio/base/format_registry.h"
#include "platform/audio/net/source.h"

namespace quillaudio {

// True when a variant's CODECS list holds only codecs the engine decodes with the
// modules now enabled (an empty list is taken as decodable).
bool hls_codecs_playable(std::string_view codecs, const FormatRegistry& formats);

// first: the answer to options.url when it has been read already (it is not asked again).
std::unique_ptr<Source> make_hls_source(NetOptions options, const FormatRegistry& formats,
                                        std::optional<FirstAnswer> first = std::nullopt);

}  // namespace quillaudio
