#pragma once
// The threads of this process as Linux lists them under /proc/self/task, for checks
// that nothing started during a test is left running, and its resident memory.

#include <chrono>
#include <map>
#include <string>

namespace playback_stress {

int ThreadCount();

// Thread names (their "comm") with how many threads carry each.
std::map<std::string, int> ThreadNames();

// The names that more threads carry now than in before, with the surplus: "name x2, ...".
std::string ExtraThreads(const std::map<std::string, int>& before, const std::map<std::string, int>& now);

// Waits until the thread count has stayed the same for quiet, at most limit; returns it.
int SettledThreadCount(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

// Resident memory of this process in KiB (/proc/self/statm), 0 when unreadable.
long ResidentKib();

}  // namespace playback_stress
