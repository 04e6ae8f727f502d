#pragma once
// What the checks of recorded stations share: playing a station as the player does,
// the recording's syncs, its state.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "tests/audio/audio_fixtures.h"
#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/wait_until.h"

namespace record_test {

// The recording's syncs as the player gets them: counted by the library's dispatcher
// thread, read by the test. Atomics, no lock.
struct RecordSyncs {
  std::atomic<int> files{0};
  std::atomic<int> ends{0};
  static void File(HSYNC, DWORD, DWORD, void* user) { ++static_cast<RecordSyncs*>(user)->files; }
  static void End(HSYNC, DWORD, DWORD, void* user) { ++static_cast<RecordSyncs*>(user)->ends; }
  void Set(HSTREAM stream) {
    BASS_ChannelSetSync(stream, BASS_SYNC_RECORD_FILE, 0, &RecordSyncs::File, this);
    BASS_ChannelSetSync(stream, BASS_SYNC_RECORD_END, 0, &RecordSyncs::End, this);
  }
  bool WaitEnd() {
    return test_support::WaitUntil([&] { return ends.load() > 0; }, std::chrono::seconds(20));
  }
};

// Opens and plays url; 0 (with the test failed) when it does not play.
inline HSTREAM Play(const std::string& url) {
  const HSTREAM stream = formats_test::OpenLikePlayer(url);
  EXPECT_NE(stream, 0u) << "error " << BASS_ErrorGetCode();
  if (!stream) return 0;
  EXPECT_TRUE(BASS_ChannelPlay(stream, FALSE));
  EXPECT_TRUE(audio_test::WaitPlaying(stream));
  return stream;
}

// The recording's state now (the test fails when the handle is unknown).
inline BASS_RECORDINFO InfoOf(HRECORD record) {
  BASS_RECORDINFO info{};
  EXPECT_TRUE(BASS_RecordGetInfo(record, &info));
  return info;
}

}  // namespace record_test
