// A live station that loses its listeners, through the audio library alone
// (bench/outage.sh starts the station and reads what this prints).
//
//   outage_bench outages URL PORT ACCEPT_LOG SECONDS...
//     Blackholes the station's port (nftables, as root) for each SECONDS in turn and
//     prints, for each: "outage S answer_ms A sound_ms B": the station answered A ms
//     after the network came back, the sound was back B ms after that.
//   outage_bench resets URL COUNT OUTPUT
//     Plays URL (a station that resets each connection) on SDL's disk driver into
//     OUTPUT until COUNT reconnections have come and gone, and prints the threads,
//     descriptors and resident memory before and after, and the ms heard twice.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/support/pcm_analysis.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What the stream's syncs said, with when; guarded by mutex.
struct Events {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<Clock::time_point, DWORD>> reconnects, stalls;
};

void OnReconnect(HSYNC, DWORD, DWORD data, void* user) {
  auto* events = static_cast<Events*>(user);
  std::lock_guard lock(events->mutex);
  events->reconnects.emplace_back(Clock::now(), data);
  events->changed.notify_all();
}

void OnStall(HSYNC, DWORD, DWORD data, void* user) {
  auto* events = static_cast<Events*>(user);
  std::lock_guard lock(events->mutex);
  events->stalls.emplace_back(Clock::now(), data);
  events->changed.notify_all();
}

HSTREAM Open(const std::string& url, Events& events) {
  const HSTREAM stream = BASS_StreamCreateURL(url.c_str(), 0, 0, nullptr, nullptr);
  if (stream == 0) {
    std::fprintf(stderr, "outage_bench: %s did not open (error %d)\n", url.c_str(), BASS_ErrorGetCode());
    std::exit(1);
  }
  BASS_ChannelSetSync(stream, BASS_SYNC_RECONNECT, 0, OnReconnect, &events);
  BASS_ChannelSetSync(stream, BASS_SYNC_STALL, 0, OnStall, &events);
  BASS_ChannelPlay(stream, FALSE);
  for (int i = 0; i < 200 && BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING; ++i)
    std::this_thread::sleep_for(50ms);
  return stream;
}

bool Nft(const std::string& args) {
  return std::system(("nft " + args + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<Clock::time_point> Accepted(const std::string& log) {
  std::vector<Clock::time_point> times;
  std::ifstream in(log);
  for (double seconds = 0; in >> seconds;)
    times.emplace_back(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  return times;
}

long long Ms(Clock::duration d) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

int Outages(const std::string& url, const std::string& port, const std::string& log, char** seconds, int count) {
  BASS_Init(0, 44100, 0, 0, nullptr);
  Events events;
  const HSTREAM stream = Open(url, events);
  const std::string table = "quillon_bench_" + port;
  for (int i = 0; i < count; ++i) {
    const int outage = std::atoi(seconds[i]);
    std::this_thread::sleep_for(3s);
    if (!Nft("add table inet " + table) ||
        !Nft("add chain inet " + table + " output '{ type filter hook output priority 0; }'") ||
        !Nft("add rule inet " + table + " output oif lo tcp dport " + port + " drop") ||
        !Nft("add rule inet " + table + " output oif lo tcp sport " + port + " drop")) {
      Nft("delete table inet " + table);
      std::fprintf(stderr, "outage_bench: nft failed (root is needed)\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(outage));
    Nft("delete table inet " + table);
    const Clock::time_point lifted = Clock::now();
    std::unique_lock lock(events.mutex);
    const bool back = events.changed.wait_for(lock, 90s, [&] {
      return !events.reconnects.empty() && events.reconnects.back().second == 1 &&
             BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING;
    });
    std::optional<Clock::time_point> answered;
    for (Clock::time_point t : Accepted(log))
      if (t >= lifted - 1s && !answered) answered = t;
    if (!back || !answered) {
      std::printf("outage %d answer_ms n/a sound_ms n/a\n", outage);
      continue;
    }
    Clock::time_point sound = *answered;
    for (const auto& [when, data] : events.stalls)
      if (data == 1 && when >= *answered) {
        sound = when;
        break;
      }
    std::printf("outage %d answer_ms %lld sound_ms %lld\n", outage, Ms(*answered - lifted), Ms(sound - *answered));
    std::fflush(stdout);
  }
  BASS_StreamFree(stream);
  BASS_Free();
  return 0;
}

size_t Entries(const char* folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Milliseconds of the output that play a second of the timeline older than one heard
// before (the timeline's tone steps 20 Hz up from 400 Hz every second, for 100 s).
long long HeardTwiceMs(const std::string& output) {
  const std::vector<float> mono = test_support::ReadDiskAudioFile(output).Mono();
  constexpr size_t kWindow = 44100 / 5;
  long long again = 0;
  int latest = -1;
  for (size_t at = 0; at + kWindow <= mono.size(); at += kWindow) {
    const std::span<const float> window(mono.data() + at, kWindow);
    if (test_support::Rms(window) < 0.1) continue;
    const int second = static_cast<int>(std::lround((test_support::DominantFrequency(window) - 400) / 20));
    // The timeline starts again from its lowest step every 100 s.
    if (latest - second > 50) latest = second;
    if (second < latest) again += 200;
    latest = std::max(latest, second);
  }
  return again;
}

int Resets(const std::string& url, int count, const std::string& output) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  BASS_Init(1, 44100, 0, 0, nullptr);
  Events events;
  const HSTREAM stream = Open(url, events);
  std::this_thread::sleep_for(3s);
  const size_t threads = Entries("/proc/self/task"), fds = Entries("/proc/self/fd");
  const long rss = ResidentKiB();
  {
    std::unique_lock lock(events.mutex);
    events.changed.wait_for(lock, std::chrono::seconds(10 * count),
                            [&] { return static_cast<int>(events.reconnects.size()) >= 2 * count; });
  }
  std::this_thread::sleep_for(1s);
  std::printf("reconnections %zu threads %zu %zu fds %zu %zu rss_kib %ld %ld\n", events.reconnects.size() / 2, threads,
              Entries("/proc/self/task"), fds, Entries("/proc/self/fd"), rss, ResidentKiB());
  BASS_StreamFree(stream);
  BASS_Free();
  std::printf("heard_twice_ms %lld\n", HeardTwiceMs(output));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "outages" && argc > 5) return Outages(argv[2], argv[3], argv[4], argv + 5, argc - 5);
  if (mode == "resets" && argc == 5) return Resets(argv[2], std::atoi(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: outage_bench outages URL PORT ACCEPT_LOG SECONDS... | resets URL COUNT OUTPUT\n");
  return 2;
}
