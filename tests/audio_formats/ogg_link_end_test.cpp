// Chained Ogg stations whose links end the odd ways real encoders end them (an empty
// last packet on the end-of-stream page, or an end-of-stream page carrying only an
// empty packet) and stations with broken stretches. A packet or page the demuxer
// cannot use is stepped over: a live station plays on across every change of link
// with each link's title and tone. Only a real end of the data ends it, or input that
// no longer turns into audio at all.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/ogg_link_end.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"

using namespace audio_test;
using namespace formats_test;
using namespace test_support;

namespace {

constexpr int kLinks = 3;
constexpr double kLinkSeconds = 2;
constexpr double kTones[kLinks] = {440, 554, 659};

// Links of a tone each, titled "Link 1" ... "Link 3", each ending as `end` says.
std::vector<std::string> MakeLinks(const TempDir& folder, OggCodec codec, OggLinkEnd end) {
  std::vector<std::string> links;
  for (int i = 0; i < kLinks; ++i) {
    const OggToneSpec spec{kTones[i], kLinkSeconds, 0.5, {{"TITLE", "Link " + std::to_string(i + 1)}}};
    links.push_back(WithLinkEnd(MakeOggTone(folder.Path().string(), codec, spec), end));
  }
  return links;
}

std::string RandomBytes(size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The link (0 ...) an OGG_CHANGE names by its title; -1 when it names none.
int LinkOf(const TagSync& change) {
  for (const std::string& line : TagLines(change.tag))
    for (int i = 0; i < kLinks; ++i)
      if (line == "TITLE=Link " + std::to_string(i + 1)) return i;
  return -1;
}

// The changes name the links in turn, from `first` on (-1: from whichever comes
// first), and each link's tone is heard from its change on.
void ExpectLinksInTurn(const std::vector<TagSync>& changes, const std::vector<float>& mono, int first) {
  int expected = first;
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE("change " + std::to_string(i));
    const int link = LinkOf(changes[i]);
    ASSERT_GE(link, 0) << "no link title in the OGG tag";
    if (expected >= 0) {
      EXPECT_EQ(link, expected);
    }
    expected = (link + 1) % kLinks;
    EXPECT_NEAR(ToneAt(mono, changes[i].framesHeard, 0.2, 0.5), kTones[link], kTones[link] * 0.01);
  }
}

struct EndCase {
  const char* name;
  OggCodec codec;
  OggLinkEnd end;
};

std::string CaseName(const ::testing::TestParamInfo<EndCase>& info) {
  return info.param.name;
}

class LiveChain : public ::testing::TestWithParam<EndCase> {};

// icecast relays the links as the source sends them; the station never ends.
TEST_P(LiveChain, PlaysOnAcrossEveryLink) {
  TempDir folder("quillon-link-end-");
  ChainedOggSource source(IcecastEnvironment::Server(), std::string("/ends-") + GetParam().name + ".ogg",
                          GetParam().codec, MakeLinks(folder, GetParam().codec, GetParam().end));
  std::this_thread::sleep_for(1s);
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(source.Url());
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, BASS_SYNC_OGG_CHANGE);
  syncs.Set(stream, BASS_SYNC_END);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  // The link joined, then four changes: every link's end is passed at least once.
  const bool changed = syncs.WaitCount(BASS_SYNC_OGG_CHANGE, kLinks + 2, 30s);
  EXPECT_TRUE(PlayFor(output, 0.8));
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
  BASS_StreamFree(stream);

  EXPECT_TRUE(syncs.Of(BASS_SYNC_END).empty()) << "the station ended";
  const std::vector<TagSync> changes = syncs.Of(BASS_SYNC_OGG_CHANGE);
  ASSERT_TRUE(changed) << changes.size() << " OGG_CHANGE syncs";
  ExpectLinksInTurn(changes, Recorded(output), -1);
}

INSTANTIATE_TEST_SUITE_P(Ends, LiveChain,
                         ::testing::Values(EndCase{"OpusEmptyPacketOnLastPage", OggCodec::Opus,
                                                   OggLinkEnd::EmptyPacketOnLastPage},
                                           EndCase{"OpusEmptyEndPage", OggCodec::Opus, OggLinkEnd::EmptyEndPage}),
                         CaseName);

struct FileCase {
  const char* name;
  OggCodec codec;
  OggLinkEnd end;
  size_t noiseBetweenLinks;  // random bytes after each link but the last
};

class ChainFile : public ::testing::TestWithParam<FileCase> {};

// A plain web server sends the links as one file with its length: every link is heard
// with its title, and the stream ends once, at the real end of the data.
TEST_P(ChainFile, EndsOnlyAfterItsLastLink) {
  TempDir folder("quillon-link-file-");
  const std::vector<std::string> links = MakeLinks(folder, GetParam().codec, GetParam().end);
  std::string file;
  for (size_t i = 0; i < links.size(); ++i) {
    file += links[i];
    if (i + 1 < links.size()) file += RandomBytes(GetParam().noiseBetweenLinks);
  }
  std::filesystem::create_directory(folder.Path() / "site");
  WriteFile(folder.Path() / "site" / "chain.ogg", file);
  HttpFolderServer server(folder.Path() / "site");
  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(server.Url("/chain.ogg"));
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, BASS_SYNC_OGG_CHANGE);
  syncs.Set(stream, BASS_SYNC_END);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(syncs.WaitCount(BASS_SYNC_END, 1, 30s));
  std::this_thread::sleep_for(300ms);
  BASS_StreamFree(stream);

  const std::vector<float> mono = Recorded(output);
  const std::vector<TagSync> changes = syncs.Of(BASS_SYNC_OGG_CHANGE);
  EXPECT_EQ(changes.size(), static_cast<size_t>(kLinks));
  ExpectLinksInTurn(changes, mono, 0);
  const std::vector<TagSync> ends = syncs.Of(BASS_SYNC_END);
  ASSERT_EQ(ends.size(), 1u);
  const size_t start = FirstSound(mono);
  ASSERT_LT(start, mono.size());
  EXPECT_GT(static_cast<double>(ends[0].framesHeard - start) / 44100, kLinks * kLinkSeconds - 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ChainFile,
    ::testing::Values(FileCase{"OpusEmptyPacketOnLastPage", OggCodec::Opus, OggLinkEnd::EmptyPacketOnLastPage, 0},
                      FileCase{"OpusEmptyEndPage", OggCodec::Opus, OggLinkEnd::EmptyEndPage, 0},
                      FileCase{"VorbisEmptyPacketOnLastPage", OggCodec::Vorbis, OggLinkEnd::EmptyPacketOnLastPage, 0},
                      // Longer than an Ogg page can be: the demuxer gives up on it once or twice.
                      FileCase{"OpusNoiseBetweenLinks", OggCodec::Opus, OggLinkEnd::AsWritten, 100 * 1024}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A live station whose encoder broke down and sends noise for ever: once its last
// audio has been heard it ends, instead of waiting in silence for audio that will
// never come again.
TEST(BrokenStation, NoiseForEverEnds) {
  TempDir folder("quillon-noise-");
  const OggToneSpec spec{kTones[0], kLinkSeconds, 0.5, {{"TITLE", "Before The Noise"}}};
  const FaultStation station;
  station.AddFile("live.ogg", MakeOggTone(folder.Path().string(), OggCodec::Opus, spec));

  RecordedOutput output;
  const HSTREAM stream = OpenLikePlayer(station.Url("/noise/live.ogg"));
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  TagSyncLog syncs(output);
  syncs.Set(stream, BASS_SYNC_END);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  // 256 KB of noise at 64 KB/s: about four seconds after the audio.
  const bool ended = syncs.WaitCount(BASS_SYNC_END, 1, 30s);
  if (!ended) BASS_StreamFree(stream);
  ASSERT_TRUE(ended);
  const std::vector<float> mono = Recorded(output);
  const size_t start = FirstSound(mono);
  ASSERT_LT(start, mono.size());
  EXPECT_NEAR(ToneAt(mono, start, 0.2, 1.5), kTones[0], kTones[0] * 0.01);
}

}  // namespace

int main(int argc, char** argv) {
  return RunWithIcecast(argc, argv);
}
