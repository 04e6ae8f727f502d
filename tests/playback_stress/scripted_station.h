#pragma once
// A station server on 127.0.0.1 that misbehaves the ways real stations do: one that
// takes the connection and never answers, one that answers and never sends audio,
// one whose sound runs dry after a few seconds (over and over, on every reconnection),
// and one that sends a short file and ends. A single thread serves every connection,
// so the process's thread count does not move with the connections it holds.

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "platform/fileio/unique_fd.h"

namespace playback_stress {

enum class Script { Silent, Mute, Fading, Ending };
inline constexpr std::size_t kScriptCount = 4;

class ScriptedStation {
 public:
  // mp3: a tone as constant-bitrate MP3 of bytesPerSecond, at least 4 s long.
  // Throws std::runtime_error when it cannot listen.
  ScriptedStation(std::string mp3, std::size_t bytesPerSecond);
  ~ScriptedStation();
  ScriptedStation(const ScriptedStation&) = delete;
  ScriptedStation& operator=(const ScriptedStation&) = delete;

  std::string url(Script script) const;
  // Connections that asked for the script so far.
  int requests(Script script) const;

 private:
  void serve();

  // Fixed before the thread starts; read-only afterwards.
  std::string mp3_;
  std::size_t bytesPerSecond_;
  fileio::UniqueFd listener_;
  int port_;
  // Written by the serving thread, read by the test; atomics, no lock.
  std::array<std::atomic<int>, kScriptCount> requests_{};
  // Set by the destructor, polled by the serving thread.
  std::atomic<bool> stop_{false};
  // Declared last: it starts once the members above exist.
  std::thread thread_;
};

}  // namespace playback_stress
