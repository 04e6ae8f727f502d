// HTTP, HTTPS and Shoutcast/Icecast streams over curl, with reconnection.

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/include/quillaudio.h"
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
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr long kMaxRedirects = 10;

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistDeleter {
  void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int error_of(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return BASS_ERROR_TIMEOUT;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
      return BASS_ERROR_SSL;
    default:
      return BASS_ERROR_FILEOPEN;
  }
}

enum class Outcome { Ended, Dropped, Failed, Aborted };

// One request and its answer, run to its end on the calling thread.
class Connection {
 public:
  // last_meta: the last metadata block passed on, kept across reconnections so that
  // a repeated title is not reported again.
  Connection(const NetOptions& options, SourceContext& context, std::string& last_meta)
      : options_(options), context_(context), last_meta_(last_meta) {}

  Outcome run();
  bool connected() const { return connected_; }
  bool got_audio() const { return body_bytes_ > 0; }
  int error_code() const { return error_code_; }

 private:
  static size_t on_header(char* data, size_t size, size_t count, void* self);
  static size_t on_body(char* data, size_t size, size_t count, void* self);
  size_t header_line(std::string_view line);
  size_t body(std::span<const uint8_t> bytes);
  bool configure(CURL* easy, curl_slist* aliases);
  Outcome finish(CURLcode result);

  const NetOptions& options_;
  SourceContext& context_;
  // Only touched by the network thread.
  std::string& last_meta_;
  ResponseHeaders response_;
  size_t header_bytes_ = 0;
  bool connected_ = false;
  int error_code_ = BASS_OK;
  std::optional<IcyReader> icy_;
  std::optional<curl_off_t> content_length_;
  uint64_t body_bytes_ = 0;
  bool paused_ = false;
  Clock::time_point last_activity_ = Clock::now();
};

bool Connection::configure(CURL* easy, curl_slist* aliases) {
  auto ok = [](CURLcode c) { return c == CURLE_OK; };
  return ok(curl_easy_setopt(easy, CURLOPT_URL, options_.url.c_str())) &&
         ok(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https")) &&
         ok(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https")) &&
         ok(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects)) &&
         ok(curl_easy_setopt(easy, CURLOPT_HTTP200ALIASES, aliases)) &&
         ok(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.timeout_ms))) &&
         ok(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_PROXY, options_.proxy.c_str())) &&
         ok(curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillon/0.1")) &&
         ok(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Connection::on_header)) &&
         ok(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this)) &&
         ok(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Connection::on_body)) &&
         ok(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
}

Outcome Connection::run() {
  global_init();
  EasyHandle easy(curl_easy_init());
  MultiHandle multi(curl_multi_init());
  Slist aliases(curl_slist_append(nullptr, "ICY 200 OK"));
  Slist request_headers(curl_slist_append(nullptr, "Icy-MetaData: 1"));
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
    if (paused_ && context_.ring().free_space() >= context_.ring().capacity() / 2) {
      paused_ = false;
      last_activity_ = now;
      curl_easy_pause(easy.get(), CURLPAUSE_CONT);
      continue;
    }
    const bool stalled = !paused_ && now - last_activity_ > timeout;
    const bool slow_answer = !connected_ && now - start > timeout;
    if (stalled || slow_answer) {
      error_code_ = BASS_ERROR_TIMEOUT;
      outcome = connected_ ? Outcome::Dropped : Outcome::Failed;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  curl_multi_remove_handle(multi.get(), easy.get());
  return outcome;
}

Outcome Connection::finish(CURLcode result) {
  if (context_.aborted()) return Outcome::Aborted;
  if (error_code_ != BASS_OK) return connected_ ? Outcome::Dropped : Outcome::Failed;
  if (result != CURLE_OK) {
    error_code_ = error_of(result);
    return connected_ ? Outcome::Dropped : Outcome::Failed;
  }
  if (!connected_) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return Outcome::Failed;
  }
  const bool complete = content_length_ && body_bytes_ >= static_cast<uint64_t>(*content_length_);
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
  const size_t size = line.size();
  header_bytes_ += size;
  last_activity_ = Clock::now();
  if (header_bytes_ > kMaxHeaderBytes || context_.aborted()) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return 0;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  bool icy = false;
  if (const int status = parse_status_code(line, &icy); status != 0) {
    response_ = ResponseHeaders{};
    response_.status = status;
    response_.icy = icy;
    response_.lines.emplace_back(line);
    return size;
  }
  if (response_.status == 0) return size;  // stray text before any status line
  if (!line.empty()) {
    response_.lines.emplace_back(line);
    return size;
  }
  // The blank line that closes one answer's headers.
  const int status = response_.status;
  if (status >= 100 && status < 200) return size;
  if (status >= 300 && status < 400 && response_.value("Location")) return size;  // curl follows it
  if (status < 200 || status >= 300) {
    error_code_ = BASS_ERROR_FILEOPEN;
    return 0;
  }
  connected_ = true;
  const auto metaint = response_.value("icy-metaint");
  icy_.emplace(metaint ? parse_icy_metaint(*metaint).value_or(0) : 0);
  if (const auto length = response_.value("Content-Length")) {
    try {
      content_length_ = std::stoll(*length);
    } catch (...) {
      content_length_.reset();
    }
  }
  context_.on_connected(response_);
  return size;
}

size_t Connection::body(std::span<const uint8_t> bytes) {
  if (context_.aborted()) return 0;
  if (!connected_ || !icy_) return bytes.size();  // the body of an answer curl is following on from
  ByteRing& ring = context_.ring();
  if (ring.free_space() < bytes.size()) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  icy_->feed(
      bytes, [&](std::span<const uint8_t> audio) { ring.write(audio); },
      [&](std::string meta) {
        if (meta == last_meta_) return;
        last_meta_ = meta;
        ring.add_marker(MarkerKind::Meta, std::make_shared<const std::string>(std::move(meta)));
      });
  body_bytes_ += bytes.size();
  last_activity_ = Clock::now();
  return bytes.size();
}

class HttpSource : public Source {
 public:
  explicit HttpSource(NetOptions options) : options_(std::move(options)) {}
  void run(SourceContext& context) override;

 private:
  bool wait(SourceContext& context, milliseconds delay);
  const NetOptions options_;
  // Network thread only.
  std::string last_meta_;
};

bool HttpSource::wait(SourceContext& context, milliseconds delay) {
  const Clock::time_point until = Clock::now() + delay;
  while (Clock::now() < until) {
    if (context.aborted()) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return !context.aborted();
}

void HttpSource::run(SourceContext& context) {
  bool ever_connected = false;
  std::optional<Clock::time_point> outage_start;
  int tries = 0;
  while (true) {
    // A reconnection gets no more time than what is left of the window.
    NetOptions options = options_;
    if (outage_start) {
      const auto left = std::chrono::duration_cast<milliseconds>(*outage_start + kReconnectWindow - Clock::now());
      options.timeout_ms = static_cast<int>(std::clamp<int64_t>(left.count(), 500, options_.timeout_ms));
    }
    Connection connection(options, context, last_meta_);
    const Clock::time_point began = Clock::now();
    const Outcome outcome = connection.run();
    if (outcome == Outcome::Aborted) return;
    if (!ever_connected && !connection.connected()) {
      context.on_failed(connection.error_code());
      return;
    }
    ever_connected = true;
    if (outcome == Outcome::Ended || !context.opened()) return;
    if (connection.got_audio() && Clock::now() - began >= kHealthyConnection) {
      outage_start.reset();
      tries = 0;
    }
    const Clock::time_point now = Clock::now();
    if (!outage_start) outage_start = now;
    if (now - *outage_start >= kReconnectWindow) return;
    const milliseconds delay = std::min(milliseconds(250) * (1 << std::min(tries, 3)), milliseconds(2000));
    ++tries;
    if (!wait(context, delay)) return;
  }
}

}  // namespace

std::unique_ptr<Source> make_http_source(NetOptions options) {
  return std::make_unique<HttpSource>(std::move(options));
}

}  // namespace quillaudio
