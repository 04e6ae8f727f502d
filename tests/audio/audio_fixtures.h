#pragma once
// Shared pieces of the audio library's tests: the fault station server, a recorded
// output device, and a log of sync callbacks.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/include/quillaudio.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace audio_test {

using namespace std::chrono_literals;

// Writes a stereo 44100 Hz MP3 of a sine tone (raw frames, no tags).
void WriteToneMp3(const std::string& path, double frequencyHz, double seconds);

// tests/support/fault_station.py: a station server that misbehaves on purpose (see the
// script for its paths).
class FaultStation {
 public:
  // tls: speak HTTPS with a self-signed certificate.
  explicit FaultStation(bool tls = false);
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  // Puts a file where /files/NAME, /paced/NAME and /noise/NAME serve it.
  void AddFile(const std::string& name, const std::string& bytes) const;
  // How many requests the path has had (see /requests/ in the script).
  int Requests(const std::string& path) const;

 private:
  test_support::TempDir dir_;
  bool tls_;
  int port_ = 0;
  std::unique_ptr<test_support::Subprocess> process_;
};

// A plain and a TLS fault station for a whole test program, started before its first
// test: add it with ::testing::AddGlobalTestEnvironment.
class FaultStations : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  // Only while the environment is set up.
  static const FaultStation& Plain();
  static const FaultStation& Tls();

 private:
  std::unique_ptr<FaultStation> plain_, tls_;
};

// Device 1 through SDL's disk driver into a file of its own, for one test.
class RecordedOutput {
 public:
  RecordedOutput();
  ~RecordedOutput();
  const std::string& Path() const { return path_; }
  // Frames written to the file so far.
  size_t FramesWritten() const;

 private:
  test_support::TempDir dir_;
  std::string path_;
};

struct SyncRecord {
  DWORD type;
  DWORD channel;
  DWORD data;
  std::string meta;  // BASS_TAG_META read inside the callback (META syncs)
  std::chrono::steady_clock::time_point when;
};

// Collects syncs; pass its Proc and the log as user value.
class SyncLog {
 public:
  static void Proc(HSYNC handle, DWORD channel, DWORD data, void* user);
  void SetAll(HSTREAM stream);
  // Waits until a sync of that type (and data, when given) has arrived.
  bool WaitFor(DWORD type, std::chrono::milliseconds limit, int data = -1);
  // Waits until a META sync has arrived whose tag contains text; returns that sync.
  std::optional<SyncRecord> WaitForMeta(const std::string& text, std::chrono::milliseconds limit);
  std::vector<SyncRecord> Records() const;

 private:
  // Written by the library's dispatcher thread, read by the test; guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SyncRecord> records_;
  std::vector<std::pair<HSYNC, DWORD>> types_;
};

// Waits until the channel plays (BASS_ACTIVE_PLAYING).
bool WaitPlaying(HSTREAM stream, std::chrono::milliseconds limit = 10s);

// The 16-bit stereo frames as mono floats (full scale 1.0).
std::vector<float> MonoOf(const std::vector<int16_t>& frames);

}  // namespace audio_test
