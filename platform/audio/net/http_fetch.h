#pragma once
// One HTTP(S) GET read into memory, for playlists, HLS segments and a first look at
// a station's answer. Runs on the calling (network) thread; the abort flag, the
// time-out and the size limit each end it promptly.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/audio/net/response_headers.h"

namespace quillaudio {

struct FetchRequest {
  std::string url;
  int timeout_ms = 5000;  // to connect, and longest silence while reading
  std::string proxy;
  size_t max_bytes = 1u << 20;
  // An answer longer than max_bytes is an error (true) or cut there (false).
  bool refuse_oversize = true;
  // Asked after the final headers (body empty) and after each piece of the body;
  // true stops reading, and what was read so far is the answer.
  std::function<bool(const ResponseHeaders& headers, const std::string& body)> enough;
  std::function<bool()> aborted;
};

struct FetchResult {
  int error = 0;                  // BASS error code, 0 for an answer with status 2xx
  bool aborted = false;
  ResponseHeaders headers;        // the final answer's headers
  std::string effective_url;      // after redirects
  std::string content_type;       // lower case, without parameters
  std::string body;
  bool complete = false;          // the whole body was read
};

FetchResult http_fetch(const FetchRequest& request);

}  // namespace quillaudio
