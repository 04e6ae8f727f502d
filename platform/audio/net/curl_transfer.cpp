/*
 * Sets up what a curl transfer needs before it starts and turns curl's result into an engine error
 * code afterwards.
 */
#include "platform/audio/net/curl_transfer.h"

#include <mutex>

#include "platform/audio/include/quillaudio.h"

namespace quillaudio {

namespace {
// A long, because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 10;
}  // namespace

// Threads that arrive during the first call wait until it has finished.
void curl_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlList icy_status_aliases() {
  return CurlList(curl_slist_append(nullptr, "ICY 200 OK"));
}

// Stops at the first refused option, leaving the earlier ones set. Curl copies the strings but not
// the alias list. The timeout covers connecting only, so a long stream is not cut off, and an
// empty proxy string turns off even a proxy named in the environment.
bool set_request_options(CURL* easy, const std::string& url, int timeout_ms, const std::string& proxy,
                         curl_slist* aliases) {
  auto ok = [](CURLcode c) { return c == CURLE_OK; };
  return ok(curl_easy_setopt(easy, CURLOPT_URL, url.c_str())) &&
         ok(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https")) &&
         ok(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https")) &&
         ok(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects)) &&
         ok(curl_easy_setopt(easy, CURLOPT_HTTP200ALIASES, aliases)) &&
         ok(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_ms))) &&
         ok(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L)) && ok(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str())) &&
         // A proxy's answer to the tunnel request is no answer of the station's.
         ok(curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L)) &&
         ok(curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillon/0.1"));
}

// Meant for failed transfers only, as CURLE_OK would also fall to the default. A callback that
// takes too few bytes ends with CURLE_WRITE_ERROR, which becomes FILEOPEN.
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

}  // namespace quillaudio
