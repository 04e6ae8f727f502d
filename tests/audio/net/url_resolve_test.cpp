/*
 * Checks resolve_url against a table of base and reference pairs: each row runs as its own test,
 * which expects either one exact address or a refusal.
 */
#include "platform/audio/net/url_resolve.h"

#include <gtest/gtest.h>

namespace quillaudio {
namespace {

struct ResolveCase {
  const char* base;
  const char* reference;
  const char* expected;  // nullptr: refused
};

class ResolveUrlTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveUrlTest, ResolvesAgainstPlaylistAddress) {
  const ResolveCase c = GetParam();
  auto got = resolve_url(c.base, c.reference);
  if (c.expected == nullptr) {
    // The message is evaluated only when the check fails, that is when got holds a value, so the
    // dereference never meets an empty result.
    EXPECT_FALSE(got.has_value()) << *got;
  } else {
    // Ends this case on an empty result, before the next line dereferences it.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected);
  }
}

// In the third row list.m3u8 drops off the base, ".." removes b and "." vanishes, giving
// /a/c/seg.ts; surplus ".." steps stop at the root. An absolute http or https reference comes back
// unchanged, capitals and port included. The refused rows cover other schemes on either side, a
// line break and an empty host.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveUrlTest,
    ::testing::Values(ResolveCase{"http://h:8000/a/b/list.m3u8", "seg1.ts", "http://h:8000/a/b/seg1.ts"},
                      ResolveCase{"http://h/a/b/list.m3u8?token=1", "seg1.ts?x=2", "http://h/a/b/seg1.ts?x=2"},
                      ResolveCase{"http://h/a/b/list.m3u8", "../c/./seg.ts", "http://h/a/c/seg.ts"},
                      ResolveCase{"http://h/a/list.m3u8", "../../../../seg.ts", "http://h/seg.ts"},
                      ResolveCase{"http://h/a/b/list.m3u8", "/root/seg.ts", "http://h/root/seg.ts"},
                      ResolveCase{"https://h/a/list.m3u8", "//cdn.example/x.aac", "https://cdn.example/x.aac"},
                      ResolveCase{"http://h", "live.m3u8", "http://h/live.m3u8"},
                      ResolveCase{"http://h/a/", "audio-96000/index.m3u8", "http://h/a/audio-96000/index.m3u8"},
                      ResolveCase{"http://h/a/list", "HTTPS://Other:443/s", "HTTPS://Other:443/s"},
                      ResolveCase{"http://h/a/list", "file:///etc/passwd", nullptr},
                      ResolveCase{"http://h/a/list", "ftp://h/x", nullptr},
                      ResolveCase{"http://h/a/list", "data:audio/mpeg;base64,AAAA", nullptr},
                      ResolveCase{"file:///tmp/list.m3u8", "seg.ts", nullptr},
                      ResolveCase{"http://h/a/list", "seg\n.ts", nullptr},
                      ResolveCase{"http://h/a/list", "http:///nohost", nullptr}));

}  // namespace
}  // namespace quillaudio
