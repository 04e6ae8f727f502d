// No sync or download procedure starts for a stream once BASS_StreamFree has returned
// for it on another thread. Short stations end over and over while a second thread
// frees them at every moment around their end; every procedure checks on entry a flag
// that the freeing thread sets as soon as BASS_StreamFree has returned. A procedure
// that had started runs on: it may block until its stream is freed (freeing never
// waits for it), or free its own channel.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/api/diagnostics.h"
#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// What the first END procedure of a stream does.
enum class FirstEnd { Returns, BlocksUntilFreed, FreesItself };

struct Watch {
  FirstEnd firstEnd = FirstEnd::Returns;
  // Written by the test's threads and the library's, read on entry of each procedure.
  std::atomic<bool> freed{false};    // a BASS_StreamFree on the stream has returned TRUE
  std::atomic<bool> entered{false};  // a procedure of the stream has started
};

// Counted by the procedures on the library's threads.
std::atomic<int> g_late_syncs{0};
std::atomic<int> g_late_downloads{0};
std::atomic<int> g_free_waited{0};
std::atomic<int> g_end_calls{0};

void Entering(Watch* watch) {
  if (watch->freed) ++g_late_syncs;
  watch->entered = true;
  ++g_end_calls;
}

// Sync procedures of one event run one after the other: a short pause leaves room
// for a free between them.
void OtherEndProc(HSYNC, DWORD, DWORD, void* user) {
  Entering(static_cast<Watch*>(user));
  std::this_thread::sleep_for(1ms);
}

void FirstEndProc(HSYNC, DWORD channel, DWORD, void* user) {
  auto* watch = static_cast<Watch*>(user);
  Entering(watch);
  switch (watch->firstEnd) {
    case FirstEnd::Returns:
      std::this_thread::sleep_for(1ms);
      break;
    case FirstEnd::BlocksUntilFreed:
      // As the player's do while its window shows a message; the test frees the stream meanwhile.
      if (!test_support::WaitUntil([&] { return watch->freed.load(); }, 10s, 1ms)) ++g_free_waited;
      break;
    case FirstEnd::FreesItself:
      if (BASS_StreamFree(channel)) watch->freed = true;
      break;
  }
}

void DownloadProc(const void* buffer, DWORD, void* user) {
  if (!buffer && static_cast<Watch*>(user)->freed) ++g_late_downloads;
}

// Frees streams on its own thread: at a chosen moment, or as soon as one of the
// stream's procedures has started.
class Freer {
 public:
  Freer() : thread_([this] { Run(); }) {}
  ~Freer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    thread_.join();
  }
  void FreeAt(HSTREAM stream, Watch* watch, Clock::time_point when) { Add({stream, watch, when, false}); }
  void FreeWhenEntered(HSTREAM stream, Watch* watch) { Add({stream, watch, Clock::now() + 10s, true}); }
  size_t Pending() {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }

 private:
  struct Plan {
    HSTREAM stream;
    Watch* watch;
    Clock::time_point when;  // at the latest, for a free when entered
    bool whenEntered;
  };
  void Add(Plan plan) {
    std::lock_guard lock(mutex_);
    pending_.push_back(plan);
  }
  void Run() {
    while (true) {
      std::vector<Plan> due;
      {
        std::lock_guard lock(mutex_);
        if (stop_ && pending_.empty()) return;
        const Clock::time_point now = Clock::now();
        for (auto it = pending_.begin(); it != pending_.end();) {
          if (now >= it->when || (it->whenEntered && it->watch->entered)) {
            due.push_back(*it);
            it = pending_.erase(it);
          } else {
            ++it;
          }
        }
      }
      for (const Plan& plan : due)
        if (BASS_StreamFree(plan.stream)) plan.watch->freed = true;
      std::this_thread::sleep_for(200us);
    }
  }

  // Shared by the test's main thread and the freeing thread, guarded by mutex_.
  std::mutex mutex_;
  std::vector<Plan> pending_;
  bool stop_ = false;
  std::thread thread_;
};

int Streams() {
  const char* text = std::getenv("QUILLON_STRESS_ITERATIONS");
  return text ? std::atoi(text) : 240;
}

}  // namespace

TEST(SyncAfterFree, NoProcedureStartsOnceFreeHasReturned) {
  test_support::TempDir folder("quillon-sync-free-");
  std::filesystem::create_directory(folder.Path() / "site");
  WriteToneMp3((folder.Path() / "site" / "short.mp3").string(), 440, 0.4);
  test_support::HttpFolderServer server(folder.Path() / "site");
  const std::string url = server.Url("/short.mp3");
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));

  std::deque<Watch> watches;  // outlive every procedure: checked after the library is idle
  std::mt19937 random(20240611);
  const int streams = Streams();
  {
    Freer freer;
    for (int i = 0; i < streams; ++i) {
      ASSERT_TRUE(test_support::WaitUntil([&] { return freer.Pending() < 8; }, 30s, 1ms));
      Watch& watch = watches.emplace_back();
      watch.firstEnd = static_cast<FirstEnd>(i % 3);
      // Now and then the library frees the stream itself at its end, racing the test.
      const DWORD flags = (i % 3 == 0 && i % 2 == 1) ? BASS_STREAM_AUTOFREE : 0;
      const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, flags, &DownloadProc, &watch);
      ASSERT_NE(stream, 0u) << "stream " << i << " error " << BASS_ErrorGetCode();
      ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &FirstEndProc, &watch), 0u);
      for (int n = 0; n < 2; ++n) ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &OtherEndProc, &watch), 0u);
      ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
      if (watch.firstEnd == FirstEnd::BlocksUntilFreed || random() % 2 == 0)
        freer.FreeWhenEntered(stream, &watch);
      else  // before, during or after its end (0.4 s of sound after the start threshold)
        freer.FreeAt(stream, &watch, Clock::now() + std::chrono::milliseconds(random() % 800));
    }
  }
  EXPECT_TRUE(BASS_Free());
  quillaudio::wait_for_syncs();
  EXPECT_TRUE(test_support::WaitUntil([] { return quillaudio::live_stream_count() == 0; }, 30s))
      << quillaudio::live_stream_count() << " streams left over";
  EXPECT_EQ(g_late_syncs.load(), 0) << "sync procedures started after BASS_StreamFree returned";
  EXPECT_EQ(g_late_downloads.load(), 0) << "download procedures started after BASS_StreamFree returned";
  EXPECT_EQ(g_free_waited.load(), 0) << "BASS_StreamFree waited for a procedure that blocked";
  EXPECT_GE(g_end_calls.load(), streams / 2) << "too few END syncs to tell";
}
