#pragma once
// Splits a Shoutcast/Icecast body into audio bytes and metadata blocks: after every
// `metaint` audio bytes comes one length byte L and 16*L bytes of metadata. A pure
// state machine, fed in chunks of any size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillaudio {

// The metadata interval of an "icy-metaint" header value; nothing for a value that
// is not a plain positive number of sane size (the body is then read as audio only).
std::optional<size_t> parse_icy_metaint(std::string_view header_value);

class IcyReader {
 public:
  using AudioSink = std::function<void(std::span<const uint8_t>)>;
  // Receives each non-empty metadata block, cut at its first zero byte.
  using MetaSink = std::function<void(std::string)>;

  // metaint 0: no metadata, every byte is audio.
  explicit IcyReader(size_t metaint) : metaint_(metaint), audio_left_(metaint) {}

  void feed(std::span<const uint8_t> bytes, const AudioSink& audio, const MetaSink& meta);

  // Largest interval accepted from a server.
  static constexpr size_t kMaxMetaint = 1u << 20;

 private:
  enum class Phase { Audio, Length, Meta };

  const size_t metaint_;
  Phase phase_ = Phase::Audio;
  size_t audio_left_;
  size_t meta_left_ = 0;
  std::string meta_;
};

}  // namespace quillaudio
