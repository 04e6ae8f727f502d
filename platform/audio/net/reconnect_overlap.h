#pragma once
// What a reconnection's answer repeats of what the stream has received already. A
// server that keeps a burst for new listeners (icecast, Shoutcast) sends, after a
// reconnection, bytes the stream already holds: the first bytes of the new answer
// match the last ones received. Those are dropped, and the stream goes on from the
// first byte not yet received; where nothing matches (an outage longer than the
// burst, a server with no burst) it goes on from the new bytes as they are. An Ogg
// answer begins with the header pages of its link: when they are the link already
// being received, the decoder has them and they are dropped too. Metadata that comes
// with the repeated bytes is a repeat as well, and dropped: the stream has the blocks its
// first answer sent with those bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace quillaudio {

// Network thread only: kept by the source across its connections.
class ReconnectOverlap {
 public:
  struct Sinks {
    std::function<void(std::span<const uint8_t>)> bytes;
    std::function<void(std::string)> meta;  // a metadata block, before the bytes it comes with
  };

  // The last bytes received that an answer may repeat: more than any burst.
  static constexpr size_t kKeptBytes = 1u << 20;
  // Bytes that must match before an answer is taken for a repeat.
  static constexpr size_t kProbeBytes = 64;

  // A new connection's audio begins; after the first one its bytes are compared.
  void begin_answer();
  // Passes on to sinks what is new of bytes, in order; holds bytes back while they may
  // still be a repeat.
  void feed(std::span<const uint8_t> bytes, const Sinks& sinks);
  // A metadata block that comes before the bytes fed next.
  void feed_meta(std::string meta, const Sinks& sinks);
  // The connection ended: what is held matched what was received, and is dropped.
  void end_answer();

 private:
  // Drops the Ogg header pages of the link being received from the front of held_;
  // false while a page there is not whole yet.
  bool skip_own_ogg_headers();
  // Compares held_ with the candidates; passes on what is new once that is known.
  void decide(const Sinks& sinks);
  // Passes on held_ from repeat on, with the metadata in force there and after it.
  void release(size_t repeat, const Sinks& sinks);
  void pass(std::span<const uint8_t> bytes, const Sinks& sinks);
  void keep(std::span<const uint8_t> bytes);

  std::vector<uint8_t> kept_;  // the last bytes passed on, at most 2 x kKeptBytes
  bool comparing_ = false;
  bool headers_checked_ = false;
  bool candidates_found_ = false;
  std::vector<uint8_t> held_;
  // Metadata blocks that came while comparing, each with the offset in held_ of the
  // bytes it came before.
  std::vector<std::pair<size_t, std::string>> held_meta_;
  // Offsets in kept_ where held_ may begin, and how far held_ has been compared.
  std::vector<size_t> candidates_;
  size_t compared_ = 0;
  // The longest repeat found whole so far, and since when the answer is held.
  size_t repeat_ = 0;
  std::chrono::steady_clock::time_point held_since_;
};

}  // namespace quillaudio
