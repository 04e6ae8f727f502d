#include "platform/audio/net/hls_source.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "platform/audio/base/ascii_text.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/hls_heard.h"
#include "platform/audio/net/hls_playlist.h"
#include "platform/audio/net/http_fetch.h"
#include "platform/audio/net/link_watch.h"
#include "platform/audio/net/net_waker.h"

namespace quillaudio {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A master playlist may point at another master this many times (a loop ends here).
constexpr int kMaxPlaylistNesting = 3;
constexpr size_t kMaxSegmentBytes = 16u << 20;
constexpr size_t kMaxInitSectionBytes = 1u << 20;
constexpr size_t kRingChunk = 16 * 1024;
// A failed segment is asked once more before the next one is tried.
constexpr int kSegmentTries = 2;
// Refused requests in a row (segments and playlist reloads) after which the stream
// ends: three segments, each tried twice. Requests that reach no server (the network
// is gone) never end the stream.
constexpr int kMaxFailuresInRow = 3 * kSegmentTries;
// The pause after the first failure of a run; it doubles with each failure after it,
// up to the longest (longer while no server is reached).
constexpr milliseconds kFirstFailurePause(250);
constexpr milliseconds kLongestFailurePause(4000);
constexpr milliseconds kLongestUnreachablePause(30000);

enum class CodecClass { Audio, Video, Unplayable };

CodecClass classify_codec(const std::string& codec, const FormatRegistry& formats) {
  auto enabled = [&](FormatModule m) { return formats.enabled(m) ? CodecClass::Audio : CodecClass::Unplayable; };
  if (codec == "mp4a.40.34" || codec == "mp4a.69" || codec == "mp4a.6b" || codec == "mp3") return CodecClass::Audio;
  if (codec.starts_with("mp4a.")) return enabled(FormatModule::Aac);
  if (codec == "opus") return enabled(FormatModule::Opus);
  if (codec == "flac") return enabled(FormatModule::Flac);
  if (codec == "vorbis") return CodecClass::Audio;
  for (const char* video : {"avc", "hvc", "hev", "vp0", "vp8", "vp9", "av01", "mp4v"})
    if (codec.starts_with(video)) return CodecClass::Video;
  return CodecClass::Unplayable;  // ac-3, ec-3 and anything unknown
}

// Splits a CODECS list; calls f for each entry in lower case.
template <class F>
void each_codec(std::string_view codecs, F f) {
  while (!codecs.empty()) {
    const size_t comma = codecs.find(',');
    f(ascii_lower(trim(codecs.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    codecs.remove_prefix(comma + 1);
  }
}

bool has_video(std::string_view codecs, const FormatRegistry& formats) {
  bool video = false;
  each_codec(codecs, [&](const std::string& c) { video |= classify_codec(c, formats) == CodecClass::Video; });
  return video;
}

// The address to play for the best variant, or nothing when none can be decoded:
// audio-only variants before ones with video, then the highest bandwidth.
std::optional<std::string> choose_variant(const HlsPlaylist& master, const FormatRegistry& formats) {
  const HlsVariant* best = nullptr;
  for (const HlsVariant& v : master.variants) {
    if (!hls_codecs_playable(v.codecs, formats)) continue;
    if (!best) {
      best = &v;
      continue;
    }
    const bool video = has_video(v.codecs, formats), best_video = has_video(best->codecs, formats);
    if (video != best_video ? !video : v.bandwidth > best->bandwidth) best = &v;
  }
  if (!best) return std::nullopt;
  // A separate audio rendition of the chosen variant's group carries the sound alone.
  const HlsRendition* rendition = nullptr;
  for (const HlsRendition& r : master.audio)
    if (!best->audio_group.empty() && r.group_id == best->audio_group && !r.uri.empty())
      if (!rendition || (r.is_default && !rendition->is_default)) rendition = &r;
  return rendition ? rendition->uri : best->uri;
}

// Skips ID3 tags in front of packed audio (ADTS, MP3) segments.
size_t id3_prefix(const std::string& bytes) {
  size_t at = 0;
  while (bytes.size() >= at + 10 && std::memcmp(bytes.data() + at, "ID3", 3) == 0) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    const size_t size =
        (size_t{p[6]} & 0x7f) << 21 | (size_t{p[7]} & 0x7f) << 14 | (size_t{p[8]} & 0x7f) << 7 | (size_t{p[9]} & 0x7f);
    const size_t footer = (p[5] & 0x10) ? 10 : 0;
    at += 10 + size + footer;
  }
  return std::min(at, bytes.size());
}

// A run of failed requests: paces the next request so that a failing station is asked
// less and less often, and says when the run is too long to go on.
// Network thread only.
class FailureRun {
 public:
  // Counts a failure; false once the run of refusals is too long: the stream ends.
  bool add(bool unreachable) {
    ++count_;
    unreachable_ = unreachable;
    if (!unreachable) ++refusals_;
    return refusals_ < kMaxFailuresInRow;
  }
  void clear() { count_ = refusals_ = 0; }
  // The pause before the next request.
  milliseconds pause() const {
    if (count_ == 0) return milliseconds(0);
    const milliseconds longest = unreachable_ ? kLongestUnreachablePause : kLongestFailurePause;
    return std::min(kFirstFailurePause * (1 << std::min(count_ - 1, 8)), longest);
  }

 private:
  int count_ = 0;
  int refusals_ = 0;
  bool unreachable_ = false;
};

class HlsSource : public Source {
 public:
  HlsSource(NetOptions options, const FormatRegistry& formats, std::optional<FirstAnswer> first)
      : options_(std::move(options)), formats_(formats), first_(std::move(first)) {}
  void run(SourceContext& context) override;

 private:
  void play(SourceContext& context);
  FetchResult fetch(SourceContext& context, const std::string& url, size_t max_bytes);
  FetchResult first_answer();
  // Follows master playlists to a media playlist; error code on failure.
  int open_media(SourceContext& context, HlsPlaylist& media);
  int load_media(SourceContext& context, HlsPlaylist& media);
  bool play_segment(SourceContext& context, const HlsSegment& segment);
  enum class Tried { Played, Failed, EndStream };
  // Plays the segment, trying again after a pause when it fails; a segment that played
  // ends the run of failures.
  Tried try_segment(SourceContext& context, const HlsSegment& segment);
  // Waits the failure run's pause after counting a failure of the last request; false
  // when the stream must end (the run is too long, or the stream was aborted).
  bool pause_after_failure(SourceContext& context);
  // The last request reached no server (or the stream is held): the stream is off the
  // air until a segment plays again.
  void note_reach(SourceContext& context, bool reached);
  bool wait_until(SourceContext& context, Clock::time_point until);
  // The stream has ended for good: before any audio, the open fails.
  void finish(SourceContext& context, bool played_any);
  bool write(SourceContext& context, std::string_view bytes);

  const NetOptions options_;
  const FormatRegistry& formats_;
  // Network thread only.
  std::optional<FirstAnswer> first_;  // the answer to options_.url, already read
  std::string media_url_;
  std::string current_map_;
  bool announced_ = false;
  int last_error_ = BASS_ERROR_FILEOPEN;
  bool last_unreachable_ = false;
  bool off_air_ = false;
  FailureRun failures_;
  // Made at a failure, gone once a segment plays again (see http_source.cpp).
  std::optional<LinkWatch> link_;
  // Made by run() on the network thread for as long as it runs.
  NetWaker* waker_ = nullptr;
};

FetchResult HlsSource::fetch(SourceContext& context, const std::string& url, size_t max_bytes) {
  FetchRequest request;
  request.url = url;
  request.timeout_ms = options_.timeout_ms;
  request.proxy = options_.proxy;
  request.max_bytes = max_bytes;
  request.aborted = [&context] { return context.aborted() || context.held(); };
  request.waker = waker_;
  FetchResult result = http_fetch(request);
  last_unreachable_ = result.unreachable || (result.aborted && !context.aborted());
  result.aborted = result.aborted && context.aborted();
  if (last_unreachable_ && !result.unreachable) result.error = BASS_ERROR_TIMEOUT;
  return result;
}

void HlsSource::note_reach(SourceContext& context, bool reached) {
  if (reached == !off_air_) return;
  off_air_ = !reached;
  context.on_air(reached);
}

FetchResult HlsSource::first_answer() {
  FetchResult answer;
  answer.error = first_->cut ? BASS_ERROR_FILEFORM : BASS_OK;  // larger than a playlist may be
  answer.headers = std::move(first_->headers);
  answer.effective_url = std::move(first_->effective_url);
  answer.body = std::move(first_->body);
  first_.reset();
  return answer;
}

int HlsSource::open_media(SourceContext& context, HlsPlaylist& media) {
  std::string url = options_.url;
  for (int depth = 0; depth <= kMaxPlaylistNesting; ++depth) {
    FetchResult answer = depth == 0 && first_ ? first_answer() : fetch(context, url, HlsLimits{}.max_bytes);
    if (answer.aborted) return BASS_OK;
    if (answer.error != BASS_OK) return answer.error;
    if (!announced_) {
      announced_ = true;
      context.on_connected(answer.headers);
    }
    HlsPlaylist playlist = parse_hls_playlist(answer.body, answer.effective_url);
    if (!playlist.error.empty() || playlist.kind == HlsKind::NotHls) return BASS_ERROR_FILEFORM;
    if (playlist.kind == HlsKind::Media) {
      media_url_ = answer.effective_url;
      media = std::move(playlist);
      return BASS_OK;
    }
    const std::optional<std::string> variant = choose_variant(playlist, formats_);
    if (!variant) return BASS_ERROR_FILEFORM;
    url = *variant;
  }
  return BASS_ERROR_FILEFORM;
}

int HlsSource::load_media(SourceContext& context, HlsPlaylist& media) {
  FetchResult answer = fetch(context, media_url_, HlsLimits{}.max_bytes);
  if (answer.aborted) return BASS_OK;
  if (answer.error != BASS_OK) return answer.error;
  HlsPlaylist playlist = parse_hls_playlist(answer.body, answer.effective_url);
  if (!playlist.error.empty() || playlist.kind != HlsKind::Media) return BASS_ERROR_FILEFORM;
  media = std::move(playlist);
  return BASS_OK;
}

bool HlsSource::write(SourceContext& context, std::string_view bytes) {
  ByteRing& ring = context.ring();
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), kRingChunk);
    if (!wait_for_room(*waker_, ring, n, [&context] { return context.aborted(); })) return false;
    if (!ring.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), n))) return false;
    bytes.remove_prefix(n);
  }
  return !context.aborted();
}

bool HlsSource::play_segment(SourceContext& context, const HlsSegment& segment) {
  if (!segment.map_uri.empty() && segment.map_uri != current_map_) {
    FetchResult init = fetch(context, segment.map_uri, kMaxInitSectionBytes);
    if (init.error != BASS_OK || init.aborted) {
      last_error_ = init.error != BASS_OK ? init.error : last_error_;
      return false;
    }
    // A move in the time shift to a later segment needs the section again.
    context.ring().store().add_headers(init.body);
    if (!write(context, init.body)) return false;
    current_map_ = segment.map_uri;
  }
  FetchResult answer = fetch(context, segment.uri, kMaxSegmentBytes);
  if (answer.aborted) return false;
  if (answer.error != BASS_OK) {
    last_error_ = answer.error;
    return false;
  }
  // A segment that is itself a playlist (one that lists itself) carries no audio.
  if (answer.body.empty() || looks_like_hls(std::string_view(answer.body).substr(0, 4096))) {
    last_error_ = BASS_ERROR_FILEFORM;
    return false;
  }
  const size_t skip = id3_prefix(answer.body);
  context.ring().add_marker(MarkerKind::HlsSegment, std::make_shared<const std::string>(segment.extinf));
  return write(context, std::string_view(answer.body).substr(skip));
}

bool HlsSource::wait_until(SourceContext& context, Clock::time_point until) {
  return quillaudio::wait_until(*waker_, until, [&context] { return context.aborted(); });
}

bool HlsSource::pause_after_failure(SourceContext& context) {
  if (last_unreachable_ && context.opened()) note_reach(context, false);
  if (!failures_.add(last_unreachable_ && context.opened())) return false;
  if (!link_) link_.emplace();
  return pause_before_retry(*waker_, context, Clock::now() + failures_.pause(), &*link_);
}

HlsSource::Tried HlsSource::try_segment(SourceContext& context, const HlsSegment& segment) {
  for (int attempt = 0; attempt < kSegmentTries; ++attempt) {
    if (play_segment(context, segment)) {
      failures_.clear();
      link_.reset();
      note_reach(context, true);
      return Tried::Played;
    }
    if (context.aborted() || !pause_after_failure(context)) return Tried::EndStream;
  }
  return Tried::Failed;
}

void HlsSource::finish(SourceContext& context, bool played_any) {
  if (!played_any && !context.aborted()) context.on_failed(last_error_);
}

void HlsSource::run(SourceContext& context) {
  // The time shift is framed by segments, timed by their EXTINF.
  context.ring().store().set_hls();
  NetWaker waker(context.ring());
  waker_ = &waker;
  play(context);
  waker_ = nullptr;
}

void HlsSource::play(SourceContext& context) {
  HlsPlaylist media;
  if (const int error = open_media(context, media); error != BASS_OK || context.aborted()) {
    if (error != BASS_OK) context.on_failed(error);
    return;
  }
  HlsHeard heard;
  bool played_any = false;
  Clock::time_point last_progress = Clock::now();
  while (!context.aborted()) {
    const Clock::time_point reload_start = Clock::now();
    const auto target = milliseconds(static_cast<long long>(std::clamp(media.target_duration, 0.5, 30.0) * 1000));
    // Nothing new for this long (and every retry failed): the stream has ended.
    const auto give_up = std::clamp(3 * target, milliseconds(6000), milliseconds(30000));
    bool found_new = false;
    if (media.segments.empty() && media.rejected_uris > 0 && !played_any) {
      context.on_failed(BASS_ERROR_FILEOPEN);  // every segment is an address we do not open
      return;
    }
    for (size_t i = heard.first_new(media); i < media.segments.size(); ++i) {
      const HlsSegment& segment = media.segments[i];
      found_new = true;
      const Tried tried = try_segment(context, segment);
      if (tried == Tried::EndStream) return finish(context, played_any);
      heard.heard(segment);
      if (tried == Tried::Played) {
        played_any = true;
        last_progress = Clock::now();
      }
    }
    if (media.ended && played_any) return;
    // Off the air, the stream waits for the network for as long as it is not freed.
    if (off_air_) last_progress = Clock::now();
    if (Clock::now() - last_progress > give_up || (media.ended && !found_new)) return finish(context, played_any);
    if (!wait_until(context, reload_start + (found_new ? target : target / 2))) return;
    HlsPlaylist reloaded;
    const int error = load_media(context, reloaded);
    if (context.aborted()) return;
    if (error != BASS_OK) {
      last_error_ = error;
      if (!pause_after_failure(context)) return finish(context, played_any);
      media.segments.clear();
      media.ended = false;
      continue;
    }
    media = std::move(reloaded);
  }
}

}  // namespace

bool hls_codecs_playable(std::string_view codecs, const FormatRegistry& formats) {
  bool playable = true;
  bool audio = false;
  each_codec(codecs, [&](const std::string& c) {
    if (c.empty()) return;
    const CodecClass kind = classify_codec(c, formats);
    playable &= kind != CodecClass::Unplayable;
    audio |= kind == CodecClass::Audio;
  });
  return playable && (audio || trim(codecs).empty());
}

std::unique_ptr<Source> make_hls_source(NetOptions options, const FormatRegistry& formats,
                                        std::optional<FirstAnswer> first) {
  return std::make_unique<HlsSource>(std::move(options), formats, std::move(first));
}

}  // namespace quillaudio
