#pragma once
// One HTTP(S) GET read into memory, for HLS playlists and segments. Runs on the calling
// (network) thread; the abort flag (acted on as soon as the waker is woken), the
// time-out and the size limit each end it promptly.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/audio/net/net_waker.h"
#include "platform/audio/net/response_headers.h"

namespace quillaudio {

struct FetchRequest {
  std::string url;
  int timeout_ms = 5000;  // to connect, and longest silence while reading
  std::string proxy;
  size_t max_bytes = 1u << 20;  // a longer answer is FILEFORM
  std::function<bool()> aborted;
  NetWaker* waker = nullptr;  // the network thread's; required
};

struct FetchResult {
  int error = 0;  // BASS error code, 0 for an answer with status 2xx
  bool aborted = false;
  // Failed without the server saying why: no connection, a time-out, a connection
  // reset (a refusal, a malformed or oversized answer are answers).
  bool unreachable = false;
  ResponseHeaders headers;    // the final answer's headers
  std::string effective_url;  // after redirects
  std::string body;
};

FetchResult http_fetch(const FetchRequest& request);

}  // namespace quillaudio
