// One station through the audio library for a while, playing or paused from its
// first sound on (bench/shift_pause.sh runs both side by side). Prints one line:
//   cpu_s <user+system seconds> rss_kib <resident> hwm_kib <peak resident>
//   disk_kib <cache file on disk> kept_ms <time shift kept> behind_ms <behind live>
//
//   shift_pause_bench URL SECONDS play|pause

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/include/quillaudio.h"

namespace {

long status_kib(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == key) {
      long kib = 0;
      status >> kib;
      return kib;
    }
  return -1;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The blocks of the process's open files that have no name any more: the cache file.
long unnamed_files_kib() {
  long kib = 0;
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
    if (target.find("(deleted)") == std::string::npos) continue;
    struct stat st {};
    if (stat(fd.path().c_str(), &st) == 0) kib += static_cast<long>(st.st_blocks / 2);
  }
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: shift_pause_bench URL SECONDS play|pause\n");
    return 2;
  }
  const std::string mode = argv[3];
  const int seconds = std::atoi(argv[2]);
  if (!BASS_Init(0, 44100, 0, 0, nullptr)) return 1;
  const HSTREAM stream = BASS_StreamCreateURL(argv[1], 0, 0, nullptr, nullptr);
  if (!stream) {
    std::fprintf(stderr, "the station did not open: error %d\n", BASS_ErrorGetCode());
    return 1;
  }
  BASS_ChannelPlay(stream, FALSE);
  while (BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (mode == "pause") BASS_ChannelPause(stream);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  BASS_SHIFTINFO shift{};
  BASS_ChannelGetShift(stream, &shift);
  std::printf("cpu_s %.2f rss_kib %ld hwm_kib %ld disk_kib %ld kept_ms %llu behind_ms %llu\n", cpu_seconds(),
              status_kib("VmRSS:"), status_kib("VmHWM:"), unnamed_files_kib(),
              static_cast<unsigned long long>(shift.kept_ms), static_cast<unsigned long long>(shift.behind_ms));
  BASS_StreamFree(stream);
  BASS_Free();
  return 0;
}
