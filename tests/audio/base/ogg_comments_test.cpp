/*
 * Checks that Ogg comments are found in a byte stream however it is cut up, joined or damaged, and
 * that the comment block parser withstands false lengths. Most tests encode short tones, join or
 * alter their bytes, and pass them to a helper that feeds a new scanner piece by piece and
 * collects its reports in order. Offsets in the reports count from the first byte fed, garbage
 * included. The parser is tested directly on blocks built by hand.
 */
#include "platform/audio/base/ogg_comments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

namespace quillaudio {
namespace {

using test_support::MakeOggTone;
using test_support::OggCodec;
using test_support::OggToneSpec;

// The chunk must not be 0, or the loop would not advance. The last piece may be shorter: 10 bytes
// in chunks of 4 are fed as 4, 4 and 2.
std::vector<OggBitstreamComments> Scan(const std::string& bytes, size_t chunk) {
  OggCommentScanner scanner;
  std::vector<OggBitstreamComments> found;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    const size_t n = std::min(chunk, bytes.size() - at);
    scanner.feed({reinterpret_cast<const uint8_t*>(bytes.data()) + at, n},
                 [&](OggBitstreamComments c) { found.push_back(std::move(c)); });
  }
  // Bytes that belong to no page have to be counted as well, since the reported offsets depend on
  // it.
  EXPECT_EQ(scanner.offset(), bytes.size());
  return found;
}

// Compares the whole line, case included, so a key whose case was changed is not found.
bool Has(const OggBitstreamComments& c, const std::string& line) {
  return std::find(c.comments.begin(), c.comments.end(), line) != c.comments.end();
}

class OggCommentsTest : public ::testing::Test {
 protected:
  std::string Tone(OggCodec codec, const std::string& title, double seconds = 0.5) {
    OggToneSpec spec{.frequencyHz = 440,
                     .seconds = seconds,
                     .amplitude = 0.5,
                     .comments = {{"TITLE", title}, {"Artist", "Mixed Case"}}};
    return MakeOggTone(dir_.Path().string(), codec, spec);
  }
  test_support::TempDir dir_;
};

TEST_F(OggCommentsTest, ReadsCommentsOfEachCodecAsSent) {
  const struct {
    OggCodec codec;
    OggCodecKind kind;
  } cases[] = {{OggCodec::Vorbis, OggCodecKind::Vorbis},
               {OggCodec::Opus, OggCodecKind::Opus},
               {OggCodec::Flac, OggCodecKind::Flac}};
  for (const auto& c : cases) {
    const auto found = Scan(Tone(c.codec, "Grüße aus Köln"), 1 << 20);
    ASSERT_EQ(found.size(), 1u) << static_cast<int>(c.kind);
    EXPECT_EQ(found[0].codec, c.kind);
    EXPECT_EQ(found[0].stream_offset, 0u);
    EXPECT_TRUE(Has(found[0], "TITLE=Grüße aus Köln")) << static_cast<int>(c.kind);
    EXPECT_TRUE(Has(found[0], "Artist=Mixed Case")) << static_cast<int>(c.kind);
    // The vendor text comes from the encoder and can differ between its versions, so only its
    // presence is checked.
    EXPECT_FALSE(found[0].vendor.empty());
  }
}

TEST_F(OggCommentsTest, ChainedStreamGivesEachLinkAtItsOffsetWhateverTheChunkSize) {
  const std::string a = Tone(OggCodec::Vorbis, "One"), b = Tone(OggCodec::Opus, "Two"),
                    c = Tone(OggCodec::Flac, "Three");
  const std::string chain = a + b + c;
  // Chunks of 1 split even the OggS mark at the start of a page, while the last size delivers all
  // three links in one feed.
  for (size_t chunk : {size_t{1}, size_t{7}, size_t{4096}, chain.size()}) {
    const auto found = Scan(chain, chunk);
    ASSERT_EQ(found.size(), 3u) << chunk;
    EXPECT_EQ(found[0].stream_offset, 0u);
    // With links of 100 and 50 bytes the second would start at 100 and the third at 150.
    EXPECT_EQ(found[1].stream_offset, a.size());
    EXPECT_EQ(found[2].stream_offset, a.size() + b.size());
    EXPECT_TRUE(Has(found[0], "TITLE=One"));
    EXPECT_TRUE(Has(found[1], "TITLE=Two"));
    EXPECT_TRUE(Has(found[2], "TITLE=Three"));
  }
}

TEST_F(OggCommentsTest, GarbageAndDamagedPagesAreSkipped) {
  const std::string a = Tone(OggCodec::Vorbis, "One", 1), b = Tone(OggCodec::Vorbis, "Two");
  // The fixed seed gives the same junk on every run, so a failure can be repeated.
  std::mt19937 rng(3);
  std::string junk(5000, '\0');
  for (char& ch : junk) ch = static_cast<char>(rng());
  junk += "OggS\0garbage that looks like a page";
  std::string damaged = a;
  damaged[damaged.size() / 2] ^= 0x55;  // an audio page fails its checksum
  const std::string stream = junk + damaged + junk + b;
  const auto found = Scan(stream, 1000);
  // The first link still counts, because its comments came before the damaged audio page.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].stream_offset, junk.size());
  EXPECT_EQ(found[1].stream_offset, junk.size() + damaged.size() + junk.size());
  EXPECT_TRUE(Has(found[1], "TITLE=Two"));

  // A link whose comment page is damaged reports no comments of its own.
  std::string noComments = a;
  // The search starts at 4 to pass the mark of the first page. Vorbis keeps its identification
  // header alone on that page, so the comments begin on the second.
  const size_t secondPage = noComments.find("OggS", 4);
  // The checksum covers the whole page, so changing this byte invalidates it whichever part of the
  // page it falls in.
  noComments[secondPage + 40] ^= 0x55;
  const auto rest = Scan(noComments + b, 4096);
  // The damaged link may be reported without comments or not at all; both are accepted, as long as
  // the second link comes last.
  ASSERT_GE(rest.size(), 1u);
  EXPECT_TRUE(Has(rest.back(), "TITLE=Two"));
  for (size_t i = 0; i + 1 < rest.size(); ++i) EXPECT_TRUE(rest[i].comments.empty());
}

TEST_F(OggCommentsTest, StreamCutInsideTheCommentHeaderReportsNothingYet) {
  const std::string a = Tone(OggCodec::Vorbis, "One");
  const size_t secondPage = a.find("OggS", 4);
  // The cut leaves the fixed 27-byte header of the second page and three bytes more. The first
  // page is complete, but it alone must not cause a report.
  EXPECT_TRUE(Scan(a.substr(0, secondPage + 30), 64).empty());
}

// Two pages read whole, then the tail of the second's header in a feed of its own:
// the bytes left over from a page already read were once searched again and taken
// for the start of the next page, which was then skipped with its comments.
TEST(OggCommentScannerTest, CommentsAfterAPageThatEndsAFeedAreReported) {
  const std::string hex =
      "4f676753000200000000000000000700000000000000a481df8401144f707573486561640102380180bb000000004f67675300000000"
      "000000000000000000000000000000000000ff4f676753000000000000000000000700000001000000acd66a6101234f707573546167"
      "730100000076010000000e0000005449544c453d546f6e652054776f";
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  // Reading the bytes in one feed first shows that they are valid, so a failure further down is
  // due to the split.
  const auto whole = Scan(bytes, bytes.size());
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_TRUE(Has(whole[0], "TITLE=Tone Two"));

  OggCommentScanner scanner;
  std::vector<OggBitstreamComments> split;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto sink = [&](OggBitstreamComments c) { split.push_back(std::move(c)); };
  scanner.feed({data, 48}, sink);
  // The same scanner continues at byte 48, with nothing lost or repeated; what it keeps between
  // feeds is under test here.
  scanner.feed({data + 48, bytes.size() - 48}, sink);
  ASSERT_EQ(split.size(), 1u);
  EXPECT_TRUE(Has(split[0], "TITLE=Tone Two"));
}

// The name appears in failure messages; the comments are compared even where ok is false, and must
// then be empty.
struct BlockCase {
  const char* name;
  std::string bytes;
  bool ok;
  std::vector<std::string> comments;
};

// Least significant byte first: 1000000 is 0x000F4240 and becomes 40 42 0F 00. The result has four
// bytes even for 0.
std::string Le(uint32_t v) {
  return std::string{char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24)};
}

TEST(VorbisCommentBlockTest, ReadsWhatFitsAndStopsAtAbsurdLengths) {
  // A block is the vendor's length and text, the entry count, then a length and text for each
  // entry. Once the vendor fits, the result is true and the entries before the first unreadable
  // one are kept: the third case keeps a=b and stops at a length of 0xffffffff with one byte left.
  const std::vector<BlockCase> cases = {
      {"complete", Le(3) + "ven" + Le(2) + Le(3) + "a=b" + Le(5) + "C=dEf", true, {"a=b", "C=dEf"}},
      {"count larger than entries", Le(0) + Le(1000000) + Le(3) + "a=b", true, {"a=b"}},
      {"entry longer than block", Le(0) + Le(2) + Le(3) + "a=b" + Le(0xffffffff) + "x", true, {"a=b"}},
      {"vendor longer than block", Le(100) + "v", false, {}},
      {"too short", "ab", false, {}},
      {"no count", Le(1) + "v", true, {}},
  };
  for (const auto& c : cases) {
    std::string vendor;
    std::vector<std::string> comments;
    const bool ok = parse_vorbis_comment_block({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()},
                                               vendor, comments, 100);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(comments, c.comments) << c.name;
  }
  // All 1000 entries are well formed and fit the block, so only the limit of 10 in the last
  // argument can end the reading.
  std::string many = Le(0) + Le(1000);
  for (int i = 0; i < 1000; ++i) many += Le(1) + "x";
  std::string vendor;
  std::vector<std::string> comments;
  parse_vorbis_comment_block({reinterpret_cast<const uint8_t*>(many.data()), many.size()}, vendor, comments, 10);
  EXPECT_EQ(comments.size(), 10u);
}

}  // namespace
}  // namespace quillaudio
