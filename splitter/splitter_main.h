#pragma once
// The main routine of Quillsplit, apart from the process so that it reads plainly.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quillsplit {

// "-h", "--help" or "--version" as the only argument prints the help or the version
// and ends (exit code 0). Otherwise it prints the station folder's path, refuses when that folder exists (exit code 1),
// prints the usage line unless exactly one argument is given, and otherwise converts
// the playlist. An error that ends the run is reported on err after out is flushed,
// with exit code 1. args holds the arguments after the program name.
int RunQuillsplit(const std::filesystem::path& appDir, const std::string& programName,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillsplit
