// HTTP, HTTPS and Shoutcast/Icecast streams over curl, with reconnection.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/base/ascii_text.h"
#include "platform/audio/net/curl_transfer.h"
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

// One request and its answer, run to its end on the calling thread.
// Network thread only: made, run and dropped by the stream's network thread; its
// members (and the curl handle's callbacks) need no lock.
class Connection {
 public:
  // last_meta: the last metadata block passed on, kept across reconnections so that
  // a repeated title is not reported again. check: shown the answer before it is
  // taken for audio (null: audio at once).
  Connection(const NetOptions& options, SourceContext& context, std::string& last_meta, const AnswerCheck* check)
      : options_(options), context_(context), last_meta_(last_meta), check_(check) {}

  Outcome run();
  bool connected() const { return connected_; }
  bool got_audio() const { return body_bytes_ > 0; }
  int error_code() const { return error_code_; }
  FirstAnswer take_playlist() { return std::move(first_); }

 private:
  // Deciding: the body is kept in first_ until check_ tells what it is.
  enum class Mode { Headers, Deciding, Audio, Playlist };

  static size_t on_header(char* data, size_t size, size_t count, void* self);
  static size_t on_body(char* data, size_t size, size_t count, void* self);
  size_t header_line(std::string_view line);
  size_t body(std::span<const uint8_t> bytes);
  size_t audio(std::span<const uint8_t> bytes);
  size_t playlist(std::span<const uint8_t> bytes);
  void decide(bool ended);
  void start_audio();
  bool flush_held();
  bool configure(CURL* easy, curl_slist* aliases);
  Outcome finish(CURLcode result);

  const NetOptions& options_;
  // Shared with the stream's other threads; thread-safe itself.
  SourceContext& context_;
  // Owned by play() on the same thread, kept across its connections.
  std::string& last_meta_;
  const AnswerCheck* check_;
  CURL* easy_ = nullptr;
  HeaderReader reader_;
  ResponseHeaders response_;  // the final answer's headers
  Mode mode_ = Mode::Headers;
  FirstAnswer first_;
  size_t max_playlist_bytes_ = 0;
  // Body bytes read while deciding, to go to the ring once there is room.
  std::string held_;
  bool body_started_ = false;  // a byte of the final answer's body has come
  bool connected_ = false;  // ... and the answer is audio
  int error_code_ = BASS_OK;
  std::optional<IcyReader> icy_;
  std::optional<uint64_t> content_length_;
  bool chunked_ = false;
  uint64_t body_bytes_ = 0;
  bool paused_ = false;
  Clock::time_point last_activity_ = Clock::now();
};

bool Connection::configure(CURL* easy, curl_slist* aliases) {
  auto ok = [](CURLcode c) { return c == CURLE_OK; };
  return set_request_options(easy, options_.url, options_.answer_ms(), options_.proxy, aliases) &&
         ok(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Connection::on_header)) &&
         ok(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this)) &&
         ok(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Connection::on_body)) &&
         ok(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
}

Outcome Connection::run() {
  curl_init_once();
  CurlEasy easy(curl_easy_init());
  easy_ = easy.get();
  CurlMulti multi(curl_multi_init());
  CurlList aliases = icy_status_aliases();
  CurlList request_headers(curl_slist_append(nullptr, "Icy-MetaData: 1"));
  if (!easy || !multi || !aliases || !request_headers) {
    error_code_ = BASS_ERROR_MEM;
    return Outcome::Failed;
  }
  if (!configure(easy.get(), aliases.get()) ||
      curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, request_headers.get()) != CURLE_OK) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return Outcome::Failed;
  }
  curl_multi_add_handle(multi.get(), easy.get());

  const milliseconds timeout(options_.timeout_ms);
  const milliseconds answer_time(options_.answer_ms());
  const Clock::time_point start = Clock::now();
  last_activity_ = start;
  Outcome outcome = Outcome::Aborted;
  bool done = false;
  while (!done) {
    int running = 0;
    curl_multi_perform(multi.get(), &running);
    if (running == 0) {
      CURLcode result = CURLE_OK;
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
      outcome = finish(result);
      break;
    }
    const Clock::time_point now = Clock::now();
    if (context_.aborted()) {
      outcome = Outcome::Aborted;
      break;
    }
    if (!flush_held()) {
      curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
      continue;
    }
    if (paused_ && context_.ring().free_space() >= context_.ring().capacity() / 2) {
      paused_ = false;
      last_activity_ = now;
      curl_easy_pause(easy.get(), CURLPAUSE_CONT);
      continue;
    }
    const bool stalled = !paused_ && now - last_activity_ > timeout;
    // Headers alone are no answer yet: a station that sends them and then nothing is
    // as dead as one that never answers.
    const bool slow_answer = !body_started_ && now - start > answer_time;
    if (stalled && mode_ == Mode::Deciding) {
      // An answer that went quiet before it could be told apart is played.
      start_audio();
      last_activity_ = now;
      continue;
    }
    if (stalled || slow_answer) {
      error_code_ = BASS_ERROR_TIMEOUT;
      outcome = connected_ ? Outcome::Dropped : Outcome::Failed;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  curl_multi_remove_handle(multi.get(), easy.get());
  easy_ = nullptr;
  return outcome;
}

Outcome Connection::finish(CURLcode result) {
  if (context_.aborted()) return Outcome::Aborted;
  if (error_code_ != BASS_OK) return connected_ ? Outcome::Dropped : Outcome::Failed;
  if (mode_ == Mode::Playlist && first_.cut) return Outcome::Playlist;
  if (mode_ == Mode::Deciding && result == CURLE_OK) decide(true);
  if (error_code_ != BASS_OK) return Outcome::Failed;
  if (mode_ == Mode::Playlist && result == CURLE_OK) return Outcome::Playlist;
  // The end of a short answer: its bytes go to the ring before the ring is closed.
  while (!flush_held()) {
    if (context_.aborted()) return Outcome::Aborted;
    std::this_thread::sleep_for(milliseconds(10));
  }
  if (result != CURLE_OK) {
    error_code_ = error_of(result);
    return connected_ ? Outcome::Dropped : Outcome::Failed;
  }
  if (!connected_) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return Outcome::Failed;
  }
  // A body sent in chunks that arrived with its closing chunk is whole; one closed by
  // the server (a live station) without a length is a drop.
  const bool complete = (content_length_ && body_bytes_ >= *content_length_) || chunked_;
  return complete ? Outcome::Ended : Outcome::Dropped;
}

size_t Connection::on_header(char* data, size_t size, size_t count, void* self) {
  return static_cast<Connection*>(self)->header_line(std::string_view(data, size * count));
}

size_t Connection::on_body(char* data, size_t size, size_t count, void* self) {
  return static_cast<Connection*>(self)->body(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), size * count));
}

size_t Connection::header_line(std::string_view line) {
  last_activity_ = Clock::now();
  if (context_.aborted()) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return 0;
  }
  switch (reader_.line(line)) {
    case HeaderReader::Step::More:
      return line.size();
    case HeaderReader::Step::Failed:
      error_code_ = BASS_ERROR_FILEOPEN;
      return 0;
    case HeaderReader::Step::Final:
      break;
  }
  response_ = reader_.headers();
  const auto metaint = response_.value("icy-metaint");
  icy_.emplace(metaint ? parse_icy_metaint(*metaint).value_or(0) : 0);
  if (const auto length = response_.value("Content-Length")) content_length_ = content_length(*length);
  if (const auto coding = response_.value("Transfer-Encoding"))
    chunked_ = ascii_lower(*coding).find("chunked") != std::string::npos;
  if (!check_) {
    start_audio();
    return line.size();
  }
  mode_ = Mode::Deciding;
  first_.headers = response_;
  first_.content_type = response_.media_type();
  const char* url = nullptr;
  first_.effective_url = curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url ? url : options_.url;
  decide(false);
  return line.size();
}

void Connection::decide(bool ended) {
  const AnswerVerdict verdict = (*check_)(first_, ended);
  if (verdict.kind == AnswerVerdict::Kind::NotAudio) {
    error_code_ = BASS_ERROR_FILEFORM;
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
  if (context_.ring().free_space() < held_.size()) return false;
  const std::string bytes = std::move(held_);
  held_.clear();
  audio(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return true;
}

size_t Connection::body(std::span<const uint8_t> bytes) {
  if (context_.aborted()) return 0;
  if (mode_ != Mode::Headers && !bytes.empty()) body_started_ = true;
  switch (mode_) {
    case Mode::Headers:
      return bytes.size();  // the body of an answer curl is following on from
    case Mode::Playlist:
      return playlist(bytes);
    case Mode::Deciding:
      last_activity_ = Clock::now();
      first_.body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      decide(false);
      if (error_code_ != BASS_OK || (mode_ == Mode::Playlist && first_.cut)) return 0;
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
  last_activity_ = Clock::now();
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
  last_activity_ = Clock::now();
  return bytes.size();
}

// Plays options.url, reconnecting while the stream is open; check (when given) is
// shown the first answer, and a playlist answer is returned unplayed.
std::optional<FirstAnswer> play(const NetOptions& base, const AnswerCheck* check, SourceContext& context) {
  // Network thread only.
  std::string last_meta;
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
    Connection connection(options, context, last_meta, ever_connected ? nullptr : check);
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
    if (!wait_until(context, Clock::now() + delay)) return std::nullopt;
  }
}

}  // namespace

std::optional<FirstAnswer> play_http_station(const NetOptions& options, const AnswerCheck& check,
                                             SourceContext& context) {
  return play(options, &check, context);
}

}  // namespace quillaudio
