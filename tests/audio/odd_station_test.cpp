// Stations that fail or misbehave: every failure gives its error code, and bad input
// never crashes or hangs the engine. Played on the no-sound device.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace test_support;

namespace {

OddStation* g_station = nullptr;
OddStation* g_tls_station = nullptr;

class OddEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    plain_ = std::make_unique<OddStation>(false);
    tls_ = std::make_unique<OddStation>(true);
    g_station = plain_.get();
    g_tls_station = tls_.get();
    ASSERT_NE(BASS_PluginLoad("basshls.dll", 0), 0u);
  }
  void TearDown() override {
    plain_.reset();
    tls_.reset();
  }

 private:
  std::unique_ptr<OddStation> plain_, tls_;
};

class OnNoSound : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr)); }
  void TearDown() override {
    BASS_SetDevice(0);
    BASS_Free();
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 5000);
  }

  // Opens a path of the odd station without auto-free, records every sync, and plays.
  void OpenAndPlay(const std::string& path, SyncLog& syncs, HSTREAM& stream) {
    stream = BASS_StreamCreateURL(g_station->Url(path).c_str(), 0, 0, nullptr, nullptr);
    ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
    syncs.SetAll(stream);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  }
};

struct FailureCase {
  const char* name;
  std::function<std::string()> url;
  int error;
};

class OpenFailure : public OnNoSound, public ::testing::WithParamInterface<FailureCase> {};

}  // namespace

TEST_P(OpenFailure, GivesItsErrorCode) {
  BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 1000);
  const std::string url = GetParam().url();
  const auto started = std::chrono::steady_clock::now();
  const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, BASS_STREAM_STATUS, nullptr, nullptr);
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error) << url;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, OpenFailure,
    ::testing::Values(
        FailureCase{"Refused", [] { return "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/"; },
                    BASS_ERROR_FILEOPEN},
        FailureCase{"Unresolvable", [] { return std::string("http://no-such-station.invalid/live"); },
                    BASS_ERROR_FILEOPEN},
        FailureCase{"NotFound", [] { return g_station->Url("/no-such-mount"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"FileAddress", [] { return std::string("file:///etc/passwd"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"FtpAddress", [] { return "ftp://127.0.0.1:" + std::to_string(g_station->Port()) + "/"; },
                    BASS_ERROR_FILEOPEN},
        FailureCase{"NoScheme", [] { return "127.0.0.1:" + std::to_string(g_station->Port()) + "/file.mp3"; },
                    BASS_ERROR_FILEOPEN},
        FailureCase{"RedirectLoop", [] { return g_station->Url("/loop"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"RedirectToFile", [] { return g_station->Url("/to-file"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"ElevenRedirects", [] { return g_station->Url("/redirect/10"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"EndlessHeaders", [] { return g_station->Url("/endless-headers"); }, BASS_ERROR_FILEOPEN},
        FailureCase{"NoAnswer", [] { return g_station->Url("/silent"); }, BASS_ERROR_TIMEOUT},
        FailureCase{"AnswerWithoutAudio", [] { return g_station->Url("/mute"); }, BASS_ERROR_TIMEOUT},
        FailureCase{"Garbage", [] { return g_station->Url("/garbage"); }, BASS_ERROR_FILEFORM},
        FailureCase{"WebPage", [] { return g_station->Url("/html"); }, BASS_ERROR_FILEFORM},
        FailureCase{"EmptyBody", [] { return g_station->Url("/empty"); }, BASS_ERROR_FILEFORM},
        FailureCase{"LettersAfterStatusCode", [] { return g_station->Url("/status?line=HTTP/1.1%20200abc"); },
                    BASS_ERROR_FILEOPEN},
        FailureCase{"UntrustedCertificate", [] { return g_tls_station->Url("/file.mp3"); }, BASS_ERROR_SSL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnNoSound, TenRedirectsAreFollowed) {
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url("/redirect/9").c_str(), 0, 0, nullptr, nullptr);
  EXPECT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  BASS_StreamFree(stream);
}

// Each station address is asked once: the answer that tells what it is also plays.
struct OneRequestCase {
  const char* name;
  const char* address;  // on the station
  std::vector<const char*> counted;  // paths that must see exactly one request
};

class OneRequest : public OnNoSound, public ::testing::WithParamInterface<OneRequestCase> {};

TEST_P(OneRequest, PerStreamCreated) {
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  std::atomic<int> status_blocks{0};
  DOWNLOADPROC* on_download = [](const void* buffer, DWORD length, void* user) {
    if (buffer && length == 0) ++*static_cast<std::atomic<int>*>(user);
  };
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url(GetParam().address).c_str(), 0, BASS_STREAM_STATUS,
                                              on_download, &status_blocks);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(WaitPlaying(stream));
  std::this_thread::sleep_for(500ms);
  for (const char* path : GetParam().counted)
    EXPECT_EQ(HttpGet(g_station->Port(), std::string("/requests") + path).body, "1") << path;
  EXPECT_EQ(status_blocks.load(), 1);
  BASS_StreamFree(stream);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, OneRequest,
    ::testing::Values(OneRequestCase{"AudioType", "/counted/typed", {"/counted/typed"}},
                      OneRequestCase{"NoType", "/counted/untyped?type=", {"/counted/untyped"}},
                      OneRequestCase{"AudioAtPlaylistAddress", "/counted/named.m3u", {"/counted/named.m3u"}},
                      OneRequestCase{"Link", "/counted-link/linked.m3u", {"/counted-link/linked.m3u", "/counted/linked"}}),
    [](const auto& info) { return std::string(info.param.name); });

// However a station misbehaves, one open and one stream ask its server a bounded
// number of times, and then the open fails with its code or the stream ends.
struct RequestBoundCase {
  const char* name;
  const char* address;  // on the station
  const char* counted;  // the requests counted under this path
  int max_requests;
  int error;  // BASS_OK: the stream opens, plays and ends
};

void PrintTo(const RequestBoundCase& c, std::ostream* os) { *os << c.address; }

class RequestBound : public OnNoSound, public ::testing::WithParamInterface<RequestBoundCase> {};

TEST_P(RequestBound, OpenAndStreamAskABoundedNumberOfTimes) {
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  const RequestBoundCase& c = GetParam();
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url(c.address).c_str(), 0, 0, nullptr, nullptr);
  EXPECT_EQ(BASS_ErrorGetCode(), c.error);
  if (stream) {
    SyncLog syncs;
    syncs.SetAll(stream);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 60s));
    BASS_StreamFree(stream);
  }
  std::this_thread::sleep_for(1s);  // requests still under way are counted too
  const std::string count = HttpGet(g_station->Port(), std::string("/requests") + c.counted).body;
  EXPECT_LE(std::stoi(count), c.max_requests);
  EXPECT_GE(std::stoi(count), 1);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, RequestBound,
    ::testing::Values(
        // 64 entries, each a link of 64 entries of its own: a few dozen requests, not 64^3.
        RequestBoundCase{"LinkThatFansOut", "/fan/wide", "/fan/wide", 40, BASS_ERROR_FILEFORM},
        // 64 entries that are the link itself: it is asked once.
        RequestBoundCase{"LinkListingItself", "/self/loop.pls", "/self/loop.pls", 1, BASS_ERROR_FILEFORM},
        // A finished playlist whose 19,999 segments all answer 404.
        RequestBoundCase{"HlsSegmentsAllMissing", "/hls/missing/list.m3u8?segments=19999", "/hls/missing", 10,
                         BASS_ERROR_FILEOPEN},
        RequestBoundCase{"HlsSegmentsMissingAfterTheFirst", "/hls/after/list.m3u8?segments=19999&audio=1",
                         "/hls/after", 12, BASS_OK}),
    [](const auto& info) { return std::string(info.param.name); });

// A live playlist that never changes, numbered from the largest signed 64-bit number:
// its segments play once and the stream ends, instead of wrapping round and playing
// them again on every reload.
TEST_F(OnNoSound, LiveHlsWithHugeSequencePlaysEachSegmentOnce) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(
      OpenAndPlay("/hls/huge/list.m3u8?segments=5&audio=5&live=1&sequence=9223372036854775807", syncs, stream));
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 60s));
  BASS_StreamFree(stream);
  for (int n = 0; n < 5; ++n) {
    const std::string path = "/requests/hls/huge/audio" + std::to_string(n) + ".mp3";
    EXPECT_LE(std::stoi(HttpGet(g_station->Port(), path).body), 1) << path;
  }
  int segments = 0;
  for (const SyncRecord& r : syncs.Records()) segments += r.type == BASS_SYNC_HLS_SEGMENT;
  EXPECT_GE(segments, 1);
  EXPECT_LE(segments, 5);
}

// A list of mirrors reaches its first one that plays, past three that accept and
// never answer, within the opening cap that the default time-out gives.
TEST_F(OnNoSound, LinkReachesItsFirstWorkingMirrorPastSilentOnes) {
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url("/link/slow-mirrors.pls").c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  EXPECT_EQ(HttpGet(g_station->Port(), "/requests/counted/mirror-good").body, "1");
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(WaitPlaying(stream));
  BASS_StreamFree(stream);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0);
}

TEST(NoDevice, CallsBeforeInitFailWithInit) {
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url("/file.mp3").c_str(), 0, 0, nullptr, nullptr);
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  EXPECT_FALSE(BASS_Free());
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

// An "ICY 200 OK" answer: ICY headers, metadata cut out of the audio, META heard.
TEST_F(OnNoSound, IcyAnswerGivesIcyTagsAndMetadata) {
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url("/icy?metaint=4000&title=Odd%20Song").c_str(), 0,
                                              BASS_STREAM_STATUS, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  const char* icy = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
  ASSERT_NE(icy, nullptr);
  EXPECT_STREQ(icy, "ICY 200 OK");
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_HTTP), nullptr);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
  SyncLog syncs;
  syncs.SetAll(stream);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_META, 10s));
  const char* meta = BASS_ChannelGetTags(stream, BASS_TAG_META);
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta, "StreamTitle='Odd Song';");
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_OGG), nullptr);
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_HLS_EXTINF), nullptr);
  // Each tag's text stays valid until the same thread asks for that tag again.
  const char* headers = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
  const char* title = BASS_ChannelGetTags(stream, BASS_TAG_META);
  ASSERT_TRUE(headers && title);
  std::thread([&] { BASS_ChannelGetTags(stream, BASS_TAG_ICY); }).join();
  EXPECT_STREQ(headers, "ICY 200 OK");
  EXPECT_STREQ(title, "StreamTitle='Odd Song';");
  // Only the first block carried a title: one META, however long it plays.
  EXPECT_TRUE(WaitPlaying(stream));
  std::this_thread::sleep_for(500ms);
  int metas = 0;
  for (const SyncRecord& r : syncs.Records()) metas += r.type == BASS_SYNC_META;
  EXPECT_EQ(metas, 1);
  BASS_StreamFree(stream);
}

// Interval values no server should send: the body is then taken as audio alone.
class OddMetaint : public OnNoSound, public ::testing::WithParamInterface<const char*> {};

TEST_P(OddMetaint, PlaysWithoutMetadata) {
  const HSTREAM stream =
      BASS_StreamCreateURL(g_station->Url(std::string("/icy?metaint=") + GetParam()).c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(WaitPlaying(stream));
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_META), nullptr);
  BASS_StreamFree(stream);
}

INSTANTIATE_TEST_SUITE_P(Values, OddMetaint, ::testing::Values("0", "-5", "abc", "99999999999999999999", "2000000"));

TEST_F(OnNoSound, OversizedMetadataIsCarriedWhole) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/icy-oversized", syncs, stream));
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_META, 10s));
  const char* meta = BASS_ChannelGetTags(stream, BASS_TAG_META);
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(std::string(meta), std::string(4080, 'A'));
  BASS_StreamFree(stream);
}

// After running dry on a connection slightly slower than the sound, playback resumes
// with enough in hand to play on for seconds rather than stalling again at once.
TEST_F(OnNoSound, SlowConnectionStallsOnceThenPlaysOn) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/trickle", syncs, stream));
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 10s, 0));
  const auto missing = static_cast<int64_t>(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING));
  EXPECT_GT(missing, 0);
  EXPECT_LE(missing, 100);
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 10s, 1));
  std::this_thread::sleep_for(4s);
  std::vector<DWORD> stalls;
  for (const SyncRecord& r : syncs.Records())
    if (r.type == BASS_SYNC_STALL) stalls.push_back(r.data);
  EXPECT_EQ(stalls, (std::vector<DWORD>{0, 1}));
  BASS_StreamFree(stream);
}

// A server that cuts off in the middle of a metadata block, every time: the engine
// tries again for a while, then ends; it never hangs. The audio before the cut block
// plays, and the cut block is never a title.
TEST_F(OnNoSound, TruncatedMetadataEnds) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/icy-truncated", syncs, stream));
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 40s));
  EXPECT_FALSE(syncs.WaitFor(BASS_SYNC_META, 0ms));
  EXPECT_EQ(BASS_ChannelGetTags(stream, BASS_TAG_META), nullptr);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);  // the handle is alive: no tag, not a dead handle
  BASS_StreamFree(stream);
}

// A file sent in chunks ends when its closing chunk has come: END, no replay.
TEST_F(OnNoSound, ChunkedFileEndsOnce) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/counted-chunked.mp3", syncs, stream));
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 20s));
  EXPECT_EQ(HttpGet(g_station->Port(), "/requests/counted-chunked.mp3").body, "1");
  BASS_StreamFree(stream);
}

// A finite file: END comes when its last audio has been heard, not when it arrived.
TEST_F(OnNoSound, FiniteStreamEndsWhenHeard) {
  const HSTREAM stream = BASS_StreamCreateURL(g_station->Url("/file.mp3").c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  SyncLog syncs;
  syncs.SetAll(stream);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_END, 20s));
  EXPECT_GT(syncs.Records().back().when - started, 2800ms);  // the file holds 3 s
  EXPECT_FALSE(syncs.WaitFor(BASS_SYNC_STALL, 0ms));
  // Without auto-free the ended stream stays, stopped.
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  EXPECT_FALSE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ENDED);
  EXPECT_TRUE(BASS_StreamFree(stream));
}

// BASS_Free aborts an opening under way, even while its download procedure blocks.
TEST_F(OnNoSound, FreeAbortsConnectionsUnderWay) {
  BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 30000);
  // The download procedure gets the status headers and then blocks until BASS_Free has
  // returned, as the player's does in its synchronous window message. Static: the
  // engine's thread may still be leaving the procedure when the test ends.
  static std::atomic<bool> entered{false}, released{false};
  DOWNLOADPROC* on_download = [](const void* buffer, DWORD length, void*) {
    if (!buffer || length != 0) return;
    entered = true;
    while (!released) std::this_thread::sleep_for(5ms);
  };
  auto opening = std::async(std::launch::async, [&] {
    BASS_SetDevice(0);
    const HSTREAM stream =
        BASS_StreamCreateURL(g_station->Url("/mute").c_str(), 0, BASS_STREAM_STATUS, on_download, nullptr);
    return std::make_pair(stream, BASS_ErrorGetCode());
  });
  for (int waited = 0; !entered && waited < 1000; ++waited) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(entered);
  const auto freed = std::chrono::steady_clock::now();
  ASSERT_TRUE(BASS_Free());
  released = true;
  ASSERT_EQ(opening.wait_for(5s), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - freed, 5s);
  const auto [stream, error] = opening.get();
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(error, BASS_ERROR_INIT);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
}

// quillplay shows what a station sends, and exits with the error code on failure.
namespace {
// Runs quillplay on the station's path for the given seconds on the no-sound device.
std::pair<int, std::string> RunQuillplay(const std::string& path, const std::string& seconds) {
  std::string command = QUILLON_BINARY_DIR;
  command += "/bin/quillplay '";
  command += g_station->Url(path);
  command += "' " + seconds + " 0 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
}  // namespace

TEST(Quillplay, PrintsHeadersSyncsTagsAndStates) {
  const auto [code, output] = RunQuillplay("/icy?metaint=4000&title=Tool%20Song", "1.5");
  EXPECT_EQ(code, 0) << output;
  for (const char* expected : {"ms] status: ICY 200 OK", "header: icy-name: Odd Station", "header: icy-br: 64",
                               "state: playing", "buffering still missing: 0%",
                               "sync META data=0 meta=StreamTitle='Tool Song';", "tag META: StreamTitle='Tool Song';"})
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
}

TEST(Quillplay, ExitsWithTheErrorCode) {
  const auto [code, output] = RunQuillplay("/no-such-mount", "1");
  EXPECT_EQ(code, BASS_ERROR_FILEOPEN) << output;
  EXPECT_NE(output.find("error code 2"), std::string::npos) << output;
}

TEST(Quillplay, FollowsStationLinksAndLoadsTheFormatModules) {
  const auto [code, output] = RunQuillplay("/counted-link/tool.m3u", "1");
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("state: playing"), std::string::npos) << output;
  EXPECT_EQ(output.find("cannot load"), std::string::npos) << output;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new OddEnvironment);
  return RUN_ALL_TESTS();
}
