// The time shift on its own: what it keeps of real encoded streams fed in pieces of
// any size, the media times it reads from them, decoding afresh from a point in the
// middle, its time, memory and disk limits, and the markers kept with the bytes.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/shift/shift_store.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

using namespace quillaudio;
using test_support::TempDir;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Run(const std::vector<std::string>& argv, const std::string& log) {
  if (!test_support::RunToCompletion(argv, log)) throw std::runtime_error("ffmpeg: " + test_support::ReadLogFile(log));
}

enum class Kind { Mp3, Adts, Vorbis, Opus, VorbisChain };

struct Encoded {
  std::string bytes;
  ShiftContainer container;
  double seconds;    // of audio in all
  double frequency;  // the tone of its last link
};

// A stereo tone encoded by ffmpeg: 6 s of it (two links of 3 s for a chain, the
// second at another pitch).
Encoded Encode(Kind kind, const TempDir& dir) {
  const std::string path = dir.File("tone");
  auto lavfi = [](double hz, double s) {
    return "sine=frequency=" + std::to_string(hz) + ":sample_rate=44100:duration=" + std::to_string(s);
  };
  switch (kind) {
    case Kind::Mp3:
      Run({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", lavfi(600, 6), "-ac", "2", "-c:a",
           "libmp3lame", "-b:a", "128k", "-f", "mp3", path},
          path + ".log");
      return {ReadFile(path), ShiftContainer::Mp3, 6, 600};
    case Kind::Adts:
      Run({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", lavfi(600, 6), "-ac", "2", "-c:a",
           "aac", "-b:a", "128k", "-f", "adts", path},
          path + ".log");
      return {ReadFile(path), ShiftContainer::Adts, 6, 600};
    case Kind::Vorbis:
    case Kind::Opus: {
      const auto codec = kind == Kind::Vorbis ? test_support::OggCodec::Vorbis : test_support::OggCodec::Opus;
      return {test_support::MakeOggTone(dir.Path().string(), codec, {600, 6, 0.5, {{"TITLE", "Only"}}}),
              ShiftContainer::Ogg, 6, 600};
    }
    case Kind::VorbisChain: {
      const auto codec = test_support::OggCodec::Vorbis;
      std::string chain = test_support::MakeOggTone(dir.Path().string(), codec, {500, 3, 0.5, {{"TITLE", "First"}}});
      chain += test_support::MakeOggTone(dir.Path().string(), codec, {800, 3, 0.5, {{"TITLE", "Second"}}});
      return {chain, ShiftContainer::Ogg, 6, 800};
    }
  }
  return {};
}

// Feeds bytes in pieces of random sizes (as the network hands them over).
void FeedInPieces(ShiftStore& store, const std::string& bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<size_t> piece(1, 9000);
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = std::min(piece(random), bytes.size() - at);
    store.append(std::span(reinterpret_cast<const uint8_t*>(bytes.data() + at), n));
    at += n;
  }
}

std::string KeptBytes(const ShiftStore& store, uint64_t from) {
  std::string out;
  std::vector<uint8_t> buffer(5000);
  for (uint64_t at = from;;) {
    const long n = store.read(at, buffer.data(), buffer.size());
    if (n <= 0) break;
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    at += static_cast<uint64_t>(n);
  }
  return out;
}

// What ffmpeg decodes of the bytes: mono 44.1 kHz.
std::vector<float> Decode(const std::string& bytes, const TempDir& dir) {
  const std::string in = dir.File("cut"), out = dir.File("cut.raw");
  WriteFile(in, bytes);
  Run({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", in, "-ac", "1", "-ar", "44100", "-f", "s16le", out},
      out + ".log");
  const std::string raw = ReadFile(out);
  std::vector<float> samples(raw.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<float>(static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) | raw[2 * i + 1] << 8)) / 32768.0f;
  return samples;
}

struct ResyncCase {
  const char* name;
  Kind kind;
};

class ResyncFromAnyPoint : public ::testing::TestWithParam<ResyncCase> {};

// The media time is read from the bytes (they all come at once here, as in a burst):
// the live point is the length of the audio, the points lie on frame or page starts
// every fifth of a second or so, and the bytes from a point in the second half (with
// the headers in force there) decode to the rest of the audio, and only that.
TEST_P(ResyncFromAnyPoint, DecodesTheRestFromAPointInTheMiddle) {
  TempDir dir("quillon-shift-");
  const Encoded tone = Encode(GetParam().kind, dir);
  ShiftStore store(ShiftLimits{});
  FeedInPieces(store, tone.bytes, 7);

  EXPECT_EQ(store.container(), tone.container);
  const ShiftSpan span = store.span();
  EXPECT_EQ(span.end, tone.bytes.size());
  EXPECT_NEAR(static_cast<double>(span.live_us) / 1e6, tone.seconds, 0.1);
  const std::vector<ResyncPoint> points = store.resync_points(0, span.end);
  // Ogg pages of a station last up to a second each.
  ASSERT_GE(points.size(), 5u);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GT(points[i].media_us, points[i - 1].media_us);
    EXPECT_LT(points[i].media_us - points[i - 1].media_us, 1200000u) << "point " << i;
    const std::string head = tone.bytes.substr(points[i].position, 4);
    if (tone.container == ShiftContainer::Ogg)
      EXPECT_EQ(head, "OggS");
    else
      EXPECT_EQ(static_cast<uint8_t>(head[0]), 0xFF);
  }

  const std::optional<ResyncPoint> middle = store.resync_at_time(span.live_us * 2 / 3);
  ASSERT_TRUE(middle);
  const std::string headers = store.headers_at(middle->position);
  EXPECT_EQ(headers.empty(), tone.container != ShiftContainer::Ogg);
  const std::vector<float> rest = Decode(headers + KeptBytes(store, middle->position), dir);
  const double expected = static_cast<double>(span.live_us - middle->media_us) / 1e6;
  EXPECT_NEAR(static_cast<double>(rest.size()) / 44100, expected, 0.08);
  ASSERT_GT(rest.size(), 20000u);
  EXPECT_NEAR(test_support::DominantFrequency(test_support::Window(rest, 4410, 11025)), tone.frequency, 3);
}

INSTANTIATE_TEST_SUITE_P(Containers, ResyncFromAnyPoint,
                         ::testing::Values(ResyncCase{"Mp3", Kind::Mp3}, ResyncCase{"AdtsAac", Kind::Adts},
                                           ResyncCase{"OggVorbis", Kind::Vorbis}, ResyncCase{"OggOpus", Kind::Opus},
                                           ResyncCase{"OggVorbisChain", Kind::VorbisChain}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each link of a chain is kept as a marker with its comments at its first page, its
// headers are the ones given for a point inside it, and its media time goes on from
// the end of the link before.
TEST(ShiftStore, KeepsEachOggLinkWithItsCommentsAndHeaders) {
  TempDir dir("quillon-shift-");
  const Encoded chain = Encode(Kind::VorbisChain, dir);
  ShiftStore store(ShiftLimits{});
  FeedInPieces(store, chain.bytes, 3);
  const std::vector<test_support::OggPage> pages = test_support::SplitOggPages(chain.bytes);
  const auto second = std::find_if(pages.begin() + 1, pages.end(), [](const auto& p) { return p.headerType & 2; });
  ASSERT_NE(second, pages.end());

  const std::vector<KeptMarker> links = store.markers(0, chain.bytes.size());
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].kind, MarkerKind::OggComments);
  EXPECT_EQ(links[1].position, second->offset);
  EXPECT_NE(links[0].payload->find("TITLE=First"), std::string::npos);
  EXPECT_NE(links[1].payload->find("TITLE=Second"), std::string::npos);
  EXPECT_NEAR(static_cast<double>(links[1].media_us) / 1e6, 3.0, 0.1);

  const std::vector<ResyncPoint> inside = store.resync_points(second->offset, chain.bytes.size());
  ASSERT_GE(inside.size(), 2u);
  EXPECT_NEAR(static_cast<double>(inside[0].media_us) / 1e6, 3.0, 0.05);
  const std::string headers = store.headers_at(inside[1].position);
  EXPECT_EQ(headers, chain.bytes.substr(second->offset, headers.size()));
  EXPECT_EQ(store.headers_at(second->offset - 1), chain.bytes.substr(0, store.headers_at(0).size()));
}

// Past the time kept the oldest bytes go, at a resync point; the title in force at the
// oldest point stays, the ones before it go.
TEST(ShiftStore, KeepsTheLastSecondsWithTheTitleInForce) {
  TempDir dir("quillon-shift-");
  const Encoded tone = Encode(Kind::Mp3, dir);
  ShiftLimits limits;
  limits.seconds = 2;
  ShiftStore store(limits);
  const size_t third = tone.bytes.size() / 3;
  for (int i = 0; i < 3; ++i) {
    store.add_marker(MarkerKind::Meta,
                     std::make_shared<const std::string>("StreamTitle='T" + std::to_string(i) + "';"));
    FeedInPieces(store, tone.bytes.substr(i * third, i == 2 ? std::string::npos : third), i);
  }
  const ShiftSpan span = store.span();
  const double kept = static_cast<double>(span.live_us - span.oldest_us) / 1e6;
  EXPECT_GE(kept, 1.79);
  EXPECT_LE(kept, 2.0);
  EXPECT_EQ(store.read(span.oldest - 1, nullptr, 1), -1);
  ASSERT_EQ(store.resync_before(0)->position, span.oldest);
  EXPECT_EQ(static_cast<uint8_t>(tone.bytes[span.oldest]), 0xFF);
  // 6 s in thirds: the oldest point (4 s in) lies in the third title's time.
  const std::vector<KeptMarker> titles = store.markers(0, span.end);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(*titles[0].payload, "StreamTitle='T2';");
  EXPECT_EQ(*store.marker_in_force(MarkerKind::Meta, span.oldest)->payload, "StreamTitle='T2';");
}

// Memory holds the newest part, the cache file the older, and the file never grows
// past its limit: the oldest part goes first. What is read back is what was written,
// from memory and from the file alike. The file has no name in its folder.
TEST(ShiftStore, SpillsToAFileThatNeverPassesItsLimit) {
  TempDir dir("quillon-shift-");
  const std::string folder = dir.File("cache");
  ShiftLimits limits;
  limits.memory_bytes = 256 * 1024;
  limits.disk_bytes = 1024 * 1024;
  limits.folder = folder;
  ShiftStore store(limits);
  std::string bytes(4 * 1024 * 1024, '\0');
  std::mt19937 random(1);
  for (char& c : bytes) c = static_cast<char>(random() & 0x7F);  // no frame syncs: timed by byte rate
  FeedInPieces(store, bytes.substr(0, 1536 * 1024), 1);
  EXPECT_GT(store.disk_bytes_used(), 0u);
  FeedInPieces(store, bytes.substr(1536 * 1024), 2);

  EXPECT_LE(store.disk_bytes_used(), limits.disk_bytes);
  const ShiftSpan span = store.span();
  EXPECT_EQ(span.end, bytes.size());
  EXPECT_GE(span.oldest, bytes.size() - limits.memory_bytes - limits.disk_bytes);
  EXPECT_LE(span.oldest, bytes.size() - limits.disk_bytes);
  EXPECT_EQ(KeptBytes(store, span.oldest), bytes.substr(span.oldest));
  EXPECT_EQ(store.read(span.oldest - 1, nullptr, 1), -1);
  EXPECT_EQ(store.container(), ShiftContainer::Raw);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_FALSE(span.memory_only);
}

// Writes past this size fail, as on a disk that is full (for root too).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    ignored_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, ignored_);
  }
  bool Set() const { return set_; }

 private:
  rlimit saved_{};
  void (*ignored_)(int) = nullptr;
  bool set_ = false;
};

// A cache file that cannot grow (its disk full) or cannot be made keeps only what
// memory holds, and the span says so.
TEST(ShiftStore, SaysWhenTheCacheFileCannotHoldTheOlderBytes) {
  TempDir dir("quillon-shift-");
  std::string bytes(1024 * 1024, '\0');
  std::mt19937 random(2);
  for (char& c : bytes) c = static_cast<char>(random() & 0x7F);
  ShiftLimits limits;
  limits.memory_bytes = 256 * 1024;
  limits.disk_bytes = 1024 * 1024;
  for (const bool fileMade : {true, false}) {
    limits.folder = fileMade ? dir.File("cache") : dir.File("not-a-folder") + "/cache";
    if (!fileMade) WriteFile(dir.File("not-a-folder"), "a file");
    ShiftStore store(limits);
    {
      FileSizeLimit full(128 * 1024);
      ASSERT_TRUE(full.Set());
      FeedInPieces(store, bytes.substr(0, 256 * 1024), 1);
      EXPECT_FALSE(store.span().memory_only) << "nothing spilled yet";
      FeedInPieces(store, bytes.substr(256 * 1024), 2);
    }
    const ShiftSpan span = store.span();
    EXPECT_TRUE(span.memory_only) << fileMade;
    EXPECT_EQ(span.oldest, bytes.size() - limits.memory_bytes) << fileMade;
    EXPECT_EQ(KeptBytes(store, span.oldest), bytes.substr(span.oldest));
  }
}

// HLS segments are the resync points, timed by their EXTINF, each with its marker.
TEST(ShiftStore, TimesHlsSegmentsByTheirExtinf) {
  ShiftStore store(ShiftLimits{});
  store.set_hls();
  const std::vector<std::string> extinf = {"4.000,One", "6.5,Two", "3,Three"};
  std::vector<uint64_t> starts;
  for (const std::string& e : extinf) {
    starts.push_back(store.end());
    store.add_marker(MarkerKind::HlsSegment, std::make_shared<const std::string>(e));
    const std::string body(10000, 'G');
    store.append(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  }
  const std::vector<ResyncPoint> points = store.resync_points(0, store.end());
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].position, starts[1]);
  EXPECT_EQ(points[1].media_us, 4000000u);
  EXPECT_EQ(points[2].media_us, 10500000u);
  EXPECT_EQ(store.span().live_us, 13500000u);
  EXPECT_EQ(store.container(), ShiftContainer::Hls);
  EXPECT_EQ(store.resync_at_time(12000000)->position, starts[2]);
  EXPECT_EQ(*store.marker_in_force(MarkerKind::HlsSegment, starts[2] + 5)->payload, "3,Three");
}

// One Ogg page of one packet (no CRC: the time shift reads framing, not checksums).
std::string OggPageOf(uint8_t flags, uint64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page += '\0';
  page += static_cast<char>(flags);
  for (int i = 0; i < 8; ++i) page += static_cast<char>(granule >> (8 * i));
  page += std::string("\x01\0\0\0", 4);  // serial
  page += std::string(8, '\0');          // sequence, CRC
  page += static_cast<char>(1);
  page += static_cast<char>(packet.size());
  return page + packet;
}

struct GranuleCase {
  const char* name;
  std::vector<uint64_t> granules;  // of the data pages after an Opus head with a pre-skip of 312
  double liveSeconds;              // the media time at the end
};

class OggGranules : public ::testing::TestWithParam<GranuleCase> {};

// Media time follows the granule positions of a link and never goes back: a granule
// that jumps by more than any page holds (beyond where granule * 10^6 wraps round in
// 64 bits, among others) is no clock, and the time goes on from where it was. The first
// data page of a link joined on air starts its time.
TEST_P(OggGranules, GiveAMediaTimeThatNeverGoesBack) {
  const GranuleCase& c = GetParam();
  ShiftStore store(ShiftLimits{});
  std::string head = "OpusHead";
  head += std::string("\x01\x02\x38\x01\x80\xbb\0\0\0\0\0", 11);
  std::vector<std::string> pages = {OggPageOf(2, 0, head)};
  for (uint64_t granule : c.granules) pages.push_back(OggPageOf(0, granule, "abc"));
  uint64_t last = 0;
  for (const std::string& page : pages) {
    store.append(std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()));
    EXPECT_GE(store.live_us(), last);
    last = store.live_us();
  }
  EXPECT_EQ(store.container(), ShiftContainer::Ogg);
  EXPECT_NEAR(static_cast<double>(store.live_us()) / 1e6, c.liveSeconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OggGranules,
    ::testing::Values(GranuleCase{"SecondsCount", {48312, 96312, 144312}, 3},
                      GranuleCase{"BeyondTheWrap", {18500000000000}, 0},
                      GranuleCase{"AcrossTheWrap", {48312, 18440000000000, 18450000000000, 18450000048000}, 2},
                      GranuleCase{"AnHourAndMoreIsNoClock", {48312, 48312 + 3601 * 48000, 48312 + 3602 * 48000}, 2},
                      GranuleCase{"LessThanAnHourCounts", {48312, 48312 + 3599 * 48000}, 3600},
                      GranuleCase{"TheLargestGranule", {48312, UINT64_MAX - 1}, 1},
                      // Joined ten minutes into a link: its time counts from the first page.
                      GranuleCase{"JoinedOnAirCountsFromTheFirstPage", {48312 + 600 * 48000, 48312 + 602 * 48000}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
