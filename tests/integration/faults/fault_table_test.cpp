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
#include "tests/integration/faults/fault_rows.h"
#include "tests/integration/faults/ogg_stations.h"

using namespace audio_test;
using namespace faults;
using Clock = std::chrono::steady_clock;

namespace {

// How long a row that plays is watched after it first plays.
constexpr auto kKeepsPlaying = 2s;
// Requests still under way when a row's stream is freed are counted too.
constexpr auto kLateRequests = 1s;

// What one row's stream did.
struct RowResult {
  int openError = BASS_OK;
  Clock::duration openTook{};
  std::optional<Clock::duration> playingAfter;  // from the start of the row
  std::optional<Clock::duration> endedAfter;
  bool stillPlaying = false;
  std::optional<std::string> meta;  // BASS_TAG_META at the end of the row
  std::vector<SyncRecord> syncs;
  std::map<std::string, int> requests;
};

// One row's run. Started and waited for on the main thread; run on a thread of its
// own, which alone touches the stream and hands its result over through promise_
// (syncs_ guards itself). The thread holds the run for as long as it lasts: the
// library drops the syncs of a freed stream but may be inside one when the stream is
// freed, and a row that hangs must not take the test program down with it.
class RowRun : public std::enable_shared_from_this<RowRun> {
 public:
  explicit RowRun(FaultRow row) : row_(std::move(row)) {}
  void start();
  // The row's result, or nothing when the row is still running well past its bound.
  std::optional<RowResult> wait() const;

 private:
  RowResult run();
  void watch(HSTREAM stream, RowResult& result);

  const FaultRow row_;
  Clock::time_point start_;
  std::promise<RowResult> promise_;
  std::shared_future<RowResult> result_ = promise_.get_future().share();
  SyncLog syncs_;
};

// Past its bound, a row still has this long to finish (watching it play, counting
// requests) before it counts as hung.
constexpr auto kHungAfter = 15s;

void RowRun::start() {
  start_ = Clock::now();
  std::thread([self = shared_from_this()] { self->promise_.set_value(self->run()); }).detach();
}

std::optional<RowResult> RowRun::wait() const {
  if (result_.wait_until(start_ + row_.bound + row_.steadyFor + kHungAfter) != std::future_status::ready)
    return std::nullopt;
  return result_.get();
}

RowResult RowRun::run() {
  BASS_SetDevice(0);
  RowResult result;
  const std::string address = row_.address();
  const DWORD bufferMs = BASS_GetConfig(BASS_CONFIG_BUFFER);
  if (row_.bufferMs > 0) BASS_SetConfig(BASS_CONFIG_BUFFER, static_cast<DWORD>(row_.bufferMs));
  const HSTREAM stream =
      BASS_StreamCreateURL(address.c_str(), 0, BASS_STREAM_STATUS | BASS_STREAM_BLOCK, nullptr, nullptr);
  result.openError = stream ? BASS_OK : BASS_ErrorGetCode();
  if (row_.bufferMs > 0) BASS_SetConfig(BASS_CONFIG_BUFFER, bufferMs);
  result.openTook = Clock::now() - start_;
  if (stream) {
    watch(stream, result);
    BASS_StreamFree(stream);
  }
  if (!row_.requests.empty()) std::this_thread::sleep_for(kLateRequests);
  for (const RequestLimit& limit : row_.requests)
    result.requests[limit.path] = FaultStations::Plain().Requests(limit.path);
  return result;
}

void RowRun::watch(HSTREAM stream, RowResult& result) {
  syncs_.SetAll(stream);
  BASS_ChannelPlay(stream, FALSE);
  const auto left = [&] {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(start_ + row_.bound - Clock::now()), 0ms);
  };
  if (WaitPlaying(stream, left())) result.playingAfter = Clock::now() - start_;
  if (row_.expect == Expect::Ends && syncs_.WaitFor(BASS_SYNC_END, left()))
    result.endedAfter = syncs_.Records().back().when - start_;
  if (row_.expect == Expect::Plays && result.playingAfter) {
    std::this_thread::sleep_for(std::max<Clock::duration>(kKeepsPlaying, row_.steadyFor));
    result.stillPlaying = BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING;
  }
  if (const char* meta = BASS_ChannelGetTags(stream, BASS_TAG_META)) result.meta = meta;
  result.syncs = syncs_.Records();
}

// Starts every row at once, then those that must play alone one after another, and
// keeps the runs for the tests to look at.
class TableRun : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static const RowRun& of(const std::string& name);

 private:
  // Filled by SetUp on the main thread before the first test; read by the tests on
  // the main thread.
  static std::map<std::string, std::shared_ptr<RowRun>> runs_;
};

std::map<std::string, std::shared_ptr<RowRun>> TableRun::runs_;

void TableRun::SetUp() {
  ASSERT_TRUE(formats_test::LoadPlugins());
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  AddOggFiles();
  std::vector<FaultRow> alone;
  for (FaultRow& row : Rows()) {
    if (row.steadyFor > 0s) {
      alone.push_back(std::move(row));
      continue;
    }
    const std::string name = row.name;
    runs_[name] = std::make_shared<RowRun>(std::move(row));
    runs_[name]->start();
  }
  for (const auto& [name, run] : runs_) run->wait();
  for (FaultRow& row : alone) {
    const std::string name = row.name;
    runs_[name] = std::make_shared<RowRun>(std::move(row));
    runs_[name]->start();
    runs_[name]->wait();
  }
}

void TableRun::TearDown() {
  BASS_SetDevice(0);
  BASS_Free();
}

const RowRun& TableRun::of(const std::string& name) {
  return *runs_.at(name);
}

class FaultTable : public ::testing::TestWithParam<FaultRow> {};

int Count(const RowResult& result, DWORD type) {
  int count = 0;
  for (const SyncRecord& r : result.syncs) count += r.type == type;
  return count;
}

void CheckOpenFails(const FaultRow& row, const RowResult& result) {
  EXPECT_EQ(result.openError, row.code);
  EXPECT_LT(result.openTook, row.bound);
}

void CheckPlays(const FaultRow& row, const RowResult& result) {
  ASSERT_EQ(result.openError, BASS_OK);
  ASSERT_TRUE(result.playingAfter) << "not playing within " << row.bound.count() << " s";
  EXPECT_TRUE(result.stillPlaying);
  EXPECT_EQ(Count(result, BASS_SYNC_END), 0);
  if (row.steadyFor > 0s) {
    EXPECT_EQ(Count(result, BASS_SYNC_STALL), 0) << "ran dry after it started";
  }
}

void CheckEnds(const FaultRow& row, const RowResult& result) {
  ASSERT_EQ(result.openError, BASS_OK);
  EXPECT_TRUE(result.playingAfter);
  ASSERT_TRUE(result.endedAfter) << "no END within " << row.bound.count() << " s";
  EXPECT_EQ(Count(result, BASS_SYNC_END), 1);
}

TEST_P(FaultTable, EndsAsExpectedInTime) {
  const FaultRow& row = GetParam();
  const std::optional<RowResult> run = TableRun::of(row.name).wait();
  ASSERT_TRUE(run) << "still running " << (row.bound + kHungAfter).count() << " s after it started";
  const RowResult& result = *run;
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
  EXPECT_GE(Count(result, BASS_SYNC_OGG_CHANGE), row.minOggChanges);
}

INSTANTIATE_TEST_SUITE_P(Stations, FaultTable, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new FaultStations);
  ::testing::AddGlobalTestEnvironment(new OggStations);
  ::testing::AddGlobalTestEnvironment(new HarborStation);
  ::testing::AddGlobalTestEnvironment(new TableRun);
  return RUN_ALL_TESTS();
}
