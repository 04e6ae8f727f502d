// Pause and the time shift end to end: an icecast2 station (with its burst on
// connect) fed by ffmpeg with a chirp, whose pitch rises steadily, so that the pitch
// of what is heard tells which moment of the station it is. The sound is checked on
// each side of a 20 s pause (nothing missing, nothing heard twice) and after a move
// 10 s back, with the titles following what is heard; a second stream that keeps less
// than the pause is clipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/icecast_server.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/tone_source.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace std::chrono_literals;

namespace {

// The chirp's pitch: kStartHz at the source's first sample, rising kRiseHzPerSecond.
constexpr double kStartHz = 300;
constexpr double kRiseHzPerSecond = 60;
constexpr int kRate = 44100;

// ffmpeg sending the chirp to a mount in real time as 128 kbit/s MP3.
std::unique_ptr<test_support::Subprocess> StartChirp(const test_support::IcecastServer& server,
                                                     const std::string& mount) {
  const std::string phase =
      "2*PI*(" + std::to_string(kStartHz) + "*t+" + std::to_string(kRiseHzPerSecond / 2) + "*t*t)";
  std::vector<std::string> argv = {"ffmpeg",       "-nostdin",
                                   "-hide_banner", "-loglevel",
                                   "warning",      "-re",
                                   "-f",           "lavfi",
                                   "-i",           "aevalsrc=0.5*sin(" + phase + ")|0.5*sin(" + phase + "):s=44100",
                                   "-c:a",         "libmp3lame",
                                   "-b:a",         "128k",
                                   "-f",           "mp3"};
  for (std::string& a : test_support::IcecastPutArgs(server, mount, "audio/mpeg", "Chirp", 128)) argv.push_back(a);
  auto process = std::make_unique<test_support::Subprocess>(argv, (server.WorkDir() / "chirp.log").string());
  if (!server.WaitForMount(mount, 10s))
    throw std::runtime_error("the chirp mount did not come live: " + process->LogText());
  return process;
}

// The moment of the chirp heard in the sound-only stretches of output [begin, end):
// for each window of sound, the source's time its pitch tells minus the sound heard
// before it; the median. The same value before and after a pause means nothing was
// lost or heard twice across it.
struct Stretch {
  size_t begin, end;
};

std::vector<bool> SoundBlocks(const std::vector<float>& mono, size_t block) {
  std::vector<bool> sound(mono.size() / block);
  for (size_t b = 0; b < sound.size(); ++b)
    sound[b] = test_support::Rms(test_support::Window(mono, b * block, block)) > 0.05;
  return sound;
}

double ChirpOffset(const std::vector<float>& mono, const std::vector<bool>& sound, size_t block, Stretch s) {
  constexpr size_t kWindow = 8192, kStep = 2048;
  // Sound frames before each block.
  std::vector<size_t> heard(sound.size() + 1, 0);
  for (size_t b = 0; b < sound.size(); ++b) heard[b + 1] = heard[b] + (sound[b] ? block : 0);
  std::vector<double> offsets;
  // Away from the stretch's edges, where the output may still hold the other side.
  for (size_t at = s.begin + kRate / 5; at + kWindow + kRate / 5 <= s.end; at += kStep) {
    const size_t first = at / block, last = (at + kWindow) / block;
    bool allSound = true;
    for (size_t b = first; b <= last && b < sound.size(); ++b) allSound = allSound && sound[b];
    if (!allSound) continue;
    const double hz = test_support::DominantFrequency(test_support::Window(mono, at, kWindow), kRate);
    const double sourceS = (hz - kStartHz) / kRiseHzPerSecond;
    const double heardS = static_cast<double>(heard[first] + (at - first * block) + kWindow / 2) / kRate;
    offsets.push_back(sourceS - heardS);
  }
  if (offsets.size() < 5) return NAN;
  std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
  return offsets[offsets.size() / 2];
}

BASS_SHIFTINFO Shift(HSTREAM stream) {
  BASS_SHIFTINFO info{};
  EXPECT_TRUE(BASS_ChannelGetShift(stream, &info));
  return info;
}

std::vector<SyncRecord> MetaAfter(const SyncLog& log, std::chrono::steady_clock::time_point from) {
  std::vector<SyncRecord> out;
  for (const SyncRecord& r : log.Records())
    if (r.type == BASS_SYNC_META && r.when >= from) out.push_back(r);
  return out;
}

void OnClipped(HSYNC, DWORD, DWORD data, void* user) {
  static_cast<std::atomic<DWORD>*>(user)->store(data + 1);
}

TEST(TimeShift, PausesResumesAndGoesBackWithNothingMissing) {
  test_support::IcecastServer server;
  const auto chirp = StartChirp(server, "/chirp.mp3");
  ASSERT_TRUE(server.UpdateTitle("/chirp.mp3", "One"));
  RecordedOutput output;
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));

  // A second stream on the silent device keeps far less than the pause: 256 KiB in
  // memory (16 s of this station) and no cache file (its folder cannot be made).
  BASS_SetDevice(0);
  BASS_SetConfig(BASS_CONFIG_SHIFT_MEMORY, 256);
  BASS_SetConfigPtr(BASS_CONFIG_SHIFT_FOLDER, "/proc/quillon-no-such-folder");
  const HSTREAM small = BASS_StreamCreateURL(server.Url("/chirp.mp3").c_str(), 0, 0, nullptr, nullptr);
  BASS_SetConfig(BASS_CONFIG_SHIFT_MEMORY, 16384);
  BASS_SetConfigPtr(BASS_CONFIG_SHIFT_FOLDER, nullptr);
  ASSERT_NE(small, 0u) << BASS_ErrorGetCode();
  std::atomic<DWORD> clipped{0};
  ASSERT_NE(BASS_ChannelSetSync(small, BASS_SYNC_SHIFT_CLIPPED, 0, &OnClipped, &clipped), 0u);
  ASSERT_TRUE(BASS_ChannelPlay(small, FALSE));

  BASS_SetDevice(1);
  const HSTREAM stream = BASS_StreamCreateURL(server.Url("/chirp.mp3").c_str(), 0, 0, nullptr, nullptr);
  ASSERT_NE(stream, 0u) << BASS_ErrorGetCode();
  SyncLog log;
  log.SetAll(stream);
  EXPECT_FALSE(BASS_ChannelPause(stream));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOPLAY);
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(WaitPlaying(stream));
  ASSERT_TRUE(WaitPlaying(small));
  std::this_thread::sleep_for(2s);
  // Received at once, heard only after the station's head start has been played:
  // after the pause.
  ASSERT_TRUE(server.UpdateTitle("/chirp.mp3", "Two"));
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(Shift(stream).behind_ms, 0u) << "a stream playing as it opened is live";

  const size_t pausedAt = output.FramesWritten();
  ASSERT_TRUE(BASS_ChannelPause(stream));
  ASSERT_TRUE(BASS_ChannelPause(small));
  EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PAUSED));
  std::this_thread::sleep_for(20s);
  const BASS_SHIFTINFO paused = Shift(stream);
  EXPECT_NEAR(static_cast<double>(paused.behind_ms), 20000, 700);
  EXPECT_GE(paused.kept_ms, 19000u);
  const size_t resumedAt = output.FramesWritten();
  const auto resumed = std::chrono::steady_clock::now();
  ASSERT_TRUE(BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(BASS_ChannelPlay(small, FALSE));
  EXPECT_TRUE(test_support::WaitUntil([&] { return clipped.load() != 0; }, 5s)) << "no SHIFT_CLIPPED";
  EXPECT_GT(clipped.load(), 1000u);  // the sync's data + 1: ms lost, seconds of them
  EXPECT_LE(Shift(small).kept_ms, 17000u);
  EXPECT_TRUE(WaitPlaying(small));
  // What is heard after the move lies 10 s back from 13 s of the station heard: before "Two".
  std::this_thread::sleep_for(10s);

  // "Two" is heard after the resume, when its place in the audio plays.
  const std::vector<SyncRecord> heardTwo = MetaAfter(log, resumed);
  ASSERT_EQ(heardTwo.size(), 1u);
  EXPECT_NE(heardTwo[0].meta.find("Two"), std::string::npos);

  const size_t movedAt = output.FramesWritten();
  const auto moved = std::chrono::steady_clock::now();
  const BASS_SHIFTINFO beforeMove = Shift(stream);
  ASSERT_TRUE(BASS_ChannelSetShift(stream, beforeMove.behind_ms + 10000));
  // "Two" lies at most the station's burst (4 s) plus 2 s into the audio: heard again
  // within 4 s of the move back to 3 s in.
  std::this_thread::sleep_for(4500ms);
  EXPECT_NEAR(static_cast<double>(Shift(stream).behind_ms), beforeMove.behind_ms + 10000.0, 500);
  // The title in force 10 s back is "One" again, until "Two" is heard a second time.
  const std::vector<SyncRecord> afterMove = MetaAfter(log, moved);
  ASSERT_EQ(afterMove.size(), 2u);
  EXPECT_NE(afterMove[0].meta.find("One"), std::string::npos) << afterMove[0].meta;
  EXPECT_NE(afterMove[1].meta.find("Two"), std::string::npos) << afterMove[1].meta;
  EXPECT_LT(afterMove[0].when - moved, 1s);
  const size_t endedAt = output.FramesWritten();
  BASS_StreamFree(stream);
  BASS_StreamFree(small);
  BASS_SetDevice(0);
  BASS_Free();

  const std::vector<float> mono = test_support::ReadDiskAudioFile(output.Path()).Mono();
  constexpr size_t kBlock = 441;
  const std::vector<bool> sound = SoundBlocks(mono, kBlock);
  const double before = ChirpOffset(mono, sound, kBlock, {0, pausedAt});
  const double after = ChirpOffset(mono, sound, kBlock, {resumedAt, movedAt});
  const double back = ChirpOffset(mono, sound, kBlock, {movedAt, std::min(endedAt, mono.size())});
  EXPECT_NEAR(after - before, 0.0, 0.015) << "sound missing (> 0) or heard twice (< 0) across the pause";
  EXPECT_NEAR(back - after, -10.0, 0.3) << "the move back";
  // The paused stretch is silent.
  EXPECT_LT(test_support::Rms(test_support::Window(mono, pausedAt + kRate / 10, resumedAt - pausedAt - kRate / 5)),
            0.001);
}

}  // namespace
