// The ICY de-interleaver: audio and metadata come apart the same way whatever the
// chunking, and bad input never breaks it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/net/icy_reader.h"

using quillaudio::IcyReader;
using quillaudio::parse_icy_metaint;

namespace {

// audio is joined across feed calls, while metas gets one entry per callback, so a block spread
// over several chunks must still show up as a single string.
struct Split {
  std::string audio;
  std::vector<std::string> metas;
};

// Feeds body in chunks of the given sizes, cycling through them.
Split Feed(size_t metaint, const std::string& body, const std::vector<size_t>& chunks) {
  IcyReader reader(metaint);
  Split out;
  size_t at = 0;
  // One reader takes the whole body, so its place in the interval or block has to survive from
  // call to call. The chunk list must not be empty, since its size is the divisor, and needs a
  // nonzero size for the loop to advance.
  for (size_t i = 0; at < body.size(); ++i) {
    const size_t n = std::min(chunks[i % chunks.size()], body.size() - at);
    reader.feed(
        std::span(reinterpret_cast<const uint8_t*>(body.data() + at), n),
        [&](std::span<const uint8_t> a) { out.audio.append(reinterpret_cast<const char*>(a.data()), a.size()); },
        [&](std::string m) { out.metas.push_back(std::move(m)); });
    at += n;
  }
  return out;
}

// Rounds the text up to a multiple of 16 with zeros and puts the count of 16-byte units in front.
// kTitle1 has 18 characters, so it becomes a length byte of 2 and 32 bytes, 14 of them padding.
std::string Block(const std::string& text) {
  std::string padded = text;
  padded.resize((text.size() + 15) / 16 * 16, '\0');
  return std::string(1, static_cast<char>(padded.size() / 16)) + padded;
}

// Interval 8: "AAAAAAAA" title "BBBBBBBB" empty "CCCCCCCC" second title "DD"
const std::string kTitle1 = "StreamTitle='One';";
const std::string kTitle2 = "StreamTitle='Two';StreamUrl='';";
const std::string kBody =
    "AAAAAAAA" + Block(kTitle1) + "BBBBBBBB" + std::string(1, '\0') + "CCCCCCCC" + Block(kTitle2) + "DD";

}  // namespace

class Chunking : public ::testing::TestWithParam<std::vector<size_t>> {};

TEST_P(Chunking, SplitsTheSameWay) {
  const Split split = Feed(8, kBody, GetParam());
  EXPECT_EQ(split.audio, "AAAAAAAABBBBBBBBCCCCCCCCDD");
  // The padding is gone from both titles, and the zero length byte between them produced no entry.
  EXPECT_EQ(split.metas, (std::vector<std::string>{kTitle1, kTitle2}));
}

// Sizes just below, at and above the interval of 8 move the cuts across length bytes and block
// edges; 1000 delivers all 93 bytes in one call.
INSTANTIATE_TEST_SUITE_P(Sizes, Chunking,
                         ::testing::Values(std::vector<size_t>{1}, std::vector<size_t>{2}, std::vector<size_t>{7},
                                           std::vector<size_t>{8}, std::vector<size_t>{9},
                                           std::vector<size_t>{1, 16, 3}, std::vector<size_t>{1000}));

TEST(IcyReader, NoIntervalPassesEverythingAsAudio) {
  const Split split = Feed(0, kBody, {5});
  EXPECT_EQ(split.audio, kBody);
  EXPECT_TRUE(split.metas.empty());
}

TEST(IcyReader, TruncatedBlockIsDropped) {
  // The length byte 10 promises 160 bytes but only 16 follow, so the block never completes.
  const std::string body = "AAAAAAAA" + std::string(1, '\x0A') + "StreamTitle='cut";
  const Split split = Feed(8, body, {3});
  EXPECT_EQ(split.audio, "AAAAAAAA");
  EXPECT_TRUE(split.metas.empty());
}

TEST(IcyReader, FullSizeBlockWithoutZeroIsKeptWhole) {
  // 255 units is the most a length byte can state. 0xFF must be read as unsigned, and the 4080
  // bytes hold no zero to end the text.
  const std::string meta(255 * 16, 'x');
  const std::string body = "AAAA" + std::string(1, '\xFF') + meta + "BBBB";
  const Split split = Feed(4, body, {100});
  EXPECT_EQ(split.audio, "AAAABBBB");
  ASSERT_EQ(split.metas.size(), 1u);
  EXPECT_EQ(split.metas[0], meta);
}

TEST(IcyReader, BlockOfZeroBytesCountsAsEmpty) {
  const std::string body = "AAAA" + std::string(1, '\x01') + std::string(16, '\0') + "BBBB";
  const Split split = Feed(4, body, {2});
  EXPECT_EQ(split.audio, "AAAABBBB");
  EXPECT_TRUE(split.metas.empty());
}

TEST(IcyMetaint, OnlyPlainSaneNumbers) {
  struct Case {
    const char* text;
    std::optional<size_t> value;
  };
  // 1048576 is the largest interval accepted and one more is refused. Surrounding blanks are
  // allowed, trailing letters are not, and the last number would overflow 64 bits.
  const Case cases[] = {{"8192", 8192},
                        {" 16000 ", 16000},
                        {"1", 1},
                        {"1048576", 1048576},
                        {"0", {}},
                        {"-5", {}},
                        {"abc", {}},
                        {"12abc", {}},
                        {"", {}},
                        {"1048577", {}},
                        {"99999999999999999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(parse_icy_metaint(c.text), c.value) << "'" << c.text << "'";
}
