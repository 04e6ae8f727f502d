// The fault table: every way a station can go wrong that the engine has to survive,
// one row each, run through the library as the player opens stations (station links
// followed, every format module loaded) on the no-sound device. A row says how it
// ends: the open fails with its code, or the stream opens and plays on, or it opens
// and ends; and within how many seconds, so that a hang fails the row instead of the
// run. The bounds catch hangs, not slowness: they hold on a loaded machine and under
// AddressSanitizer.
//
// The rows run at the same time, each on a thread of its own, the way a player with
// many stations in its history leaves connections behind; a row that needs the
// machine's attention to judge its timing runs alone after them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/local_http.h"
#include "tests/support/ogg_link_end.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

using namespace audio_test;
using namespace test_support;
using Clock = std::chrono::steady_clock;

namespace {

enum class Expect {
  OpenFails,  // the open fails with the row's code
  Plays,      // the stream opens, plays and is still playing a while later
  Ends,       // the stream opens, plays and ends (END)
};

// A path on the plain station that must have been asked at most `most` times by the
// row's stream, and at least once.
struct RequestLimit {
  std::string path;
  int most;
};

struct FaultRow {
  std::string name;
  std::function<std::string()> address;
  Expect expect;
  int code;  // OpenFails: the open's error code
  std::chrono::seconds bound;  // from the row's start to its open failing, playing or ending
  std::vector<RequestLimit> requests = {};
  // The last META text reported, when the row says; "" for none ever.
  std::optional<std::string> meta = std::nullopt;
  int min_ogg_changes = 0;
  // Played alone for this long after it starts, with no stall allowed.
  std::chrono::seconds steady_for{0};
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

// How long a row that plays is watched after it first plays.
constexpr auto kKeepsPlaying = 2s;
// Requests still under way when a row's stream is freed are counted too.
constexpr auto kLateRequests = 1s;

std::function<std::string()> Plain(std::string path) {
  return [path] { return FaultStations::Plain().Url(path); };
}

std::function<std::string()> Tls(std::string path) {
  return [path] { return FaultStations::Tls().Url(path); };
}

std::string Latin1Title() { return "StreamTitle='Zo\xEB Keating';"; }

std::vector<FaultRow> Rows() {
  const std::string long_path = "/long-" + std::string(100 * 1024, 'a') + ".mp3";
  return {
      // Connections that never get going.
      {"RefusedPort", [] { return "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/"; }, Expect::OpenFails,
       BASS_ERROR_FILEOPEN, 20s},
      {"Unresolvable", [] { return std::string("http://no-such-station.invalid/live"); }, Expect::OpenFails,
       BASS_ERROR_FILEOPEN, 20s},
      {"AcceptedNeverAnswered", Plain("/silent"), Expect::OpenFails, BASS_ERROR_TIMEOUT, 30s},
      {"HeadersThenSilence", Plain("/mute"), Expect::OpenFails, BASS_ERROR_TIMEOUT, 30s},
      {"OneBytePer100ms", Plain("/dribble"), Expect::OpenFails, BASS_ERROR_TIMEOUT, 30s},
      {"HeadersOf1MB", Plain("/headers?kb=1024"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 30s},
      {"LettersAfterStatusCode", Plain("/status?line=HTTP/1.1%20200abc"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"SelfSignedCertificate", Tls("/file.mp3"), Expect::OpenFails, BASS_ERROR_SSL, 20s},
      // Addresses and answers that are not a station.
      {"FileAddress", [] { return std::string("file:///etc/passwd"); }, Expect::OpenFails, BASS_ERROR_FILEOPEN, 5s},
      {"FtpAddress", [] { return "ftp://127.0.0.1:" + std::to_string(FaultStations::Plain().Port()) + "/"; },
       Expect::OpenFails, BASS_ERROR_FILEOPEN, 5s},
      {"NoScheme", [] { return "127.0.0.1:" + std::to_string(FaultStations::Plain().Port()) + "/file.mp3"; },
       Expect::OpenFails, BASS_ERROR_FILEOPEN, 5s},
      {"AddressOf100KB", Plain(long_path), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"NotFound404", Plain("/error/404"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"Forbidden403", Plain("/error/403"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"ServerError500", Plain("/error/500"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"WebPage", Plain("/html"), Expect::OpenFails, BASS_ERROR_FILEFORM, 20s},
      {"Garbage", Plain("/garbage"), Expect::OpenFails, BASS_ERROR_FILEFORM, 20s},
      {"EmptyBody", Plain("/empty"), Expect::OpenFails, BASS_ERROR_FILEFORM, 20s},
      // Redirects: ten are followed, the eleventh is not; none leaves http and https.
      {"TenRedirects", Plain("/redirect/9"), Expect::Plays, BASS_OK, 20s},
      {"ElevenRedirects", Plain("/redirect/10"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"RedirectLoop", Plain("/loop"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      {"RedirectToFile", Plain("/to-file"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 20s},
      // ICY metadata intervals no server should send: the body is audio alone.
      {"MetaintZero", Plain("/icy?metaint=0"), Expect::Plays, BASS_OK, 20s, {}, ""},
      {"MetaintNegative", Plain("/icy?metaint=-5"), Expect::Plays, BASS_OK, 20s, {}, ""},
      {"MetaintNotANumber", Plain("/icy?metaint=abc"), Expect::Plays, BASS_OK, 20s, {}, ""},
      {"MetaintTenToTheTwelve", Plain("/icy?metaint=1000000000000"), Expect::Plays, BASS_OK, 20s, {}, ""},
      {"MetaintPast64Bits", Plain("/icy?metaint=99999999999999999999"), Expect::Plays, BASS_OK, 20s, {}, ""},
      {"MetaintOverOneMB", Plain("/icy?metaint=2000000"), Expect::Plays, BASS_OK, 20s, {}, ""},
      // An interval of one byte is odd but valid: metadata after every audio byte.
      {"MetaintOne", Plain("/icy?metaint=1&title=Byte"), Expect::Plays, BASS_OK, 20s, {}, "StreamTitle='Byte';"},
      // Metadata blocks of the longest length (255 x 16 bytes).
      {"MetadataOf255Blocks", Plain("/icy-oversized"), Expect::Plays, BASS_OK, 20s, {}, std::string(4080, 'A')},
      {"MetadataOf255BlocksOfGarbage", Plain("/icy-garbage"), Expect::Plays, BASS_OK, 20s},
      // Cut off inside a metadata block, every time: tried again for a while, then the
      // end; the cut block is never a title.
      {"MetadataTruncated", Plain("/icy-truncated"), Expect::Ends, BASS_OK, 60s, {}, ""},
      // The bytes of the title as the station sent them; the player decodes them.
      {"TitleInLatin1", Plain("/icy?metaint=4000&title=Zo%C3%AB%20Keating&charset=latin-1"), Expect::Plays, BASS_OK, 20s,
       {}, Latin1Title()},
      // Bodies that do not add up.
      {"ChunkSizesThatLie", Plain("/lying-chunks/lies"), Expect::Ends, BASS_OK, 60s, {{"/lying-chunks/lies", 12}}},
      {"ContentLengthShorterThanBody", Plain("/short-length"), Expect::Ends, BASS_OK, 30s},
      // Station links (PLS).
      {"PlsOfDeadEntries", Plain("/link/dead-mirrors.pls"), Expect::OpenFails, BASS_ERROR_FILEOPEN, 30s,
       {{"/link/dead-mirrors.pls", 1}}},
      {"PlsOfItself", Plain("/self/itself.pls"), Expect::OpenFails, BASS_ERROR_FILEFORM, 20s,
       {{"/self/itself.pls", 1}}},
      // 64 entries, each a link of 64 entries of its own: a few dozen requests, not 64^3.
      {"PlsThatFansOut", Plain("/fan/wide"), Expect::OpenFails, BASS_ERROR_FILEFORM, 30s, {{"/fan/wide", 40}}},
      // Three mirrors that accept and never answer, then one that plays: reached within
      // the opening cap that the default time-out gives.
      {"PlsOfSilentEntriesThenAGoodOne", Plain("/link/slow-mirrors.pls"), Expect::Plays, BASS_OK, 30s,
       {{"/counted/mirror-good", 1}}},
      // HLS media playlists.
      {"HlsSegmentsAllMissing", Plain("/hls/missing/list.m3u8?segments=19999"), Expect::OpenFails,
       BASS_ERROR_FILEOPEN, 40s, {{"/hls/missing", 10}}},
      {"HlsSegmentsMissingAfterTheFirst", Plain("/hls/after/list.m3u8?segments=6&audio=1"), Expect::Ends, BASS_OK, 40s,
       {{"/hls/after", 12}}},
      // Past the playlist's limits (20,000 segments, lines of 16 KB): refused at once,
      // and asked once.
      {"HlsOf100000Lines", Plain("/hls/lines/list.m3u8?segments=50000&audio=1"), Expect::OpenFails,
       BASS_ERROR_FILEFORM, 30s, {{"/hls/lines", 1}}},
      {"HlsSegmentAddressOf100KB", Plain("/hls/long/list.m3u8?segments=3&audio=1&uri=long"), Expect::OpenFails,
       BASS_ERROR_FILEFORM, 30s, {{"/hls/long", 1}}},
      {"HlsFileSegments", Plain("/hls/file/list.m3u8?segments=3&uri=file"), Expect::OpenFails, BASS_ERROR_FILEOPEN,
       40s, {{"/hls/file", 10}}},
      {"HlsListingItself", Plain("/hls/self/list.m3u8?segments=3&uri=self"), Expect::OpenFails, BASS_ERROR_FILEFORM,
       40s, {{"/hls/self", 10}}},
      // A live playlist that never changes, numbered from the largest signed 64-bit
      // number: played from three segments before its newest, each once, and then the
      // end, instead of wrapping round and playing them again on every reload.
      {"HlsHugeMediaSequence", Plain("/hls/huge/list.m3u8?segments=5&audio=5&live=1&sequence=9223372036854775807"),
       Expect::Ends, BASS_OK, 60s,
       {{"/hls/huge/audio2.mp3", 1}, {"/hls/huge/audio3.mp3", 1}, {"/hls/huge/audio4.mp3", 1}}},
      // Ogg Opus links that each end with an empty packet: plays on across every change
      // of link to the end of the last.
      {"OggOpusLinksEndingWithEmptyPackets", Plain("/files/chain.opus"), Expect::Ends, BASS_OK, 40s, {}, std::nullopt,
       2},
      // Pages sent only as their sound is due, with no head start: once it plays it
      // never runs dry.
      {"RealTimePagesWithoutHeadStart", Plain("/paced/live.opus"), Expect::Plays, BASS_OK, 30s, {}, std::nullopt, 0,
       5s},
  };
}

// What one row's stream did.
struct RowResult {
  int open_error = BASS_OK;
  Clock::duration open_took{};
  std::optional<Clock::duration> playing_after;  // from the start of the row
  std::optional<Clock::duration> ended_after;
  bool still_playing = false;
  std::optional<std::string> meta;  // BASS_TAG_META at the end of the row
  std::vector<SyncRecord> syncs;
  std::map<std::string, int> requests;
};

// One row's run. Owns the sync log for the whole test program: the library drops the
// syncs of a freed stream but may be inside one when the stream is freed.
class RowRun {
 public:
  explicit RowRun(const FaultRow& row) : row_(row) {}
  RowResult Run();

 private:
  void Watch(HSTREAM stream, Clock::time_point start, RowResult& result);

  const FaultRow& row_;
  SyncLog syncs_;
};

RowResult RowRun::Run() {
  BASS_SetDevice(0);
  RowResult result;
  const std::string address = row_.address();
  const Clock::time_point start = Clock::now();
  const HSTREAM stream = BASS_StreamCreateURL(address.c_str(), 0, BASS_STREAM_STATUS | BASS_STREAM_BLOCK, nullptr, nullptr);
  result.open_error = stream ? BASS_OK : BASS_ErrorGetCode();
  result.open_took = Clock::now() - start;
  if (stream) {
    Watch(stream, start, result);
    BASS_StreamFree(stream);
  }
  if (!row_.requests.empty()) std::this_thread::sleep_for(kLateRequests);
  for (const RequestLimit& limit : row_.requests) result.requests[limit.path] = FaultStations::Plain().Requests(limit.path);
  return result;
}

void RowRun::Watch(HSTREAM stream, Clock::time_point start, RowResult& result) {
  syncs_.SetAll(stream);
  BASS_ChannelPlay(stream, FALSE);
  const auto left = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(start + row_.bound - Clock::now()); };
  if (WaitPlaying(stream, std::max(left(), 0ms))) result.playing_after = Clock::now() - start;
  if (row_.expect == Expect::Ends && syncs_.WaitFor(BASS_SYNC_END, std::max(left(), 0ms)))
    result.ended_after = syncs_.Records().back().when - start;
  if (row_.expect == Expect::Plays && result.playing_after) {
    std::this_thread::sleep_for(std::max<Clock::duration>(kKeepsPlaying, row_.steady_for));
    result.still_playing = BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING;
  }
  if (const char* meta = BASS_ChannelGetTags(stream, BASS_TAG_META)) result.meta = meta;
  result.syncs = syncs_.Records();
}

// Starts every row at once (those with steady_for after the rest) and keeps their
// results for the tests to look at.
class TableRun : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static RowResult Result(const std::string& name);

 private:
  void AddOggFiles();
};

// Filled by TableRun::SetUp on the main thread before the first test; read by the
// tests on the main thread.
std::map<std::string, std::shared_future<RowResult>>* g_results = nullptr;

void TableRun::AddOggFiles() {
  const TempDir folder("quillon-fault-ogg-");
  std::string chain;
  for (int link = 0; link < 3; ++link) {
    const OggToneSpec spec{440.0 + 110 * link, 2, 0.5, {{"TITLE", "Link " + std::to_string(link + 1)}}};
    const OggLinkEnd end = link % 2 ? OggLinkEnd::EmptyEndPage : OggLinkEnd::EmptyPacketOnLastPage;
    chain += WithLinkEnd(MakeOggTone(folder.Path().string(), OggCodec::Opus, spec), end);
  }
  FaultStations::Plain().AddFile("chain.opus", chain);
  FaultStations::Plain().AddFile("live.opus", MakeOggTone(folder.Path().string(), OggCodec::Opus, {523.25, 30, 0.5, {}}));
}

void TableRun::SetUp() {
  ASSERT_TRUE(formats_test::LoadPlugins());
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  AddOggFiles();
  static std::vector<FaultRow> rows = Rows();
  static std::vector<std::unique_ptr<RowRun>> runs;
  static std::map<std::string, std::shared_future<RowResult>> results;
  g_results = &results;
  std::vector<const FaultRow*> alone;
  for (const FaultRow& row : rows) {
    if (row.steady_for > 0s) {
      alone.push_back(&row);
      continue;
    }
    RowRun* run = runs.emplace_back(std::make_unique<RowRun>(row)).get();
    results[row.name] = std::async(std::launch::async, [run] { return run->Run(); }).share();
  }
  for (auto& [name, result] : results) result.wait();
  for (const FaultRow* row : alone) {
    RowRun* run = runs.emplace_back(std::make_unique<RowRun>(*row)).get();
    results[row->name] = std::async(std::launch::async, [run] { return run->Run(); }).share();
    results[row->name].wait();
  }
}

void TableRun::TearDown() {
  BASS_SetDevice(0);
  BASS_Free();
}

RowResult TableRun::Result(const std::string& name) { return g_results->at(name).get(); }

class FaultTable : public ::testing::TestWithParam<FaultRow> {};

int Count(const RowResult& result, DWORD type) {
  int count = 0;
  for (const SyncRecord& r : result.syncs) count += r.type == type;
  return count;
}

void CheckOpenFails(const FaultRow& row, const RowResult& result) {
  EXPECT_EQ(result.open_error, row.code);
  EXPECT_LT(result.open_took, row.bound);
}

void CheckPlays(const FaultRow& row, const RowResult& result) {
  ASSERT_EQ(result.open_error, BASS_OK);
  ASSERT_TRUE(result.playing_after) << "not playing within " << row.bound.count() << " s";
  EXPECT_TRUE(result.still_playing);
  EXPECT_EQ(Count(result, BASS_SYNC_END), 0);
  if (row.steady_for > 0s) {
    EXPECT_EQ(Count(result, BASS_SYNC_STALL), 0) << "ran dry after it started";
  }
}

void CheckEnds(const FaultRow& row, const RowResult& result) {
  ASSERT_EQ(result.open_error, BASS_OK);
  EXPECT_TRUE(result.playing_after);
  ASSERT_TRUE(result.ended_after) << "no END within " << row.bound.count() << " s";
  EXPECT_EQ(Count(result, BASS_SYNC_END), 1);
}

TEST_P(FaultTable, EndsAsExpectedInTime) {
  const FaultRow& row = GetParam();
  const RowResult result = TableRun::Result(row.name);
  switch (row.expect) {
    case Expect::OpenFails:
      CheckOpenFails(row, result);
      break;
    case Expect::Plays:
      CheckPlays(row, result);
      break;
    case Expect::Ends:
      CheckEnds(row, result);
      break;
  }
  for (const RequestLimit& limit : row.requests) {
    EXPECT_GE(result.requests.at(limit.path), 1) << limit.path;
    EXPECT_LE(result.requests.at(limit.path), limit.most) << limit.path;
  }
  if (row.meta && row.meta->empty()) {
    EXPECT_EQ(result.meta, std::nullopt);
    EXPECT_EQ(Count(result, BASS_SYNC_META), 0);
  } else if (row.meta) {
    EXPECT_EQ(result.meta, row.meta);
  }
  EXPECT_GE(Count(result, BASS_SYNC_OGG_CHANGE), row.min_ogg_changes);
}

INSTANTIATE_TEST_SUITE_P(Stations, FaultTable, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new FaultStations);
  ::testing::AddGlobalTestEnvironment(new TableRun);
  return RUN_ALL_TESTS();
}
