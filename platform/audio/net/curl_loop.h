#pragma once
// One GET run to its end on the network thread: what every HTTP transfer of the engine
// shares. The handles and request options, the answer's header lines up to the final
// answer, that answer's body passed on, the rounds of curl_multi_perform and the sleep
// between them (in the NetWaker, so that a stop or new room is acted on at once), and
// when the answer last delivered anything. What to do with the answer, and when to
// give up on it, is its owner's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/net/curl_transfer.h"
#include "platform/audio/net/net_waker.h"
#include "platform/audio/net/response_headers.h"

namespace quillaudio {

// Network thread only: made, run and dropped there; curl calls its callbacks on the
// same thread, inside run().
class CurlLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // What an owner says between two rounds while the transfer runs.
  struct Round {
    bool stop = false;
    // When to look again if nothing wakes the thread first; none: only when woken.
    // A time already past: at once.
    std::optional<Clock::time_point> next_check;

    static Round stop_now() { return {true, std::nullopt}; }
    static Round check_at(std::optional<Clock::time_point> when) { return {false, when}; }
    static Round when_woken() { return {false, std::nullopt}; }
  };

  class Handler {
   public:
    // The final answer's headers (status 2xx) are complete.
    virtual void on_headers(const ResponseHeaders& headers) = 0;
    // The final answer refused the request (a status other than 2xx): its headers,
    // before the transfer fails with FILEOPEN.
    virtual void on_refused(const ResponseHeaders& headers) { (void)headers; }
    // Bytes of the final answer's body; returns as curl's write callback does: the
    // count taken (fewer ends the transfer) or CURL_WRITEFUNC_PAUSE.
    virtual size_t on_body(std::span<const uint8_t> bytes) = 0;
    virtual Round between_rounds(Clock::time_point now) = 0;

   protected:
    ~Handler() = default;
  };

  enum class End { Done, Aborted, Stopped };

  // aborted: asked in each callback and between rounds; once true the transfer ends.
  CurlLoop(NetWaker& waker, std::function<bool()> aborted);

  // A GET of url with the engine's request options; false with error() MEM or
  // FILEOPEN (an option refused).
  bool prepare(const std::string& url, int timeout_ms, const std::string& proxy);
  // For options of the owner's own, set after prepare().
  CURL* easy() const { return easy_.get(); }
  // Runs the prepared transfer until it ends, is aborted or the handler stops it.
  End run(Handler& handler);

  // The transfer's error: FILEOPEN when the answer was malformed or refused, or what
  // the owner gave fail(); 0 when none.
  int error() const { return error_; }
  void fail(int error_code) { error_ = error_code; }
  // curl's result once run() ended with Done.
  CURLcode result() const { return result_; }
  // The final answer's headers have come.
  bool final_answer() const { return final_answer_; }
  // The server answered over HTTP, whatever it said (a status line came).
  bool answered() const { return answered_; }
  // The address answered, after redirects.
  std::string effective_url() const;

  // When the answer last delivered a header line or body bytes its owner took.
  Clock::time_point last_activity() const { return last_activity_; }
  void touch(Clock::time_point now) { last_activity_ = now; }
  // Resumes a transfer that on_body paused.
  void resume() { curl_easy_pause(easy_.get(), CURLPAUSE_CONT); }

 private:
  static size_t on_header(char* data, size_t size, size_t count, void* self);
  static size_t on_body(char* data, size_t size, size_t count, void* self);
  size_t header_line(std::string_view line);
  size_t body(std::span<const uint8_t> bytes);
  bool check_aborted();
  CURLcode done_result();

  NetWaker& waker_;
  const std::function<bool()> aborted_;
  CurlEasy easy_;
  CurlMulti multi_;
  CurlList aliases_;
  std::string url_;
  Handler* handler_ = nullptr;  // while run() runs
  HeaderReader reader_;
  bool final_answer_ = false;
  bool answered_ = false;
  bool aborted_seen_ = false;
  int error_ = 0;
  CURLcode result_ = CURLE_OK;
  Clock::time_point last_activity_ = Clock::now();
};

}  // namespace quillaudio
