#pragma once
// What every curl transfer of the engine shares: owning handles, the one-time global
// set-up, the options of a station request and the error a failed transfer reports.

#include <curl/curl.h>

#include <memory>
#include <string>

namespace quillaudio {

struct CurlEasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct CurlMultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct CurlListDeleter {
  void operator()(curl_slist* s) const { curl_slist_free_all(s); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// Safe to call from any thread, any number of times.
void curl_init_once();

// The status lines taken as HTTP 200: Shoutcast answers "ICY 200 OK", which curl
// otherwise takes for HTTP/0.9. Null when out of memory.
CurlList icy_status_aliases();

// GET of url over http or https only (redirects too, at most 10), with verified
// certificates; aliases must outlive the transfer. False when an option was refused.
bool set_request_options(CURL* easy, const std::string& url, int timeout_ms, const std::string& proxy,
                         curl_slist* aliases);

// The engine's error code for a transfer that ended with code.
int error_of(CURLcode code);

}  // namespace quillaudio
