// HTTP, HTTPS and Shoutcast/Icecast streams over curl, with reconnection.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/audio/base/ascii_text.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/curl_loop.h"
#include "platform/audio/net/icy_reader.h"
#include "platform/audio/net/source.h"

namespace quillaudio {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A live stream that drops is retried for this long while buffered audio plays on.
constexpr auto kReconnectWindow = std::chrono::seconds(10);
// A connection that delivered audio for this long counts as a recovery; shorter ones
// (a server that keeps cutting off) use up the reconnection window.
constexpr auto kHealthyConnection = std::chrono::seconds(3);
// A first answer still undecided after this much of its body is taken for audio.
constexpr size_t kMaxUndecidedBytes = 64 * 1024;

enum class Outcome { Ended, Dropped, Failed, Aborted, Playlist };

// A Content-Length value: digits only. Anything else says nothing about where the body
// ends (a live station then counts as dropped when it closes, and is reconnected).
std::optional<uint64_t> content_length(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The earlier of two times, either of which may be none.
std::optional<Clock::time_point> earliest(std::optional<Clock::time_point> a, std::optional<Clock::time_point> b) {
  if (!a || !b) return a ? a : b;
  return std::min(*a, *b);
}

// One request and its answer, run to its end on the calling thread.
// Network thread only: made, run and dropped by the stream's network thread; its
// members (and the curl handle's callbacks) need no lock.
class Connection : private CurlLoop::Handler {
 public:
  // last_meta: the last metadata block passed on, kept across reconnections so that
  // a repeated title is not reported again. check: shown the answer before it is
  // taken for audio (null: audio at once).
  Connection(const NetOptions& options, SourceContext& context, NetWaker& waker, std::string& last_meta,
             const AnswerCheck* check)
      : options_(options),
        context_(context),
        waker_(waker),
        last_meta_(last_meta),
        check_(check),
        loop_(waker, [&context] { return context.aborted(); }) {}

  Outcome run();
  bool connected() const { return connected_; }
  bool got_audio() const { return body_bytes_ > 0; }
  int error_code() const { return loop_.error(); }
  FirstAnswer take_playlist() { return std::move(first_); }

 private:
  // Deciding: the body is kept in first_ until check_ tells what it is.
  enum class Mode { Headers, Deciding, Audio, Playlist };

  void on_headers(const ResponseHeaders& headers) override;
  size_t on_body(std::span<const uint8_t> bytes) override;
  CurlLoop::Round between_rounds(Clock::time_point now) override;
  size_t audio(std::span<const uint8_t> bytes);
  size_t playlist(std::span<const uint8_t> bytes);
  void decide(bool ended);
  void start_audio();
  bool flush_held();
  Outcome finish();

  const NetOptions& options_;
  // Shared with the stream's other threads; thread-safe itself.
  SourceContext& context_;
  NetWaker& waker_;
  // Owned by play() on the same thread, kept across its connections.
  std::string& last_meta_;
  const AnswerCheck* check_;
  CurlLoop loop_;
  CurlList request_headers_;
  ResponseHeaders response_;  // the final answer's headers
  Mode mode_ = Mode::Headers;
  FirstAnswer first_;
  size_t max_playlist_bytes_ = 0;
  // Body bytes read while deciding, to go to the ring once there is room.
  std::string held_;
  bool body_started_ = false;  // a byte of the final answer's body has come
  bool connected_ = false;     // ... and the answer is audio
  std::optional<IcyReader> icy_;
  std::optional<uint64_t> content_length_;
  bool chunked_ = false;
  uint64_t body_bytes_ = 0;
  bool paused_ = false;
  Clock::time_point start_;
};

Outcome Connection::run() {
  request_headers_.reset(curl_slist_append(nullptr, "Icy-MetaData: 1"));
  if (!request_headers_) {
    loop_.fail(BASS_ERROR_MEM);
    return Outcome::Failed;
  }
  if (!loop_.prepare(options_.url, options_.answer_ms(), options_.proxy)) return Outcome::Failed;
  if (curl_easy_setopt(loop_.easy(), CURLOPT_HTTPHEADER, request_headers_.get()) != CURLE_OK) {
    loop_.fail(BASS_ERROR_FILEOPEN);
    return Outcome::Failed;
  }
  start_ = Clock::now();
  switch (loop_.run(*this)) {
    case CurlLoop::End::Aborted:
      return Outcome::Aborted;
    case CurlLoop::End::Stopped:
      return connected_ ? Outcome::Dropped : Outcome::Failed;
    case CurlLoop::End::Done:
      break;
  }
  return finish();
}

CurlLoop::Round Connection::between_rounds(Clock::time_point now) {
  // Held bytes go first: nothing else is looked at until the ring has room for them.
  if (!flush_held()) return CurlLoop::Round::check_at(now + ByteRing::kLeadRecheck);
  if (paused_ && context_.ring().wake_writer_when_room(context_.ring().capacity() / 2)) {
    paused_ = false;
    loop_.touch(now);
    loop_.resume();
    return CurlLoop::Round::check_at(now);
  }
  // A paused transfer is quiet because it ran ahead, not because the station is.
  const std::optional<Clock::time_point> quiet_until =
      paused_ ? std::nullopt : std::optional(loop_.last_activity() + milliseconds(options_.timeout_ms));
  // Headers alone are no answer yet: a station that sends them and then nothing is
  // as dead as one that never answers.
  const std::optional<Clock::time_point> answer_until =
      body_started_ ? std::nullopt : std::optional(start_ + milliseconds(options_.answer_ms()));
  const bool stalled = quiet_until && now > *quiet_until;
  if (stalled && mode_ == Mode::Deciding) {
    // An answer that went quiet before it could be told apart is played.
    start_audio();
    loop_.touch(now);
    return CurlLoop::Round::check_at(now);
  }
  if (stalled || (answer_until && now > *answer_until)) {
    loop_.fail(BASS_ERROR_TIMEOUT);
    return CurlLoop::Round::stop_now();
  }
  // A transfer paused for running too far ahead looks again soon: time makes its room.
  const std::optional<Clock::time_point> recheck = paused_ ? std::optional(now + ByteRing::kLeadRecheck) : std::nullopt;
  return CurlLoop::Round::check_at(earliest(earliest(quiet_until, answer_until), recheck));
}

Outcome Connection::finish() {
  const CURLcode result = loop_.result();
  if (context_.aborted()) return Outcome::Aborted;
  if (loop_.error() != BASS_OK) return connected_ ? Outcome::Dropped : Outcome::Failed;
  if (mode_ == Mode::Playlist && first_.cut) return Outcome::Playlist;
  if (mode_ == Mode::Deciding && result == CURLE_OK) decide(true);
  if (loop_.error() != BASS_OK) return Outcome::Failed;
  if (mode_ == Mode::Playlist && result == CURLE_OK) return Outcome::Playlist;
  // The end of a short answer: its bytes go to the ring before the ring is closed.
  while (!flush_held()) {
    if (context_.aborted()) return Outcome::Aborted;
    waker_.sleep_until(std::nullopt);
  }
  if (result != CURLE_OK) {
    loop_.fail(error_of(result));
    return connected_ ? Outcome::Dropped : Outcome::Failed;
  }
  if (!connected_) {
    loop_.fail(BASS_ERROR_FILEOPEN);
    return Outcome::Failed;
  }
  // A body sent in chunks that arrived with its closing chunk is whole; one closed by
  // the server (a live station) without a length is a drop.
  const bool complete = (content_length_ && body_bytes_ >= *content_length_) || chunked_;
  return complete ? Outcome::Ended : Outcome::Dropped;
}

void Connection::on_headers(const ResponseHeaders& headers) {
  response_ = headers;
  const auto metaint = response_.value("icy-metaint");
  icy_.emplace(metaint ? parse_icy_metaint(*metaint).value_or(0) : 0);
  if (const auto length = response_.value("Content-Length")) content_length_ = content_length(*length);
  if (const auto coding = response_.value("Transfer-Encoding"))
    chunked_ = ascii_lower(*coding).find("chunked") != std::string::npos;
  if (!check_) return start_audio();
  mode_ = Mode::Deciding;
  first_.headers = response_;
  first_.content_type = response_.media_type();
  first_.effective_url = loop_.effective_url();
  decide(false);
}

void Connection::decide(bool ended) {
  const AnswerVerdict verdict = (*check_)(first_, ended);
  if (verdict.kind == AnswerVerdict::Kind::NotAudio) {
    loop_.fail(BASS_ERROR_FILEFORM);
    return;
  }
  if (verdict.kind == AnswerVerdict::Kind::Playlist) {
    mode_ = Mode::Playlist;
    max_playlist_bytes_ = verdict.max_playlist_bytes;
    if (first_.body.size() > max_playlist_bytes_) {
      first_.body.resize(max_playlist_bytes_);
      first_.cut = true;
    }
    return;
  }
  if (verdict.kind == AnswerVerdict::Kind::Audio || ended || first_.body.size() >= kMaxUndecidedBytes) start_audio();
}

void Connection::start_audio() {
  mode_ = Mode::Audio;
  connected_ = true;
  held_ = std::move(first_.body);
  first_ = FirstAnswer{};
  context_.on_connected(response_);
  flush_held();
}

bool Connection::flush_held() {
  if (held_.empty()) return true;
  if (!context_.ring().wake_writer_when_room(held_.size())) return false;
  const std::string bytes = std::move(held_);
  held_.clear();
  audio(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return true;
}

size_t Connection::on_body(std::span<const uint8_t> bytes) {
  if (!bytes.empty()) body_started_ = true;
  switch (mode_) {
    case Mode::Headers:
      return bytes.size();  // not reached: the loop passes on the final answer's body only
    case Mode::Playlist:
      return playlist(bytes);
    case Mode::Deciding:
      first_.body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      decide(false);
      if (loop_.error() != BASS_OK || (mode_ == Mode::Playlist && first_.cut)) return 0;
      return bytes.size();
    case Mode::Audio:
      break;
  }
  if (!flush_held()) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  return audio(bytes);
}

size_t Connection::playlist(std::span<const uint8_t> bytes) {
  const size_t room = max_playlist_bytes_ - first_.body.size();
  first_.body.append(reinterpret_cast<const char*>(bytes.data()), std::min(room, bytes.size()));
  if (bytes.size() <= room) return bytes.size();
  first_.cut = true;
  return 0;  // ends the transfer; what was read is the playlist
}

size_t Connection::audio(std::span<const uint8_t> bytes) {
  ByteRing& ring = context_.ring();
  if (ring.free_space() < bytes.size()) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  icy_->feed(
      bytes, [&](std::span<const uint8_t> audio) { ring.write(audio); },
      [&](std::string meta) {
        if (std::string_view(meta) == std::string_view(last_meta_)) return;
        last_meta_ = meta;
        ring.add_marker(MarkerKind::Meta, std::make_shared<const std::string>(std::move(meta)));
      });
  body_bytes_ += bytes.size();
  loop_.touch(Clock::now());
  return bytes.size();
}

// Plays options.url, reconnecting while the stream is open; check (when given) is
// shown the first answer, and a playlist answer is returned unplayed.
std::optional<FirstAnswer> play(const NetOptions& base, const AnswerCheck* check, SourceContext& context) {
  // Network thread only.
  std::string last_meta;
  NetWaker waker(context.ring());
  bool ever_connected = false;
  std::optional<Clock::time_point> outage_start;
  int tries = 0;
  while (true) {
    // A reconnection gets no more time than what is left of the window.
    NetOptions options = base;
    // The station has answered before: a reconnection waits for it as long as for any read.
    if (ever_connected) options.answer_timeout_ms = 0;
    if (outage_start) {
      const auto left = std::chrono::duration_cast<milliseconds>(*outage_start + kReconnectWindow - Clock::now());
      options.timeout_ms = static_cast<int>(std::clamp<int64_t>(left.count(), 500, base.timeout_ms));
    }
    Connection connection(options, context, waker, last_meta, ever_connected ? nullptr : check);
    const Clock::time_point began = Clock::now();
    const Outcome outcome = connection.run();
    if (outcome == Outcome::Aborted) return std::nullopt;
    if (outcome == Outcome::Playlist) return connection.take_playlist();
    if (!ever_connected && !connection.connected()) {
      context.on_failed(connection.error_code());
      return std::nullopt;
    }
    ever_connected = true;
    if (!context.opened()) {
      // Nothing was heard yet: a connection that ended in error (a server that answers
      // and then sends nothing) is the reason the stream cannot open, not its format.
      if (outcome != Outcome::Ended && connection.error_code() != BASS_OK) context.on_failed(connection.error_code());
      return std::nullopt;
    }
    if (outcome == Outcome::Ended) return std::nullopt;
    if (connection.got_audio() && Clock::now() - began >= kHealthyConnection) {
      outage_start.reset();
      tries = 0;
    }
    const Clock::time_point now = Clock::now();
    if (!outage_start) outage_start = now;
    if (now - *outage_start >= kReconnectWindow) return std::nullopt;
    const milliseconds delay = std::min(milliseconds(250) * (1 << std::min(tries, 3)), milliseconds(2000));
    ++tries;
    if (!wait_until(waker, Clock::now() + delay, [&context] { return context.aborted(); })) return std::nullopt;
  }
}

}  // namespace

std::optional<FirstAnswer> play_http_station(const NetOptions& options, const AnswerCheck& check,
                                             SourceContext& context) {
  return play(options, &check, context);
}

}  // namespace quillaudio
