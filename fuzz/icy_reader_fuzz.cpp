// The ICY splitter: an "icy-metaint" header value on the first line, the body after
// it. The body is fed once whole and once in chunks of changing sizes; both must give
// the same audio bytes and the same metadata blocks.

#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/audio/net/icy_reader.h"

using namespace quillaudio;

namespace {

struct Split {
  std::string audio;
  std::vector<std::string> meta;

  bool operator==(const Split&) const = default;
};

Split Feed(std::size_t metaint, std::span<const std::uint8_t> body, std::size_t firstChunk) {
  Split split;
  IcyReader reader(metaint);
  const auto audio = [&](std::span<const std::uint8_t> bytes) {
    FUZZ_CHECK(metaint == 0 || bytes.size() <= metaint);
    split.audio.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  const auto meta = [&](std::string block) {
    FUZZ_CHECK(!block.empty() && block.size() <= 255 * 16);
    FUZZ_CHECK(block.find('\0') == std::string::npos);
    split.meta.push_back(std::move(block));
  };
  for (std::size_t chunk = firstChunk; !body.empty(); chunk = chunk % 7 + 1) {
    const std::size_t n = std::min(chunk, body.size());
    reader.feed(body.first(n), audio, meta);
    body = body.subspan(n);
  }
  return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const std::string_view header = fuzz::TakeField(text);
  const std::optional<std::size_t> metaint = parse_icy_metaint(header);
  if (metaint) FUZZ_CHECK(*metaint >= 1 && *metaint <= IcyReader::kMaxMetaint);

  const auto* body = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::span<const std::uint8_t> bytes(body, text.size());
  const Split whole = Feed(metaint.value_or(0), bytes, bytes.size() + 1);
  FUZZ_CHECK(whole.audio.size() <= bytes.size());
  if (!metaint) FUZZ_CHECK(whole.audio == text);
  FUZZ_CHECK(Feed(metaint.value_or(0), bytes, 1) == whole);
  return 0;
}
