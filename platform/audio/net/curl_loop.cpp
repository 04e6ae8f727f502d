/*
 * Runs a single HTTP GET by driving one curl easy handle inside a multi handle on the calling
 * thread. prepare() must succeed before run(), which alternates curl_multi_perform with a question
 * to the handler and a sleep. Inside perform, curl calls back into header_line() and body(), which
 * hand on only the final answer. An abort seen at any point stays set and ends the run as Aborted.
 */
#include "platform/audio/net/curl_loop.h"

#include "platform/audio/include/quillaudio.h"

namespace quillaudio {

CurlLoop::CurlLoop(NetWaker& waker, std::function<bool()> aborted) : waker_(waker), aborted_(std::move(aborted)) {}

bool CurlLoop::prepare(const std::string& url, int timeout_ms, const std::string& proxy) {
  curl_init_once();
  url_ = url;
  easy_.reset(curl_easy_init());
  multi_.reset(curl_multi_init());
  aliases_ = icy_status_aliases();
  if (!easy_ || !multi_ || !aliases_) {
    error_ = BASS_ERROR_MEM;
    return false;
  }
  CURL* e = easy_.get();
  auto ok = [](CURLcode c) { return c == CURLE_OK; };
  // Curl keeps the raw pointers to this and to the alias list, so the object must stay at one
  // address from here until the transfer is over.
  if (!set_request_options(e, url, timeout_ms, proxy, aliases_.get()) ||
      !ok(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlLoop::on_header)) ||
      !ok(curl_easy_setopt(e, CURLOPT_HEADERDATA, this)) ||
      !ok(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlLoop::on_body)) ||
      !ok(curl_easy_setopt(e, CURLOPT_WRITEDATA, this))) {
    error_ = BASS_ERROR_FILEOPEN;
    return false;
  }
  return true;
}

CurlLoop::End CurlLoop::run(Handler& handler) {
  handler_ = &handler;
  last_activity_ = Clock::now();
  const NetWaker::Transfer sleeping_in_curl(waker_, multi_.get());
  curl_multi_add_handle(multi_.get(), easy_.get());
  End end = End::Done;
  while (true) {
    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    // An abort seen in a callback makes curl fail the transfer, which also brings running to 0;
    // aborted_seen_ tells that apart from an ordinary end.
    if (running == 0) {
      result_ = done_result();
      end = aborted_seen_ ? End::Aborted : End::Done;
      break;
    }
    // Callbacks come only with data, so a silent server's transfer is aborted here.
    if (check_aborted()) {
      end = End::Aborted;
      break;
    }
    const Clock::time_point now = Clock::now();
    const Round round = handler.between_rounds(now);
    if (round.stop) {
      end = End::Stopped;
      break;
    }
    if (!round.next_check || *round.next_check > now) waker_.sleep_until(round.next_check);
  }
  // The handle is detached before handler_ is cleared, because the callbacks use handler_ without
  // a null check.
  curl_multi_remove_handle(multi_.get(), easy_.get());
  handler_ = nullptr;
  return end;
}

// Must run before the easy handle is removed from the multi handle, since removal discards its
// pending message.
CURLcode CurlLoop::done_result() {
  CURLcode result = CURLE_OK;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_.get(), &left))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  return result;
}

bool CurlLoop::check_aborted() {
  if (aborted_ && aborted_()) aborted_seen_ = true;
  return aborted_seen_;
}

std::string CurlLoop::effective_url() const {
  const char* url = nullptr;
  if (easy_ && curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) return url;
  return url_;
}

size_t CurlLoop::on_header(char* data, size_t size, size_t count, void* self) {
  return static_cast<CurlLoop*>(self)->header_line(std::string_view(data, size * count));
}

size_t CurlLoop::on_body(char* data, size_t size, size_t count, void* self) {
  return static_cast<CurlLoop*>(self)->body(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), size * count));
}

size_t CurlLoop::header_line(std::string_view line) {
  last_activity_ = Clock::now();
  if (check_aborted()) return 0;
  answered_ = true;
  switch (reader_.line(line)) {
    case HeaderReader::Step::More:
      return line.size();
    case HeaderReader::Step::Failed:
      error_ = BASS_ERROR_FILEOPEN;
      // A 404 reaches on_refused; a failure with status 0 or 2xx leaves only the error code.
      if (const int status = reader_.headers().status; status != 0 && (status < 200 || status >= 300)) {
        handler_->on_refused(reader_.headers());
      }
      return 0;
    case HeaderReader::Step::Final:
      break;
  }
  final_answer_ = true;
  handler_->on_headers(reader_.headers());
  return line.size();
}

size_t CurlLoop::body(std::span<const uint8_t> bytes) {
  if (check_aborted()) return 0;
  if (!final_answer_) return bytes.size();  // the body of a redirect or an interim answer
  const size_t taken = handler_->on_body(bytes);
  // Only a full take counts as activity: 4096 of 4096 bytes moves the time, while a pause or a
  // short count leaves it.
  if (taken == bytes.size()) last_activity_ = Clock::now();
  return taken;
}

}  // namespace quillaudio
