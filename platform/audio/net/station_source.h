#pragma once
// The source of a station's address: a first look at the answer tells an audio stream
// (played over HTTP/ICY), an HLS playlist (played segment by segment) and a station
// link that is a PLS or M3U playlist (its entries tried in order) apart. One open asks
// no address twice and tries a bounded number of link entries in all; an entry with
// others after it gets a share of the time-out to answer.

#include <memory>

#include "platform/audio/base/format_registry.h"
#include "platform/audio/net/source.h"

namespace quillaudio {

struct StationOptions {
  NetOptions net;
  // Follow PLS/M3U station links; when false such an answer is no audio.
  bool follow_playlist_links = false;
};

// formats must outlive the source.
std::unique_ptr<Source> make_station_source(StationOptions options, const FormatRegistry& formats);

}  // namespace quillaudio
