// The Ogg bitstreams the decoder reads become OGG markers: one per bitstream heard,
// none for the headers a reconnection brings again.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/audio/decode/ogg_chain_watch.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

using quillaudio::OggChainWatch;
using namespace test_support;

namespace {

void Feed(OggChainWatch& watch, const std::string& bytes) {
  watch.observe(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(OggChainWatch, ReconnectionRepeatsNoBitstreamButEqualCommentsInANewLinkCount) {
  TempDir folder("quillon-ogg-watch-");
  OggToneSpec spec;
  spec.seconds = 0.5;
  spec.comments = {{"TITLE", "Same"}};
  const std::string link = MakeOggTone(folder.Path().string(), OggCodec::Vorbis, spec);
  const std::string nextLink = MakeOggTone(folder.Path().string(), OggCodec::Vorbis, spec);
  ASSERT_NE(SplitOggPages(link).front().serial, SplitOggPages(nextLink).front().serial);

  OggChainWatch watch;
  Feed(watch, link);
  Feed(watch, link);  // the station's headers again after a reconnection
  EXPECT_EQ(watch.take(UINT64_MAX).size(), 1u);
  Feed(watch, nextLink);  // a new bitstream whose comments happen to be the same
  EXPECT_EQ(watch.take(UINT64_MAX).size(), 1u);
}

}  // namespace
