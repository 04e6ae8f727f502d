/*
 * Counts and names the threads of the running process by listing procfs, and reads its resident
 * memory from there too. Nothing is cached, so two calls can disagree while threads start or end.
 * A caller takes a settled count and a name map as the baseline, then compares later readings with
 * them.
 */
#include "tests/playback_stress/process_threads.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <thread>

namespace playback_stress {

namespace {

const std::filesystem::path kTasks = "/proc/self/task";

}  // namespace

int ThreadCount() {
  int count = 0;
  std::error_code error;
  // The error_code overloads keep a failed listing from throwing: the loop ends and the entries
  // counted so far are returned, 0 if the directory could not be opened.
  for (std::filesystem::directory_iterator it(kTasks, error), end; !error && it != end; it.increment(error)) ++count;
  return count;
}

std::map<std::string, int> ThreadNames() {
  std::map<std::string, int> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(kTasks, error), end; !error && it != end; it.increment(error)) {
    std::string name;
    // A thread that ends meanwhile leaves no name; it is not counted.
    if (std::getline(std::ifstream(it->path() / "comm"), name)) ++names[name];
  }
  return names;
}

std::string ExtraThreads(const std::map<std::string, int>& before, const std::map<std::string, int>& now) {
  std::string text;
  for (const auto& [name, count] : now) {
    const auto old = before.find(name);
    // A name with 3 threads now and 1 before yields "x2"; one whose count fell is skipped.
    const int surplus = count - (old == before.end() ? 0 : old->second);
    if (surplus <= 0) continue;
    if (!text.empty()) text += ", ";
    text += name + " x" + std::to_string(surplus);
  }
  return text.empty() ? "none by name" : text;
}

int SettledThreadCount(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  int count = ThreadCount();
  Clock::time_point since = Clock::now();
  while (Clock::now() < deadline && Clock::now() - since < quiet) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int now = ThreadCount();
    if (now != count) {
      count = now;
      // A change restarts the quiet period. With quiet at 500 ms, a thread ending after 400 ms
      // puts the return off to about 900 ms, unless the limit comes first.
      since = Clock::now();
    }
  }
  return count;
}

long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // statm counts in pages: 300 resident pages of 4096 bytes make 1200 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace playback_stress
