// How the engine meets what stations send: one request per station address, ICY tags
// and metadata, stalls on a slow connection, the end of a finite or chunked body, an
// opening aborted by BASS_Free, and quillplay's report of it all. Played on the
// no-sound device. Faulty stations and the codes they end with are listed in the
// fault table (tests/integration/faults).

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/subprocess.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace test_support;

namespace {

class OnNoSound : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr)); }
  void TearDown() override {
    BASS_SetDevice(0);
    BASS_Free();
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 5000);
  }

  // Opens a path of the fault station without auto-free, records every sync, and plays.
  void OpenAndPlay(const std::string& path, SyncLog& syncs, HSTREAM& stream) {
    stream = BASS_StreamCreateURL(FaultStations::Plain().Url(path).c_str(), 0, 0, nullptr, nullptr);
    ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
    syncs.SetAll(stream);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  }
};

}  // namespace

// Each station address is asked once: the answer that tells what it is also plays.
struct OneRequestCase {
  const char* name;
  const char* address;               // on the station
  std::vector<const char*> counted;  // paths that must see exactly one request
};

class OneRequest : public OnNoSound, public ::testing::WithParamInterface<OneRequestCase> {};

TEST_P(OneRequest, PerStreamCreated) {
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  std::atomic<int> statusBlocks{0};
  DOWNLOADPROC* onDownload = [](const void* buffer, DWORD length, void* user) {
    if (buffer && length == 0) ++*static_cast<std::atomic<int>*>(user);
  };
  const HSTREAM stream = BASS_StreamCreateURL(FaultStations::Plain().Url(GetParam().address).c_str(), 0,
                                              BASS_STREAM_STATUS, onDownload, &statusBlocks);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(WaitPlaying(stream));
  std::this_thread::sleep_for(500ms);
  for (const char* path : GetParam().counted) EXPECT_EQ(FaultStations::Plain().Requests(path), 1) << path;
  EXPECT_EQ(statusBlocks.load(), 1);
  BASS_StreamFree(stream);
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, OneRequest,
    ::testing::Values(OneRequestCase{"AudioType", "/counted/typed", {"/counted/typed"}},
                      OneRequestCase{"NoType", "/counted/untyped?type=", {"/counted/untyped"}},
                      OneRequestCase{"AudioAtPlaylistAddress", "/counted/named.m3u", {"/counted/named.m3u"}},
                      OneRequestCase{
                          "Link", "/counted-link/linked.m3u", {"/counted-link/linked.m3u", "/counted/linked"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoDevice, CallsBeforeInitFailWithInit) {
  const HSTREAM stream = BASS_StreamCreateURL(FaultStations::Plain().Url("/file.mp3").c_str(), 0, 0, nullptr, nullptr);
  EXPECT_EQ(stream, 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  EXPECT_FALSE(BASS_Free());
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

// A refused open hands its answer's headers to the download procedure before it fails,
// so that a player can say why ("404 Not Found"); a connection refused has none.
TEST_F(OnNoSound, RefusedOpenTellsItsAnswer) {
  struct Row {
    std::string address;
    std::string statusLine;  // empty: no answer at all
  };
  for (const Row& row : {Row{FaultStations::Plain().Url("/error/404"), "404"},
                         Row{FaultStations::Plain().Url("/error/503"), "503"}, Row{"http://127.0.0.1:1/live", ""}}) {
    std::vector<std::string> blocks;
    DOWNLOADPROC* onDownload = [](const void* buffer, DWORD length, void* user) {
      if (buffer && length == 0)
        static_cast<std::vector<std::string>*>(user)->emplace_back(static_cast<const char*>(buffer));
    };
    EXPECT_EQ(BASS_StreamCreateURL(row.address.c_str(), 0, BASS_STREAM_STATUS, onDownload, &blocks), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    if (row.statusLine.empty()) {
      EXPECT_TRUE(blocks.empty()) << row.address;
      continue;
    }
    ASSERT_EQ(blocks.size(), 1u) << row.address;
    EXPECT_TRUE(blocks[0].starts_with("HTTP/1.")) << blocks[0];
    EXPECT_NE(blocks[0].find(" " + row.statusLine + " "), std::string::npos) << blocks[0];
    // Without the flag, nothing: as for an answer that plays.
    blocks.clear();
    EXPECT_EQ(BASS_StreamCreateURL(row.address.c_str(), 0, 0, onDownload, &blocks), 0u);
    EXPECT_TRUE(blocks.empty());
  }
}

// An "ICY 200 OK" answer: ICY headers, metadata cut out of the audio, META heard.
TEST_F(OnNoSound, IcyAnswerGivesIcyTagsAndMetadata) {
  const HSTREAM stream = BASS_StreamCreateURL(FaultStations::Plain().Url("/icy?metaint=4000&title=Odd%20Song").c_str(),
                                              0, BASS_STREAM_STATUS, nullptr, nullptr);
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

// After running dry on a connection slightly slower than the sound, playback resumes
// with enough in hand to play on for seconds rather than stalling again at once.
TEST_F(OnNoSound, SlowConnectionStallsOnceThenPlaysOn) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/trickle", syncs, stream));
  // Sound starts only once the station has sent more after its first two seconds, or
  // has kept quiet too long; running dry at 95 % of the speed takes ten seconds more.
  ASSERT_TRUE(syncs.WaitFor(BASS_SYNC_STALL, 25s, 0));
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

// An MP3 answer that begins inside a frame (a station that cuts in mid-stream) is
// recognised from its first kilobytes: it opens although nothing more comes.
TEST_F(OnNoSound, Mp3BeginningInsideAFrameOpensFromItsFirstKilobytes) {
  const HSTREAM stream =
      BASS_StreamCreateURL(FaultStations::Plain().Url("/mid-frame.mp3?hold=24000").c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  EXPECT_TRUE(BASS_StreamFree(stream));
}

// A file sent in chunks ends when its closing chunk has come: END, no replay.
TEST_F(OnNoSound, ChunkedFileEndsOnce) {
  SyncLog syncs;
  HSTREAM stream = 0;
  ASSERT_NO_FATAL_FAILURE(OpenAndPlay("/counted-chunked.mp3", syncs, stream));
  EXPECT_TRUE(syncs.WaitFor(BASS_SYNC_END, 20s));
  EXPECT_EQ(FaultStations::Plain().Requests("/counted-chunked.mp3"), 1);
  BASS_StreamFree(stream);
}

// A finite file: END comes when its last audio has been heard, not when it arrived.
TEST_F(OnNoSound, FiniteStreamEndsWhenHeard) {
  const HSTREAM stream = BASS_StreamCreateURL(FaultStations::Plain().Url("/file.mp3").c_str(), 0, 0, nullptr, nullptr);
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
  DOWNLOADPROC* onDownload = [](const void* buffer, DWORD length, void*) {
    if (!buffer || length != 0) return;
    entered = true;
    while (!released) std::this_thread::sleep_for(5ms);
  };
  auto opening = std::async(std::launch::async, [onDownload] {
    BASS_SetDevice(0);
    const HSTREAM stream =
        BASS_StreamCreateURL(FaultStations::Plain().Url("/mute").c_str(), 0, BASS_STREAM_STATUS, onDownload, nullptr);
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
  return test_support::RunForOutput(
      {std::string(QUILLON_BINARY_DIR) + "/bin/quillplay", FaultStations::Plain().Url(path), seconds, "0"});
}
}  // namespace

// The title carries escape sequences that would retitle and clear a terminal: they
// are shown escaped, and no control byte of the station's reaches the terminal.
TEST(Quillplay, PrintsHeadersSyncsTagsAndStates) {
  const auto [code, output] = RunQuillplay("/icy?metaint=4000&title=Tool%20Song%1B%5D0%3Bowned%07%1B%5B2J", "1.5");
  EXPECT_EQ(code, 0) << output;
  for (const char* expected :
       {"ms] status: ICY 200 OK", "header: icy-name: Odd Station", "header: icy-br: 64", "state: playing",
        "buffering still missing: 0%", "sync META data=0 meta=StreamTitle='Tool Song\\x1B]0;owned\\x07\\x1B[2J';",
        "tag META: StreamTitle='Tool Song\\x1B]0;owned\\x07\\x1B[2J';"})
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
  EXPECT_EQ(output.find_first_of("\x1B\x07"), std::string::npos) << output;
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
  ::testing::AddGlobalTestEnvironment(new FaultStations);
  return RUN_ALL_TESTS();
}
