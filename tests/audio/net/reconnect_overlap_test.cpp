// What a reconnection's answer repeats of what was received: dropped, so that the
// stream goes on from the first byte not yet received, with the title in force there.

#include "platform/audio/net/reconnect_overlap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using quillaudio::ReconnectOverlap;
using Bytes = std::vector<uint8_t>;

// A stream that never repeats itself, as a station's audio does not.
Bytes Timeline(size_t size, uint32_t seed = 7) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

Bytes Slice(const Bytes& bytes, size_t from, size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An Ogg page of one packet with the given serial and granule.
Bytes OggPage(uint32_t serial, uint64_t granule, uint8_t flags, const Bytes& body) {
  Bytes page = {'O', 'g', 'g', 'S', 0, flags};
  for (int i = 0; i < 8; ++i) page.push_back(static_cast<uint8_t>(granule >> (8 * i)));
  for (int i = 0; i < 4; ++i) page.push_back(static_cast<uint8_t>(serial >> (8 * i)));
  for (int i = 0; i < 8; ++i) page.push_back(0);  // sequence and checksum, not looked at
  page.push_back(1);
  page.push_back(static_cast<uint8_t>(body.size()));
  return Join(page, body);
}

// What a stream receives: the bytes in order, and each title with the offset it came at.
struct Received {
  Bytes bytes;
  std::vector<std::pair<size_t, std::string>> titles;
};

class Answers {
 public:
  // Feeds one connection's answer in pieces of chunk bytes; metadata at its offsets.
  void Answer(const Bytes& body, size_t chunk = 1000, std::vector<std::pair<size_t, std::string>> metas = {}) {
    overlap_.begin_answer();
    size_t meta = 0;
    for (size_t at = 0; at < body.size();) {
      size_t end = std::min(body.size(), at + chunk);
      if (meta < metas.size() && metas[meta].first < end) end = std::max(at, metas[meta].first);
      while (meta < metas.size() && metas[meta].first == at) overlap_.feed_meta(metas[meta++].second, sinks_);
      if (end > at) overlap_.feed(std::span(body).subspan(at, end - at), sinks_);
      at = end;
    }
    overlap_.end_answer();
  }
  const Received& Got() const { return got_; }

 private:
  ReconnectOverlap overlap_;
  Received got_;
  const ReconnectOverlap::Sinks sinks_{
      [this](std::span<const uint8_t> b) { got_.bytes.insert(got_.bytes.end(), b.begin(), b.end()); },
      [this](std::string meta) { got_.titles.emplace_back(got_.bytes.size(), std::move(meta)); }};
};

struct Case {
  const char* name;
  size_t received;  // the first connection's bytes of the timeline
  size_t resumed;   // where the reconnection's answer begins on the timeline
  size_t chunk;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class OverlapCase : public ::testing::TestWithParam<Case> {};

// The timeline is received once, whole, wherever the second answer begins: before the
// first one's end (a burst), at it, or after it (a gap: what is new plays at once).
TEST_P(OverlapCase, ReceivesTheTimelineOnce) {
  const Case c = GetParam();
  const Bytes timeline = Timeline(400000);
  Answers answers;
  answers.Answer(Slice(timeline, 0, c.received), c.chunk);
  answers.Answer(Slice(timeline, c.resumed, timeline.size()), c.chunk);
  const Bytes expected = c.resumed <= c.received
                             ? timeline
                             : Join(Slice(timeline, 0, c.received), Slice(timeline, c.resumed, timeline.size()));
  EXPECT_EQ(answers.Got().bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Reconnections, OverlapCase,
                         ::testing::Values(Case{"BurstOf64KB", 200000, 200000 - 65536, 4096},
                                           Case{"BurstBackToTheStart", 200000, 0, 16384},
                                           Case{"CutInsideAFrameBytesOneByOne", 200001, 199000, 1},
                                           Case{"NoBurst", 200000, 200000, 4096},
                                           Case{"GapLongerThanTheBurst", 200000, 300000, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReconnectOverlap, AnswerCutInsideTheRepeatAddsNothing) {
  const Bytes timeline = Timeline(300000);
  Answers answers;
  answers.Answer(Slice(timeline, 0, 200000));
  answers.Answer(Slice(timeline, 150000, 180000));  // cut before it reached anything new
  answers.Answer(Slice(timeline, 190000, 300000));
  EXPECT_EQ(answers.Got().bytes, timeline);
}

using Titles = std::vector<std::pair<size_t, std::string>>;

// Titles 75 and 76 came on the first connection; the burst of the second one begins
// in 75. Neither comes again: 77 comes where the station sent it.
TEST(ReconnectOverlap, TitlesOfTheRepeatAreNotAnnouncedAgain) {
  const Bytes timeline = Timeline(300000);
  Answers answers;
  answers.Answer(Slice(timeline, 0, 200000), 1000, {{0, "75"}, {150000, "76"}});
  answers.Answer(Slice(timeline, 140000, 300000), 1000, {{0, "75"}, {10000, "76"}, {110000, "77"}});
  EXPECT_EQ(answers.Got().bytes, timeline);
  EXPECT_EQ(answers.Got().titles, (Titles{{0, "75"}, {150000, "76"}, {250000, "77"}}));
}

// The title changed at 195000 and the first connection's block for it came at 198000.
// The second answer's blocks fall elsewhere: its last one inside the repeat still names
// the old title, which must not come back over the new one.
TEST(ReconnectOverlap, AnOlderTitleInsideTheRepeatDoesNotReturn) {
  const Bytes timeline = Timeline(300000);
  Answers answers;
  answers.Answer(Slice(timeline, 0, 200000), 1000, {{0, "75"}, {198000, "76"}});
  answers.Answer(Slice(timeline, 190000, 300000), 1000, {{0, "75"}, {16000, "76"}});
  EXPECT_EQ(answers.Got().bytes, timeline);
  EXPECT_EQ(answers.Got().titles, (Titles{{0, "75"}, {198000, "76"}, {206000, "76"}}));
}

// Where the new bytes begin after a gap, the block that comes with them is in force.
TEST(ReconnectOverlap, TheBlockOfAnAnswerAfterAGapIsNews) {
  const Bytes timeline = Timeline(300000);
  Answers answers;
  answers.Answer(Slice(timeline, 0, 100000), 1000, {{0, "75"}});
  answers.Answer(Slice(timeline, 200000, 300000), 1000, {{0, "77"}});
  EXPECT_EQ(answers.Got().titles, (Titles{{0, "75"}, {100000, "77"}}));
}

// icecast sends a new listener of an Ogg station the header pages of the link playing,
// then its burst: the decoder has those headers, and they are dropped with the burst.
TEST(ReconnectOverlap, OggHeaderPagesOfTheLinkReceivedAreDropped) {
  const Bytes headers = Join(OggPage(42, 0, 0x02, Timeline(30, 1)), OggPage(42, 0, 0, Timeline(60, 2)));
  Bytes pages;
  for (int i = 1; i <= 40; ++i) pages = Join(pages, OggPage(42, 960u * i, 0, Timeline(200, 10 + i)));
  Answers answers;
  const size_t first = headers.size() + 25 * 230 + 100;  // cut inside page 26
  const Bytes stream = Join(headers, pages);
  answers.Answer(Slice(stream, 0, first));
  answers.Answer(Join(headers, Slice(pages, 20 * 230, pages.size())));
  EXPECT_EQ(answers.Got().bytes, stream);
}

// Headers of another link are a new link: they are kept.
TEST(ReconnectOverlap, OggHeaderPagesOfAnotherLinkAreKept) {
  Answers answers;
  const Bytes first = Join(OggPage(42, 0, 0x02, Timeline(30, 1)), OggPage(42, 960, 0, Timeline(200, 3)));
  const Bytes second = Join(OggPage(43, 0, 0x02, Timeline(30, 4)), OggPage(43, 960, 0, Timeline(200, 5)));
  answers.Answer(first);
  answers.Answer(second);
  EXPECT_EQ(answers.Got().bytes, Join(first, second));
}

}  // namespace
