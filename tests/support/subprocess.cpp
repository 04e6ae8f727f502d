/*
 * Starts a command as the leader of its own process group and learns of its end through one
 * function. Running, WaitExit and Stop all go through Reap, which alone calls waitpid and keeps
 * the status, so once the end is seen later calls answer from the stored result. Signals go to the
 * negative pid and so reach helpers in the same group too. RunToCompletion and RunForOutput wrap
 * one object per command and fall back on Stop when the time runs out.
 */
#include "tests/support/subprocess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/fileio/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace test_support {

Subprocess::Subprocess(std::vector<std::string> argv, std::string logPath) : logPath_(std::move(logPath)) {
  if (argv.empty()) throw std::runtime_error("Subprocess: empty argument list");
  // Everything the child touches is prepared before fork: after fork in a threaded
  // process only async-signal-safe calls are allowed.
  std::vector<char*> args;
  // These pointers lead into argv's own strings, so argv must not change before execvp has read
  // them.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  fileio::UniqueFd log(open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (log.Get() < 0) throw std::runtime_error("Subprocess: cannot open log " + logPath_ + ": " + std::strerror(errno));
  fileio::UniqueFd null(open("/dev/null", O_RDONLY | O_CLOEXEC));
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("Subprocess: fork failed: ") + std::strerror(errno));
  if (pid_ == 0) {
    setpgid(0, 0);
    // A crashed test must not leave servers behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid gives that away.
    if (getppid() != parent) _exit(127);
    dup2(null.Get(), 0);
    dup2(log.Get(), 1);
    dup2(log.Get(), 2);
    close_range(3, ~0U, 0);
    execvp(args[0], args.data());
    const char msg[] = "exec failed\n";
    ssize_t ignored = write(2, msg, sizeof msg - 1);
    (void)ignored;
    _exit(127);
  }
  // Called on both sides of the fork: whichever side runs first, the group exists before a signal
  // is sent to -pid_.
  setpgid(pid_, pid_);
}

Subprocess::~Subprocess() {
  Stop(2000);
}

bool Subprocess::Reap(bool block) {
  if (exited_) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) {
    exited_ = true;
    status_ = status;
  } else if (r < 0) {
    exited_ = true;  // not our child any more; nothing left to reap
  }
  return exited_;
}

bool Subprocess::Running() {
  return !Reap(false);
}

void Subprocess::Pause() {
  if (Running()) kill(-pid_, SIGSTOP);
}

void Subprocess::Resume() {
  if (Running()) kill(-pid_, SIGCONT);
}

bool Subprocess::WaitExit(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!Reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

int Subprocess::Stop(int graceMs) {
  if (pid_ <= 0 || Reap(false)) return status_;
  // A stopped process would keep SIGTERM pending, so a paused child is woken first.
  kill(-pid_, SIGCONT);
  kill(-pid_, SIGTERM);
  if (!WaitExit(graceMs)) {
    kill(-pid_, SIGKILL);
    Reap(true);
  }
  return status_;
}

std::string Subprocess::LogText() const {
  return ReadLogFile(logPath_);
}

std::string ReadLogFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool RunToCompletion(const std::vector<std::string>& argv, const std::string& logPath, int timeoutMs) {
  Subprocess p(argv, logPath);
  if (!p.WaitExit(timeoutMs)) {
    p.Stop(500);
    return false;
  }
  return WIFEXITED(p.ExitStatus()) && WEXITSTATUS(p.ExitStatus()) == 0;
}

std::pair<int, std::string> RunForOutput(const std::vector<std::string>& argv, int timeoutMs) {
  // Declared before p, so the child is stopped before its log's folder is removed.
  const TempDir folder("quillon-run-");
  Subprocess p(argv, (folder.Path() / "output.txt").string());
  if (!p.WaitExit(timeoutMs)) p.Stop(500);
  const int status = p.ExitStatus();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, p.LogText()};
}

}  // namespace test_support
