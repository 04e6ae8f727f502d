// Only the Ogg pages a decoder can use reach it: a listener who joined between two
// titles gets the next link whole, and nothing of the links whose beginning or sound
// it missed; every other stream passes byte for byte.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/audio/decode/ogg_page_gate.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

using quillaudio::OggPageGate;
using namespace test_support;

namespace {

// Everything that passes the gate when bytes are fed in pieces of `piece` bytes.
std::string Gate(OggPageGate& gate, const std::string& bytes, size_t piece) {
  std::string out;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const std::string_view part = std::string_view(bytes).substr(at, piece);
    gate.feed(std::span(reinterpret_cast<const uint8_t*>(part.data()), part.size()));
    uint8_t buffer[1000];
    while (const size_t n = gate.take(buffer)) out.append(reinterpret_cast<const char*>(buffer), n);
  }
  return out;
}

std::string Pages(const std::string& bytes, size_t from, size_t to) {
  const std::vector<OggPage> pages = SplitOggPages(bytes);
  const size_t begin = pages.at(from).offset;
  const size_t end = to < pages.size() ? pages[to].offset : bytes.size();
  return bytes.substr(begin, end - begin);
}

// Header pages: those before the first with a positive granule position.
size_t HeaderPages(const std::string& bytes) {
  size_t n = 0;
  for (const OggPage& page : SplitOggPages(bytes)) {
    if (page.granule > 0) break;
    ++n;
  }
  return n;
}

class OggPageGateTest : public ::testing::TestWithParam<OggCodec> {
 protected:
  std::string Link(double hz) { return MakeOggTone(folder_.Path().string(), GetParam(), {hz, 1.5, 0.5, {}}); }
  TempDir folder_{"quillon-ogg-gate-"};
};

TEST_P(OggPageGateTest, ChainedStreamPassesWhole) {
  const std::string chain = Link(440) + Link(550);
  for (size_t piece : {1, 7, 4096, 1 << 20}) {
    OggPageGate gate;
    EXPECT_EQ(Gate(gate, chain, piece), chain) << piece;
  }
}

TEST_P(OggPageGateTest, JoiningBetweenTitlesGetsTheNextLinkWhole) {
  const std::string a = Link(440), b = Link(550), c = Link(660), d = Link(770);
  const size_t headers = HeaderPages(a);
  const std::string staleHeaders = Pages(a, 0, headers);
  const std::string middleOfB = Pages(b, HeaderPages(b) + 1, SplitOggPages(b).size());
  const std::string joined = staleHeaders + middleOfB + c + d;
  for (size_t piece : {13, 4096}) {
    OggPageGate gate;
    EXPECT_EQ(Gate(gate, joined, piece), c + d) << piece;
    // The demuxer's positions lead back to the bytes as they came.
    const uint64_t skipped = staleHeaders.size() + middleOfB.size();
    EXPECT_EQ(gate.input_offset(0), skipped);
    EXPECT_EQ(gate.input_offset(c.size()), skipped + c.size());
    // What came before the next link is no sound: its arrival says nothing of the station's pace.
    EXPECT_EQ(gate.first_passed(), skipped);
  }
}

TEST_P(OggPageGateTest, DataPagesBeforeAnyBeginningAreDropped) {
  const std::string a = Link(440), b = Link(550);
  const std::string tailOfA = Pages(a, HeaderPages(a) + 1, SplitOggPages(a).size());
  OggPageGate gate;
  EXPECT_EQ(Gate(gate, tailOfA + b, 100), b);
  EXPECT_EQ(gate.input_offset(10), tailOfA.size() + 10);
  EXPECT_EQ(gate.first_passed(), tailOfA.size());
}

TEST_P(OggPageGateTest, HeadersHeldBeforeDroppedPagesCountFromTheirOwnPlace) {
  // A link's headers, a page of another link that lost its beginning, then the first
  // link's sound: what passes begins at the headers.
  const std::string a = Link(440), b = Link(550);
  const size_t headers = HeaderPages(a);
  const std::string stray = Pages(b, HeaderPages(b) + 1, HeaderPages(b) + 2);
  const std::string joined = Pages(a, 0, headers) + stray + Pages(a, headers, SplitOggPages(a).size());
  OggPageGate gate;
  EXPECT_EQ(Gate(gate, joined, 50), a);
  EXPECT_EQ(gate.first_passed(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, OggPageGateTest, ::testing::Values(OggCodec::Vorbis, OggCodec::Opus, OggCodec::Flac), [](const auto& info) {
      return std::string(info.param == OggCodec::Vorbis ? "Vorbis" : info.param == OggCodec::Opus ? "Opus" : "Flac");
    });

TEST(OggPageGate, OtherStreamsPassUnchanged) {
  for (const std::string& bytes : {std::string("\xFF\xFB\x90\x64" + std::string(5000, 'x')),
                                   std::string("ID3\x03OggS but not a page"), std::string("Og")}) {
    OggPageGate gate;
    std::string out = Gate(gate, bytes, 3);
    EXPECT_EQ(gate.first_passed().value_or(0), 0u);
    gate.finish();
    uint8_t buffer[8192];
    out.append(reinterpret_cast<const char*>(buffer), gate.take(buffer));
    EXPECT_EQ(out, bytes);
  }
}

}  // namespace
