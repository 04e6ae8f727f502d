#pragma once
// A child process for tests: started with an argument vector (no shell), its output
// captured in a log file, killed and reaped when the object goes away.

#include <sys/types.h>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class Subprocess {
 public:
  // Starts argv[0] (looked up in PATH) with stdin from /dev/null and stdout and
  // stderr appended to logPath. Throws std::runtime_error when it cannot start.
  Subprocess(std::vector<std::string> argv, std::string logPath);
  ~Subprocess();
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  pid_t Pid() const { return pid_; }
  const std::string& LogPath() const { return logPath_; }

  // True while the child has not exited (a paused child is running).
  bool Running();
  // SIGSTOP / SIGCONT to the child's process group.
  void Pause();
  void Resume();
  // SIGTERM, then SIGKILL when it has not exited after graceMs; reaps it.
  // Returns the exit status as waitpid reports it (or the one already collected).
  int Stop(int graceMs = 3000);
  // Waits up to timeoutMs for the child to exit by itself; true when it has.
  bool WaitExit(int timeoutMs);
  // The raw waitpid status once the child has exited.
  int ExitStatus() const { return status_; }
  // The log's text so far (for failure messages).
  std::string LogText() const;

 private:
  bool Reap(bool block);

  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string logPath_;
};

// Runs a command to completion (at most timeoutMs) and returns true when it exited
// with status 0. Its output goes to logPath.
bool RunToCompletion(const std::vector<std::string>& argv, const std::string& logPath, int timeoutMs = 60000);

// The text of a log file ("" when it cannot be read).
std::string ReadLogFile(const std::string& path);

// Runs a command to its end (killed after timeoutMs) and returns its exit code, -1
// when it did not exit by itself, with everything it wrote to stdout and stderr.
std::pair<int, std::string> RunForOutput(const std::vector<std::string>& argv, int timeoutMs = 60000);

}  // namespace test_support
