// audio_exit_probe URL MODE
//
// Opens URL on the no-sound device and leaves the program at once, whatever the
// library's threads are still doing:
//   freed   the stream plays, is freed, the device is freed, main returns
//   open    the stream plays and is still open when main returns
//   failed  the stream cannot open (an untrusted certificate), main returns
// At the very end of the exit, after the library's own exit work, it lists the
// threads that were not there before the stream, and exits with 3 if there are any.
// Built with -fsanitize=address, LeakSanitizer checks the exit as well.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/audio/include/quillaudio.h"

namespace {

// Written once by main before the stream opens; read by the last exit handler.
std::set<std::string> g_threads_before;

std::set<std::string> ThreadIds() {
  std::set<std::string> ids;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return ids;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') ids.insert(entry->d_name);
  closedir(dir);
  return ids;
}

void ReportThreadsLeft() {
  int left = 0;
  for (const std::string& id : ThreadIds()) {
    if (g_threads_before.count(id)) continue;
    std::string name;
    std::getline(std::ifstream("/proc/self/task/" + id + "/comm"), name);
    std::fprintf(stderr, "thread %s (%s) still running at exit\n", id.c_str(), name.c_str());
    ++left;
  }
  std::fflush(stderr);
  if (left > 0) _exit(3);
}

bool WaitPlaying(HSTREAM stream) {
  for (int i = 0; i < 500; ++i) {
    if (BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: audio_exit_probe URL freed|open|failed\n");
    return 2;
  }
  // Registered first, so it runs last.
  std::atexit(&ReportThreadsLeft);
  const std::string mode = argv[2];
  if (!BASS_Init(0, 44100, 0, 0, nullptr)) return 4;
  g_threads_before = ThreadIds();
  const HSTREAM stream = BASS_StreamCreateURL(argv[1], 0, 0, nullptr, nullptr);
  if (mode == "failed") {
    std::printf("open: %d\n", stream ? 0 : BASS_ErrorGetCode());
    BASS_Free();
    return 0;
  }
  if (!stream || !BASS_ChannelPlay(stream, FALSE) || !WaitPlaying(stream)) return 5;
  if (mode == "freed") {
    BASS_StreamFree(stream);
    BASS_Free();
  }
  return 0;
}
