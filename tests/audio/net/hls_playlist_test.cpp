/*
 * Gives playlist text, written here or read from stored samples, to parse_hls_playlist and checks
 * the HlsPlaylist it returns. A master playlist fills variants and audio, a media playlist fills
 * segments, and relative addresses are resolved against the second argument. Bad input shows in
 * three ways: a playlist refused as a whole sets error, an address that is not HTTP is dropped and
 * counted in rejected_uris, and a number out of range reads as 0 while the rest of its entry
 * stays.
 */
#include "platform/audio/net/hls_playlist.h"

#include <gtest/gtest.h>

#include "tests/support/test_playlists.h"

namespace quillaudio {
namespace {

TEST(HlsPlaylistTest, MasterPlaylistGivesVariantsResolvedAgainstItsAddress) {
  const std::string text = test_support::ReadTestPlaylist("hls_master_quortex_audio_only.m3u8");
  ASSERT_TRUE(looks_like_hls(text));
  HlsPlaylist p = parse_hls_playlist(text, "https://radio.example/live/index.m3u8");
  EXPECT_EQ(p.error, "");
  ASSERT_EQ(p.kind, HlsKind::Master);
  ASSERT_EQ(p.variants.size(), 1u);
  EXPECT_EQ(p.variants[0].uri, "https://radio.example/live/audio-96000/index.m3u8");
  EXPECT_EQ(p.variants[0].bandwidth, 96000);
  EXPECT_EQ(p.variants[0].codecs, "mp4a.40.2");
}

TEST(HlsPlaylistTest, MasterPlaylistWithAudioRenditions) {
  // Packs several awkward forms into one text: a byte order mark before the header, CRLF line
  // ends, a comma inside a quoted name, attributes in varying order, and a file address between
  // two usable variants.
  const std::string text =
      "\xEF\xBB\xBF#EXTM3U\r\n"
      "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English, main\",DEFAULT=YES,URI=\"a/en.m3u8\"\r\n"
      "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",NAME=\"x\",URI=\"s.m3u8\"\r\n"
      "#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.5\",AUDIO=\"aud\"\r\n"
      "low/index.m3u8\r\n"
      "#EXT-X-STREAM-INF:CODECS=\"mp4a.40.2,avc1.4d401f\",BANDWIDTH=256000\r\n"
      "file:///etc/passwd\r\n"
      "#EXT-X-STREAM-INF:BANDWIDTH=128000\r\n"
      "http://other.example/hi.m3u8\r\n";
  HlsPlaylist p = parse_hls_playlist(text, "http://h/m/master.m3u8");
  ASSERT_EQ(p.kind, HlsKind::Master);
  // The subtitles entry is an EXT-X-MEDIA line too, but only TYPE=AUDIO counts as a rendition.
  ASSERT_EQ(p.audio.size(), 1u);
  EXPECT_EQ(p.audio[0].name, "English, main");
  // The last part of the playlist's address, master.m3u8, gives way to the relative path
  // a/en.m3u8.
  EXPECT_EQ(p.audio[0].uri, "http://h/m/a/en.m3u8");
  EXPECT_TRUE(p.audio[0].is_default);
  ASSERT_EQ(p.variants.size(), 2u);
  EXPECT_EQ(p.variants[0].codecs, "mp4a.40.5");
  EXPECT_EQ(p.variants[0].audio_group, "aud");
  EXPECT_EQ(p.variants[1].uri, "http://other.example/hi.m3u8");
  // The dropped entry's 256000 must not carry over to the variant after it.
  EXPECT_EQ(p.variants[1].bandwidth, 128000);
  EXPECT_EQ(p.rejected_uris, 1u);
}

TEST(HlsPlaylistTest, LiveMediaPlaylistGivesSegmentsWithSequenceAndExtinfText) {
  HlsPlaylist p = parse_hls_playlist(test_support::ReadTestPlaylist("hls_media_usp_live_audio128k.m3u8"),
                                     "http://h/radio/live-audio=128000.m3u8");
  ASSERT_EQ(p.kind, HlsKind::Media);
  // The first segment runs 6.4 s, longer than this target; both are kept as sent, with no attempt
  // to reconcile them.
  EXPECT_EQ(p.target_duration, 6);
  EXPECT_EQ(p.media_sequence, 253433315);
  EXPECT_FALSE(p.ended);
  ASSERT_EQ(p.segments.size(), 141u);
  EXPECT_EQ(p.segments[0].uri, "http://h/radio/live-audio=128000-253433315.ts");
  // The whole text after the colon is kept, while the duration is read from the part before the
  // comma.
  EXPECT_EQ(p.segments[0].extinf, "6.4, no desc");
  EXPECT_DOUBLE_EQ(p.segments[0].duration, 6.4);
  // Numbers rise by one per segment: 253433315 + 140 = 253433455.
  EXPECT_EQ(p.segments[140].sequence, 253433455);
  EXPECT_EQ(p.segments[140].uri, "http://h/radio/live-audio=128000-253433455.ts");
}

TEST(HlsPlaylistTest, OnlyAFirstSequenceTagBeforeTheSegmentsNumbersThem) {
  // The tag comes after a.aac has already been numbered 0. Obeying it would give b.aac 0 as well,
  // and two segments would share a number.
  const HlsPlaylist late = parse_hls_playlist(
      "#EXTM3U\n#EXTINF:10,\nhttp://h.example/a.aac\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10,\nhttp://h.example/b.aac\n",
      "http://h.example/live.m3u8");
  ASSERT_EQ(late.segments.size(), 2u);
  EXPECT_EQ(late.segments[0].sequence, 0);
  EXPECT_EQ(late.segments[1].sequence, 1);

  const HlsPlaylist twice = parse_hls_playlist(
      "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:5\n#EXT-X-MEDIA-SEQUENCE:2\n#EXTINF:10,\na.aac\n#EXTINF:10,\nb.aac\n",
      "http://h.example/live.m3u8");
  // The first tag wins; the later 2 is ignored.
  EXPECT_EQ(twice.media_sequence, 5);
  ASSERT_EQ(twice.segments.size(), 2u);
  EXPECT_EQ(twice.segments[0].sequence, 5);
  EXPECT_EQ(twice.segments[1].sequence, 6);
}

TEST(HlsPlaylistTest, DiscontinuitiesMarkTheSegmentThatFollows) {
  const std::string text = test_support::ReadTestPlaylist("hls_media_audacy_abs_https.m3u");
  ASSERT_TRUE(looks_like_hls(text));
  HlsPlaylist p = parse_hls_playlist(text, "http://h/x.m3u");
  ASSERT_EQ(p.segments.size(), 7u);
  EXPECT_EQ(p.target_duration, 10);
  EXPECT_TRUE(p.segments[0].discontinuity);
  // The mark is used up by the segment it precedes and does not stick to later ones.
  EXPECT_FALSE(p.segments[1].discontinuity);
  EXPECT_EQ(p.segments[3].extinf, "0.020,");
  EXPECT_TRUE(p.segments[4].discontinuity);
  // rfind with position 0 tests for a prefix. An absolute address is kept as it is, although the
  // playlist itself came over plain HTTP.
  EXPECT_EQ(p.segments[1].uri.rfind("https://s3.us-east-1.amazonaws.com/", 0), 0u);
  // The last nine characters, showing that the query survives.
  EXPECT_EQ(p.segments[1].uri.substr(p.segments[1].uri.size() - 9), "?sid=9437");

  // EXT-X-DISCONTINUITY-SEQUENCE starts with the whole name of EXT-X-DISCONTINUITY, so matching
  // tags by prefix alone would wrongly mark a.aac.
  const HlsPlaylist counted = parse_hls_playlist(
      "#EXTM3U\n#EXT-X-DISCONTINUITY-SEQUENCE:12\n#EXT-X-MEDIA-SEQUENCE:3\n#EXTINF:2,\na.aac\n"
      "#EXT-X-DISCONTINUITY\n#EXTINF:2,\nb.aac\n",
      "http://h/x.m3u8");
  EXPECT_EQ(counted.discontinuity_sequence, 12);
  ASSERT_EQ(counted.segments.size(), 2u);
  EXPECT_FALSE(counted.segments[0].discontinuity) << "the count is no discontinuity";
  EXPECT_TRUE(counted.segments[1].discontinuity);
  // A negative count reads as 0, the same as a missing tag.
  EXPECT_EQ(parse_hls_playlist("#EXTM3U\n#EXT-X-DISCONTINUITY-SEQUENCE:-1\n", "http://h/").discontinuity_sequence, 0);
}

TEST(HlsPlaylistTest, Fmp4InitSectionEndListAndTitledExtinf) {
  // The second entry ends its lines with a lone CR and the others with LF, so either must split
  // lines within one text.
  const std::string text =
      "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:7\n"
      "#EXT-X-MAP:URI=\"init.mp4\"\n"
      "#EXTINF:2.000000,Artist - Title, with comma\nseg7.m4s\n"
      "#EXTINF:1.5,\rseg8.m4s\r"
      "#EXT-X-ENDLIST\n";
  HlsPlaylist p = parse_hls_playlist(text, "http://h/hls/live.m3u8");
  ASSERT_EQ(p.segments.size(), 2u);
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(p.segments[0].extinf, "2.000000,Artist - Title, with comma");
  EXPECT_EQ(p.segments[0].map_uri, "http://h/hls/init.mp4");
  // One EXT-X-MAP holds for the segments that follow it, not just for the next.
  EXPECT_EQ(p.segments[1].map_uri, "http://h/hls/init.mp4");
  EXPECT_EQ(p.segments[1].sequence, 8);
  EXPECT_DOUBLE_EQ(p.segments[1].duration, 1.5);
}

TEST(HlsPlaylistTest, NonHttpSegmentsAreDroppedAndCounted) {
  HlsPlaylist p = parse_hls_playlist(
      "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:///etc/passwd\n#EXTINF:1,\nok.ts\n", "http://h/l.m3u8");
  ASSERT_EQ(p.segments.size(), 1u);
  EXPECT_EQ(p.segments[0].uri, "http://h/ok.ts");
  // The dropped file address still uses up number 0. Renumbering the rest would shift them away
  // from the server's own count.
  EXPECT_EQ(p.segments[0].sequence, 1);
  EXPECT_EQ(p.rejected_uris, 1u);
}

TEST(HlsPlaylistTest, RefusesOversizedPlaylistsAndTooManyEntries) {
  HlsLimits limits;
  limits.max_bytes = 1000;
  limits.max_segments = 10;
  limits.max_line = 200;
  std::string many = "#EXTM3U\n";
  // Eleven entries come to 196 bytes in short lines, so only the limit of 10 segments is exceeded.
  for (int i = 0; i < 11; ++i) many += "#EXTINF:1,\ns" + std::to_string(i) + ".ts\n";
  EXPECT_NE(parse_hls_playlist(many, "http://h/l", limits).error, "");
  // A refused playlist gives no segments at all, not the first ten.
  EXPECT_TRUE(parse_hls_playlist(many, "http://h/l", limits).segments.empty());
  EXPECT_NE(parse_hls_playlist(std::string(1001, '#'), "http://h/l", limits).error, "");
  // 309 bytes in total, within max_bytes, but one line of 300 is over max_line.
  EXPECT_NE(parse_hls_playlist("#EXTM3U\n" + std::string(300, 'a') + "\n", "http://h/l", limits).error, "");
}

TEST(HlsPlaylistTest, TellsHlsFromPlainM3u) {
  // The sample's name ends in m3u8 and mentions hls, yet the answer is no: the content decides,
  // not the name.
  EXPECT_FALSE(looks_like_hls(test_support::ReadTestPlaylist("simple_comments_bbc_hls.m3u8")));
  EXPECT_FALSE(looks_like_hls(test_support::ReadTestPlaylist("tagged_kz_cyrillic_blanklines.m3u8")));
  EXPECT_FALSE(looks_like_hls("[playlist]\nFile1=http://h/\n"));
  EXPECT_EQ(parse_hls_playlist("<html>", "http://h/").kind, HlsKind::NotHls);
  EXPECT_NE(parse_hls_playlist("<html>", "http://h/").error, "");
}

// Numbers out of their sane range count as absent, whatever else the line says: no
// number a station sends can overflow the sequence arithmetic or a time conversion.
struct NumberCase {
  const char* name;
  const char* tags;    // between "#EXTM3U" and the two segments
  const char* extinf;  // after "#EXTINF:" of the first segment
  double target;
  long long firstSequence;
  double firstDuration;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name;
}

class HlsNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HlsNumbers, AreReadWithinTheirRange) {
  const NumberCase& c = GetParam();
  // The second segment is the same in every case, so a bad number in the first must not disturb
  // the one after it.
  const std::string text = std::string("#EXTM3U\n") + c.tags + "#EXTINF:" + c.extinf + "\na.ts\n#EXTINF:2,\nb.ts\n";
  const HlsPlaylist p = parse_hls_playlist(text, "http://h/l.m3u8");
  // A number that cannot be used never makes the playlist fail.
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.segments.size(), 2u);
  EXPECT_EQ(p.target_duration, c.target);
  EXPECT_EQ(p.media_sequence, c.firstSequence);
  EXPECT_EQ(p.segments[0].sequence, c.firstSequence);
  // Holds at the bound as well: the segment after 9007199254740992 gets a number above the largest
  // the tag may carry, so the limit applies to what is read, not to what is counted on.
  EXPECT_EQ(p.segments[1].sequence, c.firstSequence + 1);
  EXPECT_EQ(p.segments[0].duration, c.firstDuration);
  EXPECT_EQ(p.segments[0].extinf, c.extinf);  // the text is kept as sent
}

// The sequence bound is 2 to the power 53, accepted itself and refused one higher. Taking the
// signed 64-bit limit would overflow when the second segment adds one. 12abc reads as 0, not 12,
// because the whole field must be a number, though blanks around a duration are allowed. inf and
// nan are spelled out because the standard C conversions accept them as numbers.
INSTANTIATE_TEST_SUITE_P(
    Values, HlsNumbers,
    ::testing::Values(
        NumberCase{"Plain", "#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:253433315\n", "5.5,T", 6, 253433315, 5.5},
        NumberCase{"SequenceAtTheBound", "#EXT-X-MEDIA-SEQUENCE:9007199254740992\n", "2,", 0, 9007199254740992LL, 2},
        NumberCase{"SequencePastTheBound", "#EXT-X-MEDIA-SEQUENCE:9007199254740993\n", "2,", 0, 0, 2},
        NumberCase{"SequenceAtSignedLimit", "#EXT-X-MEDIA-SEQUENCE:9223372036854775807\n", "2,", 0, 0, 2},
        NumberCase{"SequencePastUnsignedLimit", "#EXT-X-MEDIA-SEQUENCE:99999999999999999999\n", "2,", 0, 0, 2},
        NumberCase{"NegativeSequence", "#EXT-X-MEDIA-SEQUENCE:-5\n", "2,", 0, 0, 2},
        NumberCase{"SequenceWithLetters", "#EXT-X-MEDIA-SEQUENCE:12abc\n", "2,", 0, 0, 2},
        NumberCase{"FractionalTarget", "#EXT-X-TARGETDURATION:2.5\n", "2,", 2.5, 0, 2},
        NumberCase{"InfiniteTarget", "#EXT-X-TARGETDURATION:inf\n", "2,", 0, 0, 2},
        NumberCase{"NanTarget", "#EXT-X-TARGETDURATION:nan\n", "2,", 0, 0, 2},
        NumberCase{"HugeTarget", "#EXT-X-TARGETDURATION:1e300\n", "2,", 0, 0, 2},
        NumberCase{"TargetPastDoubleRange", "#EXT-X-TARGETDURATION:1e400\n", "2,", 0, 0, 2},
        NumberCase{"NegativeTarget", "#EXT-X-TARGETDURATION:-6\n", "2,", 0, 0, 2},
        NumberCase{"DayLongSegment", "", "86400,Whole day", 0, 0, 86400},
        NumberCase{"InfiniteDuration", "", "inf,Title", 0, 0, 0}, NumberCase{"NanDuration", "", "nan,Title", 0, 0, 0},
        NumberCase{"HugeDuration", "", "1e300,Title", 0, 0, 0}, NumberCase{"NegativeDuration", "", "-1,Title", 0, 0, 0},
        NumberCase{"DurationWithBlank", "", " 4.0 ,Title", 0, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HlsPlaylistTest, BandwidthOutOfRangeCountsAsMissing) {
  const HlsPlaylist p = parse_hls_playlist(
      "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=-1\na.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=99999999999999999999\nb.m3u8\n"
      "#EXT-X-STREAM-INF:BANDWIDTH=1e9\nc.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=128000\nd.m3u8\n",
      "http://h/m.m3u8");
  // All four variants stay in the list; a bad bandwidth costs only the number.
  ASSERT_EQ(p.variants.size(), 4u);
  EXPECT_EQ(p.variants[0].bandwidth, 0);
  EXPECT_EQ(p.variants[1].bandwidth, 0);
  // 1e9 would be a plausible size, so it is the exponent form that is refused here.
  EXPECT_EQ(p.variants[2].bandwidth, 0);
  EXPECT_EQ(p.variants[3].bandwidth, 128000);
}

TEST(HlsPlaylistTest, ReadsQuotedAndBareAttributes) {
  // The quoted values hold a comma and an equals sign, so splitting on either without minding the
  // quotes would cut them short.
  const std::string attrs = "BANDWIDTH=96000,CODECS=\"mp4a.40.2,mp4a.40.5\",NAME=\"a=b\",X=1";
  EXPECT_EQ(hls_attribute(attrs, "BANDWIDTH"), "96000");
  EXPECT_EQ(hls_attribute(attrs, "CODECS"), "mp4a.40.2,mp4a.40.5");
  EXPECT_EQ(hls_attribute(attrs, "NAME"), "a=b");
  EXPECT_EQ(hls_attribute(attrs, "X"), "1");
  // An absent attribute gives an empty string, so a caller cannot tell it from one sent empty.
  EXPECT_EQ(hls_attribute(attrs, "MISSING"), "");
  // Without a closing quote the value runs to the end of the text.
  EXPECT_EQ(hls_attribute("URI=\"unterminated", "URI"), "unterminated");
}

}  // namespace
}  // namespace quillaudio
