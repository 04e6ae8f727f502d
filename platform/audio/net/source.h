#pragma once
// A protocol module: fills a stream's byte ring from the network on the stream's
// network thread. HTTP/ICY is one; HLS and playlist links sit beside it.

#include <memory>
#include <string>

#include "platform/audio/net/byte_ring.h"
#include "platform/audio/net/response_headers.h"

namespace quillaudio {

struct NetOptions {
  std::string url;
  int timeout_ms = 5000;
  std::string proxy;  // empty: direct connection
};

// What a source reports to its stream. Called on the network thread, never
// while the source holds a lock.
class SourceContext {
 public:
  virtual ~SourceContext() = default;
  virtual ByteRing& ring() = 0;
  virtual bool aborted() const = 0;
  // The final headers of a connection that answered with audio to come.
  virtual void on_connected(const ResponseHeaders& headers) = 0;
  // The source gave up before the stream was open; code is the error to report.
  virtual void on_failed(int error_code) = 0;
  // The first audio has been decoded. Until then a dropped connection is not renewed.
  virtual bool opened() const = 0;
};

class Source {
 public:
  virtual ~Source() = default;
  // Runs until the stream's bytes have ended for good or the stream is aborted;
  // the caller closes the ring afterwards.
  virtual void run(SourceContext& context) = 0;
};

std::unique_ptr<Source> make_http_source(NetOptions options);

}  // namespace quillaudio
