#pragma once
// What the reconnection tests share: a live station whose sound tells the time
// (tests/support/live_station.py playing a timeline, a tone one step higher every
// second, so that a second heard again shows as a step back), a blackhole on the
// loopback interface, and the reading of what was played.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/net_namespace.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace reconnect_test {

using namespace audio_test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kTimelineSeconds = 120;
constexpr double kFirstStepHz = 400;
constexpr double kStepHz = 20;
// 64 KB at 128 kbit/s: four seconds, as icecast keeps by default.
constexpr int kBurstBytes = 64000;

// The timeline: a tone of kFirstStepHz + kStepHz * floor(t) at second t, as MP3 (or
// Ogg Vorbis, with ogg).
inline void WriteTimeline(const std::string& path, bool ogg = false) {
  char expression[128];
  std::snprintf(expression, sizeof expression, "aevalsrc=0.5*sin(2*PI*(%g+%g*floor(t))*t):s=44100:d=%g", kFirstStepHz,
                kStepHz, ogg ? 60.0 : kTimelineSeconds);
  if (ogg) {
    if (!test_support::RunToCompletion({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                        expression, "-ac", "2", "-c:a", "libvorbis", "-q:a", "4", path},
                                       path + ".log"))
      throw std::runtime_error("ffmpeg could not write the Ogg timeline");
    return;
  }
  const std::vector<std::string> argv = {
      "ffmpeg", "-nostdin",   "-y",   "-loglevel", "error",       "-f", "lavfi",          "-i", expression, "-ac", "2",
      "-c:a",   "libmp3lame", "-b:a", "128k",      "-write_xing", "0",  "-id3v2_version", "0",  path};
  if (!test_support::RunToCompletion(argv, path + ".log"))
    throw std::runtime_error("ffmpeg could not write the timeline");
}

class LiveStation {
 public:
  // Served on 127.0.0.1, or inside a network namespace on its address there.
  explicit LiveStation(const test_support::NetNamespace* inside = nullptr) : dir_("quillon-live-") {
    const std::string mp3 = dir_.File("timeline.mp3"), ogg = dir_.File("timeline.ogg");
    WriteTimeline(mp3);
    WriteTimeline(ogg, true);
    const std::string portFile = dir_.File("port");
    std::vector<std::string> argv = {"python3",
                                     std::string(QUILLON_SOURCE_DIR) + "/tests/support/live_station.py",
                                     portFile,
                                     mp3,
                                     std::to_string(kTimelineSeconds),
                                     dir_.File("accepted"),
                                     ogg};
    if (inside) {
      host_ = inside->InsideAddress();
      argv.insert(argv.begin(), {"env", "LIVE_STATION_HOST=" + host_});
      argv = inside->Inside(argv);
    }
    process_ = std::make_unique<test_support::Subprocess>(argv, dir_.File("server.log"));
    if (!test_support::WaitUntil([&] { return std::filesystem::exists(portFile); }, 10s))
      throw std::runtime_error("live_station.py did not start: " + process_->LogText());
    std::ifstream(portFile) >> port_;
  }
  int port() const { return port_; }
  std::string url(const std::string& query, const std::string& path = "/live.mp3") const {
    return "http://" + host_ + ":" + std::to_string(port_) + path + "?" + query;
  }
  // When each listener was accepted, on the steady clock.
  std::vector<Clock::time_point> accepted() const {
    std::vector<Clock::time_point> times;
    std::ifstream log(dir_.File("accepted"));
    for (double seconds = 0; log >> seconds;)
      times.emplace_back(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    return times;
  }

 private:
  test_support::TempDir dir_;
  std::string host_ = "127.0.0.1";
  int port_ = 0;
  std::unique_ptr<test_support::Subprocess> process_;
};

// Every packet to and from a port on the loopback interface dropped, as a network
// that went away drops them, for as long as it lives.
class Blackhole {
 public:
  explicit Blackhole(int port) : table_("quillon_blackhole_" + std::to_string(port)) {
    const std::string p = std::to_string(port);
    ok_ = nft({"add", "table", "inet", table_}) &&
          nft({"add", "chain", "inet", table_, "output", "{ type filter hook output priority 0; }"}) &&
          nft({"add", "rule", "inet", table_, "output", "oif", "lo", "tcp", "dport", p, "drop"}) &&
          nft({"add", "rule", "inet", table_, "output", "oif", "lo", "tcp", "sport", p, "drop"});
  }
  ~Blackhole() { lift(); }
  bool ok() const { return ok_; }
  void lift() {
    if (ok_) nft({"delete", "table", "inet", table_});
    ok_ = false;
  }

 private:
  static bool nft(std::vector<std::string> args) {
    args.insert(args.begin(), "nft");
    return test_support::RunForOutput(args, 10000).first == 0;
  }
  std::string table_;
  bool ok_ = false;
};

// Which second of the timeline each fifth of a second of the output plays; -1 where it
// is silent.
inline std::vector<int> SecondsHeard(const std::string& output) {
  const std::vector<float> mono = test_support::ReadDiskAudioFile(output).Mono();
  constexpr size_t kWindow = 44100 / 5;
  std::vector<int> seconds;
  for (size_t at = 0; at + kWindow <= mono.size(); at += kWindow) {
    const std::span<const float> window = test_support::Window(mono, at, kWindow);
    if (test_support::Rms(window) < 0.1) {
      seconds.push_back(-1);
      continue;
    }
    const double hz = test_support::DominantFrequency(window);
    seconds.push_back(static_cast<int>(std::lround((hz - kFirstStepHz) / kStepHz)));
  }
  return seconds;
}

// Fifths of a second that play a second older than one heard before them.
inline int WindowsHeardAgain(const std::vector<int>& seconds) {
  int again = 0, latest = -1;
  for (int s : seconds) {
    if (s < 0) continue;
    if (s < latest) ++again;
    latest = std::max(latest, s);
  }
  return again;
}

inline std::vector<SyncRecord> OfType(const SyncLog& syncs, DWORD type) {
  std::vector<SyncRecord> records;
  for (const SyncRecord& r : syncs.Records())
    if (r.type == type) records.push_back(r);
  return records;
}

}  // namespace reconnect_test
