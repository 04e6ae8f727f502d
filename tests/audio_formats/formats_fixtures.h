#pragma once
// Shared pieces of the format tests: plug-in loading, a sync log that reads the
// title tags inside the callback, and measuring what was heard where.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/icecast_server.h"

namespace formats_test {

using namespace std::chrono_literals;

inline constexpr DWORD kPlayerFlags = BASS_UNICODE | BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE;

// Loads the player's four plug-ins the way it does (UTF-16 names); false if one fails.
bool LoadPlugins();

// One icecast2 server for a whole test program, started before its first test with the
// player's plug-ins loaded, and stopped after its last.
class IcecastEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  // The running server; only between SetUp and TearDown.
  static test_support::IcecastServer& Server();

 private:
  std::unique_ptr<test_support::IcecastServer> server_;
};

// Runs the program's tests with an IcecastEnvironment around them.
int RunWithIcecast(int argc, char** argv);

// Opens url as the player does (UTF-16 address, its flags).
HSTREAM OpenLikePlayer(const std::string& url);

// One sync as seen inside the callback.
struct TagSync {
  DWORD type = 0;
  DWORD data = 0;
  std::string tag;         // OGG (all lines, zeros kept) or HLS_EXTINF, read in the callback
  size_t framesHeard = 0;  // frames in the recording when the callback ran
};

class TagSyncLog {
 public:
  explicit TagSyncLog(const audio_test::RecordedOutput& output) : output_(output) {}
  void Set(HSTREAM stream, DWORD type);
  bool WaitCount(DWORD type, size_t count, std::chrono::milliseconds limit);
  std::vector<TagSync> Of(DWORD type) const;

 private:
  static void Proc(HSYNC handle, DWORD channel, DWORD data, void* user);
  const audio_test::RecordedOutput& output_;
  // Written by the library's dispatcher thread, read by the test; guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<HSYNC, DWORD>> types_;
  std::vector<TagSync> records_;
};

// The zero-terminated lines of a tag block (up to the empty line).
std::vector<std::string> TagLines(const std::string& block);

// Recorded mono sound (full scale 1.0) of the output so far.
std::vector<float> Recorded(const audio_test::RecordedOutput& output);

// The tone in the recording from `at` (frames) + fromSeconds, for seconds.
double ToneAt(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds);
double LevelDbAt(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds);

// Waits until the recording holds `seconds` more sound than now.
bool PlayFor(const audio_test::RecordedOutput& output, double seconds);

}  // namespace formats_test
