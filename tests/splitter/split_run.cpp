/*
 * Builds a throwaway program folder, starts the copied executable in a child process and hands
 * back its exit code with everything it printed. The child's two output streams go to files under
 * the temporary root, not to pipes, so the parent can wait first and read afterwards without a
 * full pipe stalling the child. ReadBytes serves both those files and the folder listings that
 * tests compare.
 */
#include "tests/splitter/split_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace splittest {
namespace fs = std::filesystem;

ProgramFolder::ProgramFolder()
    : root_("quillsplit-"), appDir_(root_.Path() / "prog dir \xC3\xBC"), workDir_(root_.Path() / "work") {
  fs::create_directories(appDir_);
  fs::create_directories(workDir_);
  fs::copy_file(QUILLSPLIT_EXE, appDir_ / "Quillsplit");
}

fs::path ProgramFolder::WriteWorkFile(const fs::path& relative, std::string_view bytes) const {
  const fs::path file = workDir_ / relative;
  fs::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before a
  // run can open it.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

RunResult ProgramFolder::Run(const std::vector<std::string>& args, const std::vector<std::string>& language) const {
  const fs::path outFile = root_.Path() / "stdout.txt";
  const fs::path errFile = root_.Path() / "stderr.txt";
  const std::string exe = (appDir_ / "Quillsplit").string();
  // These pointers borrow from exe and args, which both outlive the call; execv needs the closing
  // null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(workDir_.c_str()) != 0) _exit(127);
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
    for (const std::string& setting : language) {
      // "LANG=C" splits at 4 into "LANG" and "C"; a later '=' stays in the value.
      const std::size_t equals = setting.find('=');
      if (::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1) != 0) _exit(127);
    }
    ::execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers inherited
    // from the test process.
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult result;
  // A child ended by a signal has no exit code and reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(outFile);
  result.err = ReadBytes(errFile);
  return result;
}

std::map<std::string, std::string> ReadFolder(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    entries[e.path().filename().string()] = e.is_directory() ? "<folder>" : ReadBytes(e.path());
  }
  return entries;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace splittest
