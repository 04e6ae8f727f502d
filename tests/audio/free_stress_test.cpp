// Freeing streams from one thread while their sync procedures block on the library's
// dispatcher thread, thousands of times: no deadlock, no crash, nothing left over.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/audio/api/diagnostics.h"
#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace std::chrono_literals;

namespace {

// A sync procedure that blocks until the test lets it go, as the player's do while
// its window shows a message.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  DWORD entered = 0;   // channel of the last procedure that started
  DWORD released = 0;  // channel the test has let go
  bool freeItself = false;
  std::atomic<int> calls{0};
  std::atomic<int> liveAfterFree{0};  // a freed handle that still answered

  static void Proc(HSYNC, DWORD channel, DWORD, void* user) {
    auto* gate = static_cast<Gate*>(user);
    ++gate->calls;
    bool freeItself;
    {
      std::unique_lock lock(gate->mutex);
      gate->entered = channel;
      freeItself = gate->freeItself;
      gate->changed.notify_all();
      if (!freeItself) gate->changed.wait_for(lock, 10s, [&] { return gate->released == channel; });
    }
    if (freeItself) {
      BASS_StreamFree(channel);
    } else if (BASS_ChannelGetTags(channel, BASS_TAG_META) != nullptr ||
               BASS_ChannelIsActive(channel) != BASS_ACTIVE_STOPPED) {
      ++gate->liveAfterFree;  // the test frees every channel before releasing it
    }
  }

  bool WaitEntered(DWORD channel, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return entered == channel; });
  }
  void Release(DWORD channel) {
    std::lock_guard lock(mutex);
    released = channel;
    changed.notify_all();
  }
};

int Iterations() {
  const char* text = std::getenv("QUILLON_STRESS_ITERATIONS");
  return text ? std::atoi(text) : 2000;
}

}  // namespace

TEST(FreeStress, FreeWhileCallbacksBlock) {
  FaultStation station;
  const std::string url = station.Url("/icy?metaint=256&title=Stress");
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  Gate gate;
  DWORD held = 0;  // a freed channel whose procedure is still blocked
  const int iterations = Iterations();
  for (int i = 0; i < iterations; ++i) {
    const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, BASS_STREAM_AUTOFREE, nullptr, nullptr);
    ASSERT_NE(stream, 0u) << "iteration " << i << " error " << BASS_ErrorGetCode();
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_META, 0, &Gate::Proc, &gate), 0u);
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &Gate::Proc, &gate), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
    switch (i % 4) {
      case 0:  // freed at once, perhaps before its event is delivered
        ASSERT_TRUE(BASS_StreamFree(stream));
        if (i % 100 == 0) {  // now and then the whole device goes, with what plays on it
          const HSTREAM other = BASS_StreamCreateURL(url.c_str(), 0, 0, nullptr, nullptr);
          ASSERT_NE(other, 0u);
          BASS_ChannelSetSync(other, BASS_SYNC_META, 0, &Gate::Proc, &gate);
          BASS_ChannelPlay(other, FALSE);
          ASSERT_TRUE(BASS_Free());
          gate.Release(other);  // in case its procedure had started
          EXPECT_EQ(BASS_ChannelIsActive(other), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
          EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
          ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
        }
        break;
      case 1:  // freed while its procedure blocks, then let go
        if (gate.WaitEntered(stream, 10s)) {
          ASSERT_TRUE(BASS_StreamFree(stream));
          EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
          gate.Release(stream);
        } else {
          ADD_FAILURE() << "no sync for iteration " << i;
          BASS_StreamFree(stream);
        }
        break;
      case 2:  // freed while its procedure blocks; stays blocked through the next ones
        if (held) gate.Release(held);
        held = 0;
        if (gate.WaitEntered(stream, 10s)) held = stream;
        ASSERT_TRUE(BASS_StreamFree(stream));
        break;
      case 3: {  // the procedure frees its own channel
        if (held) gate.Release(held);
        held = 0;
        {
          std::lock_guard lock(gate.mutex);
          gate.freeItself = true;
        }
        const bool ran = gate.WaitEntered(stream, 10s);
        ASSERT_TRUE(test_support::WaitUntil([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; }, 10s));
        {
          std::lock_guard lock(gate.mutex);
          gate.freeItself = false;
        }
        if (!ran) BASS_StreamFree(stream);
        break;
      }
    }
  }
  if (held) gate.Release(held);
  EXPECT_TRUE(BASS_Free());
  quillaudio::wait_for_syncs();
  EXPECT_EQ(gate.liveAfterFree.load(), 0);
  EXPECT_GE(gate.calls.load(), iterations / 2);
  EXPECT_EQ(quillaudio::open_stream_count(), 0u);
  EXPECT_TRUE(test_support::WaitUntil([] { return quillaudio::live_stream_count() == 0; }, 20s))
      << quillaudio::live_stream_count() << " streams left over";
}
