/*
 * Runs one blocking GET on the calling thread and gathers the answer in memory. A Fetch serves a
 * single request: the curl loop calls it back with headers and body, and run() then sorts the
 * ending into aborted, an error code or success. A callback stops the transfer by recording its
 * reason with fail().
 */
#include "platform/audio/net/http_fetch.h"

#include <chrono>
#include <string_view>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/curl_loop.h"

namespace quillaudio {

namespace {

// Collects the final answer's body, up to the request's limit.
// Network thread only.
class Fetch : public CurlLoop::Handler {
 public:
  explicit Fetch(const FetchRequest& request) : request_(request), loop_(*request.waker, request.aborted) {}
  FetchResult run();

 private:
  void on_headers(const ResponseHeaders& headers) override { result_.headers = headers; }
  size_t on_body(std::span<const uint8_t> bytes) override;
  CurlLoop::Round between_rounds(CurlLoop::Clock::time_point now) override;

  const FetchRequest& request_;
  CurlLoop loop_;
  FetchResult result_;
};

size_t Fetch::on_body(std::span<const uint8_t> bytes) {
  // Checked before appending, so the body never passes the limit: with 90 bytes held and a limit
  // of 100, 10 more fit and 11 are refused.
  if (result_.body.size() + bytes.size() > request_.max_bytes) {
    loop_.fail(BASS_ERROR_FILEFORM);
    return 0;
  }
  result_.body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return bytes.size();
}

CurlLoop::Round Fetch::between_rounds(CurlLoop::Clock::time_point now) {
  const auto quiet_until = loop_.last_activity() + std::chrono::milliseconds(request_.timeout_ms);
  if (now > quiet_until) {
    loop_.fail(BASS_ERROR_TIMEOUT);
    return CurlLoop::Round::stop_now();
  }
  return CurlLoop::Round::check_at(quiet_until);
}

FetchResult Fetch::run() {
  if (!loop_.prepare(request_.url, request_.timeout_ms, request_.proxy)) {
    result_.error = loop_.error();
    return result_;
  }
  curl_easy_setopt(loop_.easy(), CURLOPT_ACCEPT_ENCODING, "");
  const CurlLoop::End end = loop_.run(*this);
  result_.effective_url = loop_.effective_url();
  if (end == CurlLoop::End::Aborted) {
    result_.aborted = true;
    return result_;
  }
  // The code from fail() goes first: refusing bytes in on_body() also makes curl report a write
  // error, which would hide the reason.
  if (loop_.error() != 0) {
    result_.error = loop_.error();
  } else if (loop_.result() != CURLE_OK) {
    result_.error = error_of(loop_.result());
  } else if (!loop_.final_answer()) {
    result_.error = BASS_ERROR_FILEOPEN;
  }
  // An oversized body is thus no curl failure, while a connection reset midway is one even after
  // the server answered.
  const bool curl_failed = loop_.error() == 0 && loop_.result() != CURLE_OK;
  result_.unreachable = result_.error != 0 && (!loop_.answered() || curl_failed || result_.error == BASS_ERROR_TIMEOUT);
  return result_;
}

}  // namespace

FetchResult http_fetch(const FetchRequest& request) {
  return Fetch(request).run();
}

}  // namespace quillaudio
