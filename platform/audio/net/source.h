#pragma once
// A protocol module: fills a stream's byte ring from the network on the stream's
// network thread. HTTP/ICY is one; HLS and playlist links sit beside it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/net/response_headers.h"
#include "platform/audio/shift/byte_ring.h"

namespace quillaudio {

struct NetOptions {
  std::string url;
  int timeout_ms = 5000;  // to connect, and longest silence while reading
  // Longest wait for the connection and the first bytes of the answer's body; 0 (or
  // more than timeout_ms): timeout_ms. Entries of a station link get less, so that a
  // mirror that never answers does not hold up the ones after it.
  int answer_timeout_ms = 0;
  std::string proxy;  // empty: direct connection

  int answer_ms() const {
    return answer_timeout_ms > 0 && answer_timeout_ms < timeout_ms ? answer_timeout_ms : timeout_ms;
  }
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
  // The headers of an answer that refused the request (not 2xx), which tell the user
  // why: the stream may fail or try its next entry after it.
  virtual void on_refused(const ResponseHeaders& headers) { (void)headers; }
  // The source gave up before the stream was open; code is the error to report.
  virtual void on_failed(int error_code) = 0;
  // The first audio has been decoded. Until then a dropped connection is not renewed.
  virtual bool opened() const = 0;
  // The connection of an open stream was lost and is tried again (false), or new audio
  // comes again after that (true).
  virtual void on_air(bool on) = 0;
  // A try at once was asked since the last call (the network is back, the machine
  // woke); asking clears it.
  virtual bool take_retry() = 0;
  // No connection is to be kept or made (the machine goes to sleep).
  virtual bool held() const = 0;
};

class NetWaker;
class LinkWatch;

// Network thread, between two tries of a lost connection: waits until the time given,
// less when a try at once is asked or (with a link watch) the machine's network came
// up, and for as long as the stream is held; false when the stream was aborted.
bool pause_before_retry(NetWaker& waker, SourceContext& context, std::chrono::steady_clock::time_point until,
                        LinkWatch* link = nullptr);

class Source {
 public:
  virtual ~Source() = default;
  // Runs until the stream's bytes have ended for good or the stream is aborted;
  // the caller closes the ring afterwards.
  virtual void run(SourceContext& context) = 0;
};

// The first answer of a station's address, as far as it has been read.
struct FirstAnswer {
  ResponseHeaders headers;    // the final answer's headers
  std::string effective_url;  // after redirects
  std::string content_type;   // lower case, without parameters
  std::string body;
  bool cut = false;  // the body went on past the limit and was not read further
};

struct AnswerVerdict {
  // NotAudio: a text answer (a web page) that is no playlist; it fails with FILEFORM.
  enum class Kind { Undecided, Audio, Playlist, NotAudio } kind = Kind::Undecided;
  size_t max_playlist_bytes = 0;  // for a playlist: read this much of the body at most
};

// Asked after the final headers (body empty) and as the body comes in, until it
// says Audio or Playlist; ended: no more of the body will come.
using AnswerCheck = std::function<AnswerVerdict(const FirstAnswer& answer, bool ended)>;

// Plays a station's address over HTTP/ICY from a single connection: its first answer
// is shown to check first. Audio plays on over that connection (and is reconnected
// when it drops); a playlist is read whole from it and returned, with
// nothing played and no failure reported. An answer that stays undecided too long
// or goes quiet is taken for audio.
std::optional<FirstAnswer> play_http_station(const NetOptions& options, const AnswerCheck& check,
                                             SourceContext& context);

}  // namespace quillaudio
