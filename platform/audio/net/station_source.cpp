#include "platform/audio/net/station_source.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/base/ascii_text.h"
#include "platform/audio/include/playlist_link.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/hls_playlist.h"
#include "platform/audio/net/hls_source.h"

namespace quillaudio {

namespace {

// A link may lead to another link this many times.
constexpr int kMaxLinkNesting = 3;
// Link entries tried in one open, over all its links: more than any list of mirrors
// needs, and a bound on the requests of links whose entries are links again (64
// entries nested three deep would otherwise be 64^3 requests).
constexpr int kMaxLinkEntriesPerOpen = 32;
// An entry with others after it gets this share of the time-out (at least the
// minimum) to connect and start answering, so that several dead mirrors cost a few
// seconds each and the first working one is reached within the opening cap. The last
// entry has nothing to make way for: it gets the whole time-out.
constexpr int kEntryAnswerShare = 3;
constexpr int kMinEntryAnswerMs = 1000;
// Enough of a body to tell a playlist from audio.
constexpr size_t kPeekBytes = 4096;

bool playlist_type(const std::string& type) {
  return type.find("mpegurl") != std::string::npos || type.find("pls") != std::string::npos;
}

bool audio_type(const std::string& type) {
  return (type.starts_with("audio/") || type.starts_with("video/") || type == "application/ogg") &&
         !playlist_type(type);
}

bool playlist_extension(std::string_view url) {
  const std::string path = ascii_lower(url.substr(0, url.find_first_of("?#")));
  return path.ends_with(".m3u8") || path.ends_with(".m3u") || path.ends_with(".pls");
}

// No control bytes other than white space: the body is text, not compressed audio.
bool looks_like_text(std::string_view body) {
  return std::none_of(body.begin(), body.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7f;
  });
}

PlaylistLinkKind link_kind(const FirstAnswer& answer) {
  return detect_playlist_link(answer.content_type, answer.effective_url, answer.body);
}

// Tells audio from a playlist by the answer's type, the address's extension and the
// first bytes of the body. A playlist is read whole, up to its own limit.
AnswerVerdict verdict_on(const FirstAnswer& answer, bool ended, bool by_extension) {
  using Kind = AnswerVerdict::Kind;
  if (answer.body.empty() && !ended)
    return {audio_type(answer.content_type) && !by_extension ? Kind::Audio : Kind::Undecided};
  if (answer.body.size() < kPeekBytes && !ended) return {Kind::Undecided};
  // An HLS playlist may be larger than a link; the parser refuses one over its limit.
  if (looks_like_hls(answer.body)) return {Kind::Playlist, HlsLimits{}.max_bytes + 1};
  if (link_kind(answer) != PlaylistLinkKind::None) return {Kind::Playlist, kMaxPlaylistLinkBytes};
  // A web page in place of a stream (a link entry gone stale): the next entry is tried.
  // Audio mislabelled as text still plays: its bytes are not text.
  if (answer.content_type.starts_with("text/") && looks_like_text(answer.body)) return {Kind::NotAudio};
  return {Kind::Audio};
}

// Passes everything on to the stream except a failure before the stream opened,
// which it keeps, so that the next entry of a link can be tried.
class EntryContext : public SourceContext {
 public:
  explicit EntryContext(SourceContext& stream) : stream_(stream) {}
  ByteRing& ring() override { return stream_.ring(); }
  bool aborted() const override { return stream_.aborted(); }
  void on_connected(const ResponseHeaders& headers) override { stream_.on_connected(headers); }
  void on_refused(const ResponseHeaders& headers) override { stream_.on_refused(headers); }
  void on_failed(int error_code) override { error_ = error_code; }
  bool opened() const override { return stream_.opened(); }
  void on_air(bool on) override { stream_.on_air(on); }
  bool take_retry() override { return stream_.take_retry(); }
  bool held() const override { return stream_.held(); }

  bool failed() const { return error_ != BASS_OK; }
  int error() const { return error_; }

 private:
  SourceContext& stream_;
  int error_ = BASS_OK;
};

class StationSource : public Source {
 public:
  StationSource(StationOptions options, const FormatRegistry& formats)
      : options_(std::move(options)), formats_(formats) {}
  void run(SourceContext& context) override;

 private:
  // Plays url, waiting answer_timeout_ms for its answer (0: the whole time-out); on
  // failure before the stream opened reports through context.on_failed.
  void play(SourceContext& context, const std::string& url, int depth, int answer_timeout_ms);
  void play_link(SourceContext& context, const FirstAnswer& answer, int depth);
  int entry_answer_ms(bool more_follow) const;

  const StationOptions options_;
  const FormatRegistry& formats_;
  // The open's link budget. Network thread only.
  // Every address asked in this open, redirect targets of playlists too: asking one
  // again could only repeat its answer (a link that lists itself, or a mirror twice).
  std::set<std::string> asked_;
  int entries_left_ = kMaxLinkEntriesPerOpen;
};

int StationSource::entry_answer_ms(bool more_follow) const {
  if (!more_follow) return 0;
  const int timeout = options_.net.timeout_ms;
  return std::min(timeout, std::max(timeout / kEntryAnswerShare, kMinEntryAnswerMs));
}

void StationSource::play_link(SourceContext& context, const FirstAnswer& answer, int depth) {
  if (!options_.follow_playlist_links || depth >= kMaxLinkNesting) return context.on_failed(BASS_ERROR_FILEFORM);
  const std::vector<std::string> entries = playlist_link_entries(link_kind(answer), answer.body, answer.effective_url);
  // Stays so when no entry is left to try: the link leads nowhere new.
  int error = BASS_ERROR_FILEFORM;
  for (size_t i = 0; i < entries.size() && entries_left_ > 0; ++i) {
    if (asked_.contains(entries[i])) continue;
    --entries_left_;
    EntryContext attempt(context);
    play(attempt, entries[i], depth + 1, entry_answer_ms(i + 1 < entries.size() && entries_left_ > 0));
    if (context.aborted()) return;
    if (!attempt.failed()) return;  // it played, and has ended
    error = attempt.error();
  }
  context.on_failed(error);
}

void StationSource::play(SourceContext& context, const std::string& url, int depth, int answer_timeout_ms) {
  asked_.insert(url);
  NetOptions net = options_.net;
  net.url = url;
  net.answer_timeout_ms = answer_timeout_ms;
  const bool by_extension = playlist_extension(url);
  const AnswerCheck check = [by_extension](const FirstAnswer& answer, bool ended) {
    return verdict_on(answer, ended, by_extension);
  };
  // Audio plays inside this call; a playlist answer comes back to be followed here.
  std::optional<FirstAnswer> playlist = play_http_station(net, check, context);
  if (!playlist || context.aborted()) return;
  asked_.insert(playlist->effective_url);
  if (!looks_like_hls(playlist->body)) return play_link(context, *playlist, depth);
  if (!formats_.enabled(FormatModule::Hls)) return context.on_failed(BASS_ERROR_FILEFORM);
  net.url = playlist->effective_url;
  net.answer_timeout_ms = 0;  // the playlist has answered: its segments get the whole time-out
  return make_hls_source(std::move(net), formats_, std::move(playlist))->run(context);
}

void StationSource::run(SourceContext& context) {
  play(context, options_.net.url, 0, 0);
}

}  // namespace

std::unique_ptr<Source> make_station_source(StationOptions options, const FormatRegistry& formats) {
  return std::make_unique<StationSource>(std::move(options), formats);
}

}  // namespace quillaudio
