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
#include "platform/audio/net/link_watch.h"
#include "platform/audio/net/reconnect_overlap.h"
#include "platform/audio/net/source.h"

namespace quillaudio {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A live stream whose connection is lost is tried again for as long as it is not
// freed: at once after this pause, then after pauses that double up to the longest.
constexpr milliseconds kFirstRetryPause(250);
constexpr milliseconds kSecondRetryPause(1000);
constexpr milliseconds kLongestRetryPause(30000);
// A server that refuses the reconnection with a status (a mount whose source has
// gone), or answers and cuts off before anything new came (the same bytes again, or
// nothing), is reached and says the station is over: after this long of such answers
// in a row the stream ends.
constexpr auto kFruitlessWindow = std::chrono::seconds(10);
// A first answer still undecided after this much of its body is taken for audio.
constexpr size_t kMaxUndecidedBytes = 64 * 1024;

// Held: ended for the stream's hold (the machine goes to sleep).
enum class Outcome { Ended, Dropped, Failed, Aborted, Held, Playlist };

milliseconds retry_pause(int tries) {
  if (tries == 0) return kFirstRetryPause;
  return std::min(kSecondRetryPause * (1 << std::min(tries - 1, 5)), kLongestRetryPause);
}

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
  // What a connection keeps across the reconnections of its stream: the last metadata
  // block passed on (a repeated title is not reported again), what was received (an
  // answer's repeat of it is dropped), and whether the stream is off the air.
  struct Carried {
    std::string last_meta;
    ReconnectOverlap overlap;
    bool off_air = false;
  };

  // check: shown the answer before it is taken for audio (null: audio at once).
  Connection(const NetOptions& options, SourceContext& context, NetWaker& waker, Carried& carried,
             const AnswerCheck* check)
      : options_(options),
        context_(context),
        waker_(waker),
        last_meta_(carried.last_meta),
        carried_(carried),
        check_(check),
        loop_(waker, [&context] { return context.aborted() || context.held(); }) {}

  Outcome run();
  bool connected() const { return connected_; }
  // The server answered, with a refusal or malformed answer if not connected().
  bool answered() const { return loop_.answered(); }
  // Audio not received before came.
  bool brought_new_audio() const { return new_audio_; }
  // Given up for a try at once, before the server answered.
  bool retry_now() const { return retry_now_; }
  bool got_audio() const { return body_bytes_ > 0; }
  int error_code() const { return loop_.error(); }
  FirstAnswer take_playlist() { return std::move(first_); }

 private:
  // Deciding: the body is kept in first_ until check_ tells what it is.
  enum class Mode { Headers, Deciding, Audio, Playlist };

  void on_headers(const ResponseHeaders& headers) override;
  void on_refused(const ResponseHeaders& headers) override { context_.on_refused(headers); }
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
  Carried& carried_;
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
  bool retry_now_ = false;
  bool new_audio_ = false;  // audio not received before came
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
  const CurlLoop::End end = loop_.run(*this);
  carried_.overlap.end_answer();
  switch (end) {
    case CurlLoop::End::Aborted:
      return context_.aborted() ? Outcome::Aborted : Outcome::Held;
    case CurlLoop::End::Stopped:
      return connected_ ? Outcome::Dropped : Outcome::Failed;
    case CurlLoop::End::Done:
      break;
  }
  return finish();
}

CurlLoop::Round Connection::between_rounds(Clock::time_point now) {
  // Off the air, a try not yet answered (on a network that has since come back) gives
  // way to a new one at once.
  if (carried_.off_air && !loop_.answered() && context_.take_retry()) {
    retry_now_ = true;
    loop_.fail(BASS_ERROR_TIMEOUT);
    return CurlLoop::Round::stop_now();
  }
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
  carried_.overlap.begin_answer();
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
  const ReconnectOverlap::Sinks sinks{[&](std::span<const uint8_t> fresh) {
                                        ring.write(fresh);
                                        new_audio_ = true;
                                        if (!carried_.off_air) return;
                                        carried_.off_air = false;
                                        context_.on_air(true);
                                      },
                                      [&](std::string meta) {
                                        if (std::string_view(meta) == std::string_view(last_meta_)) return;
                                        last_meta_ = meta;
                                        ring.add_marker(MarkerKind::Meta,
                                                        std::make_shared<const std::string>(std::move(meta)));
                                      }};
  icy_->feed(
      bytes, [&](std::span<const uint8_t> audio) { carried_.overlap.feed(audio, sinks); },
      [&](std::string meta) { carried_.overlap.feed_meta(std::move(meta), sinks); });
  body_bytes_ += bytes.size();
  loop_.touch(Clock::now());
  return bytes.size();
}

// Plays options.url, reconnecting while the stream is open; check (when given) is
// shown the first answer, and a playlist answer is returned unplayed.
std::optional<FirstAnswer> play(const NetOptions& base, const AnswerCheck* check, SourceContext& context) {
  // Network thread only.
  Connection::Carried carried;
  NetWaker waker(context.ring());
  // Made when the connection is lost, gone once the station is heard again: only news
  // that comes while it is off the air says that the network came back.
  std::optional<LinkWatch> link;
  bool ever_connected = false;
  // Since when every answer has been fruitless; none while fruitless is false.
  bool fruitless = false;
  Clock::time_point fruitless_since;
  int tries = 0;
  while (true) {
    NetOptions options = base;
    // The station has answered before: a reconnection waits for it as long as for any read.
    if (ever_connected) options.answer_timeout_ms = 0;
    Connection connection(options, context, waker, carried, ever_connected ? nullptr : check);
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
    const Clock::time_point now = Clock::now();
    if (connection.brought_new_audio() || outcome == Outcome::Held) {
      fruitless = false;
      tries = 0;
      link.reset();
    } else if (connection.answered()) {
      // A refusal (the mount is gone while its source is away) or nothing new: the
      // station is reached and says it is over once that lasts.
      if (!fruitless) fruitless_since = now;
      fruitless = true;
      if (now - fruitless_since >= kFruitlessWindow) return std::nullopt;
    }
    if (!carried.off_air) {
      carried.off_air = true;
      context.on_air(false);
    }
    const milliseconds pause = connection.retry_now() ? milliseconds(0) : retry_pause(tries);
    ++tries;
    if (!link) link.emplace();
    if (!pause_before_retry(waker, context, now + pause, &*link)) return std::nullopt;
  }
}

}  // namespace

bool pause_before_retry(NetWaker& waker, SourceContext& context, Clock::time_point until, LinkWatch* link) {
  // With a link watch the pause is slept in a poll of a multi handle of its own, which
  // the watch's news ends as a wake does.
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(
      link && link->fd() >= 0 ? curl_multi_init() : nullptr, &curl_multi_cleanup);
  std::optional<NetWaker::Transfer> watching;
  if (multi) watching.emplace(waker, multi.get());
  while (!context.aborted()) {
    if (context.held()) {
      // Held, the news waits in the socket: read on waking, it makes the try at once.
      waker.sleep_until(std::nullopt);
      continue;
    }
    if (context.take_retry() || Clock::now() >= until) return true;
    waker.sleep_until(until, multi ? link->fd() : -1);
    if (multi && link->came_up()) return true;
  }
  return false;
}

std::optional<FirstAnswer> play_http_station(const NetOptions& options, const AnswerCheck& check,
                                             SourceContext& context) {
  return play(options, &check, context);
}

}  // namespace quillaudio
