// The ICY splitter of the audio library: a station's body with a metadata block
// after every 16000 audio bytes (Icecast's usual interval), fed in the 16 KiB pieces
// curl hands over. The audio is copied out as the station's byte ring copies it;
// without that the splitter only hands on spans and the figure would mean nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/net/icy_reader.h"

namespace {

constexpr std::size_t kMetaint = 16000;
constexpr std::size_t kChunk = 16384;
constexpr std::size_t kIntervals = 256;  // about 4 MB of body
constexpr std::size_t kRingSize = 1 << 20;

// Audio bytes that look like nothing in particular, then a length byte and a title
// block, zero-padded to its 16-byte units as servers send it.
std::vector<std::uint8_t> StationBody() {
  std::vector<std::uint8_t> body;
  std::uint32_t noise = 12345;
  for (std::size_t interval = 0; interval < kIntervals; ++interval) {
    for (std::size_t i = 0; i < kMetaint; ++i) {
      noise = noise * 1664525u + 1013904223u;
      body.push_back(static_cast<std::uint8_t>(noise >> 24));
    }
    if (interval % 4 != 0) {
      body.push_back(0);  // most intervals repeat no title
      continue;
    }
    std::string meta = "StreamTitle='Artist " + std::to_string(interval) + " - A Song Title';StreamUrl='';";
    meta.resize((meta.size() + 15) / 16 * 16, '\0');
    body.push_back(static_cast<std::uint8_t>(meta.size() / 16));
    body.insert(body.end(), meta.begin(), meta.end());
  }
  return body;
}

void BM_IcySplitter(benchmark::State& state) {
  const std::vector<std::uint8_t> body = StationBody();
  std::vector<std::uint8_t> ring(kRingSize);
  std::size_t at = 0;
  std::size_t titles = 0;
  const quillaudio::IcyReader::AudioSink onAudio = [&](std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const std::size_t n = std::min(bytes.size(), ring.size() - at);
      std::memcpy(ring.data() + at, bytes.data(), n);
      at = (at + n) % ring.size();
      bytes = bytes.subspan(n);
    }
  };
  const quillaudio::IcyReader::MetaSink onMeta = [&](std::string block) { titles += !block.empty(); };
  for (auto _ : state) {
    quillaudio::IcyReader reader(kMetaint);
    const std::span<const std::uint8_t> all(body);
    for (std::size_t from = 0; from < all.size(); from += kChunk) {
      reader.feed(all.subspan(from, std::min(kChunk, all.size() - from)), onAudio, onMeta);
    }
    benchmark::DoNotOptimize(ring.data());
  }
  benchmark::DoNotOptimize(titles);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.SetLabel("ICY splitter, metaint 16000, 16 KiB pieces");
}
BENCHMARK(BM_IcySplitter)->Unit(benchmark::kMillisecond);

}  // namespace
