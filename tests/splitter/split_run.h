#pragma once
// Runs the built Quillsplit the way a user does: a copy of the executable in a program
// folder of its own, started from a separate working folder.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace splittest {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A fresh temporary tree: <root>/prog dir ü/Quillsplit and <root>/work (the working
// folder of every run). Removed again on destruction.
class ProgramFolder {
 public:
  ProgramFolder();

  const std::filesystem::path& AppDir() const { return appDir_; }
  const std::filesystem::path& WorkDir() const { return workDir_; }
  std::filesystem::path Stations() const { return appDir_ / "stations"; }

  // Writes bytes to a file relative to the working folder (folders are created).
  std::filesystem::path WriteWorkFile(const std::filesystem::path& relative, std::string_view bytes) const;

  // Runs with LANG, LANGUAGE, LC_ALL and LC_MESSAGES unset but for the "NAME=value"
  // settings given, LANG=C unless told, so that what a run prints does not hang on the
  // tester's desktop.
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& language = {"LANG=C"}) const;

 private:
  test_support::TempDir root_;
  std::filesystem::path appDir_;
  std::filesystem::path workDir_;
};

// Every entry of a folder: name -> bytes of the file ("<folder>" for a subfolder).
std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder);

std::string ReadBytes(const std::filesystem::path& file);

}  // namespace splittest
