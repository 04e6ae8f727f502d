#include "platform/audio/net/station_source.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/hls_playlist.h"
#include "platform/audio/net/hls_source.h"
#include "platform/audio/net/http_fetch.h"
#include "platform/audio/net/playlist_link.h"

namespace quillaudio {

namespace {

// A link may lead to another link this many times.
constexpr int kMaxLinkNesting = 3;
// Enough of a body to tell a playlist from audio.
constexpr size_t kPeekBytes = 4096;

enum class AnswerKind { Audio, Hls, Link };

bool playlist_type(const std::string& type) {
  return type.find("mpegurl") != std::string::npos || type.find("scpls") != std::string::npos ||
         type.find("pls") != std::string::npos;
}

bool audio_type(const std::string& type) {
  return (type.starts_with("audio/") || type.starts_with("video/") || type == "application/ogg") &&
         !playlist_type(type);
}

std::string_view path_of(std::string_view url) {
  const size_t end = url.find_first_of("?#");
  return url.substr(0, end);
}

bool playlist_extension(std::string_view url) {
  const std::string_view path = path_of(url);
  for (std::string_view ext : {".m3u8", ".m3u", ".pls"})
    if (path.size() >= ext.size()) {
      std::string tail(path.substr(path.size() - ext.size()));
      for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (tail == ext) return true;
    }
  return false;
}

// Passes everything on to the stream except a failure before the stream opened,
// which it keeps, so that the next entry of a link can be tried.
class EntryContext : public SourceContext {
 public:
  explicit EntryContext(SourceContext& stream) : stream_(stream) {}
  ByteRing& ring() override { return stream_.ring(); }
  bool aborted() const override { return stream_.aborted(); }
  void on_connected(const ResponseHeaders& headers) override {
    connected_ = true;
    stream_.on_connected(headers);
  }
  void on_failed(int error_code) override { error_ = error_code; }
  bool opened() const override { return stream_.opened(); }

  bool failed() const { return error_ != BASS_OK; }
  int error() const { return error_; }
  bool connected() const { return connected_; }

 private:
  SourceContext& stream_;
  int error_ = BASS_OK;
  bool connected_ = false;
};

class StationSource : public Source {
 public:
  StationSource(StationOptions options, const FormatRegistry& formats)
      : options_(std::move(options)), formats_(formats) {}
  void run(SourceContext& context) override;

 private:
  // Plays url; on failure before the stream opened reports through context.on_failed.
  void play(SourceContext& context, const std::string& url, int depth);
  void play_link(SourceContext& context, const FetchResult& answer, PlaylistLinkKind kind, int depth);
  FetchResult look(SourceContext& context, const std::string& url, AnswerKind& kind, PlaylistLinkKind& link);

  const StationOptions options_;
  const FormatRegistry& formats_;
};

FetchResult StationSource::look(SourceContext& context, const std::string& url, AnswerKind& kind,
                                PlaylistLinkKind& link) {
  kind = AnswerKind::Audio;
  link = PlaylistLinkKind::None;
  const bool by_extension = playlist_extension(url);
  FetchRequest request;
  request.url = url;
  request.timeout_ms = options_.net.timeout_ms;
  request.proxy = options_.net.proxy;
  request.max_bytes = kMaxPlaylistLinkBytes;
  request.refuse_oversize = false;
  request.aborted = [&context] { return context.aborted(); };
  request.enough = [&](const ResponseHeaders& headers, const std::string& body) {
    const std::string type = headers.value("Content-Type").value_or("");
    std::string media;
    for (char c : type.substr(0, type.find(';')))
      if (c != ' ') media.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (body.empty()) return audio_type(media) && !by_extension;
    if (body.size() < kPeekBytes) return false;
    // A link is read whole (up to the limit); anything else is known by now.
    return looks_like_hls(body) || detect_playlist_link(media, url, body) == PlaylistLinkKind::None;
  };
  FetchResult answer = http_fetch(request);
  if (answer.error != BASS_OK || answer.aborted) return answer;
  if (looks_like_hls(answer.body)) {
    kind = AnswerKind::Hls;
  } else if (const PlaylistLinkKind found = detect_playlist_link(answer.content_type, answer.effective_url, answer.body);
             found != PlaylistLinkKind::None) {
    kind = AnswerKind::Link;
    link = found;
  }
  return answer;
}

void StationSource::play_link(SourceContext& context, const FetchResult& answer, PlaylistLinkKind kind, int depth) {
  if (!options_.follow_playlist_links || depth >= kMaxLinkNesting) return context.on_failed(BASS_ERROR_FILEFORM);
  const std::vector<std::string> entries = playlist_link_entries(kind, answer.body, answer.effective_url);
  if (entries.empty()) return context.on_failed(BASS_ERROR_FILEFORM);
  int error = BASS_ERROR_FILEOPEN;
  for (const std::string& entry : entries) {
    EntryContext attempt(context);
    play(attempt, entry, depth + 1);
    if (context.aborted()) return;
    if (!attempt.failed()) return;  // it played, and has ended
    error = attempt.error();
  }
  context.on_failed(error);
}

void StationSource::play(SourceContext& context, const std::string& url, int depth) {
  AnswerKind kind;
  PlaylistLinkKind link;
  const FetchResult answer = look(context, url, kind, link);
  if (answer.aborted || context.aborted()) return;
  // An answer that went quiet before a playlist could be seen is left to the audio path.
  const bool quiet_answer = answer.error == BASS_ERROR_TIMEOUT && answer.headers.status / 100 == 2;
  if (answer.error != BASS_OK && !quiet_answer) return context.on_failed(answer.error);
  switch (kind) {
    case AnswerKind::Hls: {
      if (!formats_.enabled(FormatModule::Hls)) return context.on_failed(BASS_ERROR_FILEFORM);
      NetOptions net = options_.net;
      net.url = answer.effective_url;
      return make_hls_source(std::move(net), formats_)->run(context);
    }
    case AnswerKind::Link:
      return play_link(context, answer, link, depth);
    case AnswerKind::Audio: {
      NetOptions net = options_.net;
      net.url = url;
      return make_http_source(std::move(net))->run(context);
    }
  }
}

void StationSource::run(SourceContext& context) { play(context, options_.net.url, 0); }

}  // namespace

std::unique_ptr<Source> make_station_source(StationOptions options, const FormatRegistry& formats) {
  return std::make_unique<StationSource>(std::move(options), formats);
}

}  // namespace quillaudio
