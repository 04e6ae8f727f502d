#pragma once
// The main routine of Quillsplit, apart from the process so that it reads plainly.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quillsplit {

inline constexpr char kFolderExistsMessage[] = "please delete or rename the folder stations";
inline constexpr char kUsageMessage[] = "Usage: Quillsplit <M3U filename>";
// What --help prints after the usage line.
inline constexpr char kHelpDetails[] =
    "Turns an M3U playlist into a folder \"stations\" beside this program, one file per\n"
    "station, which the player Quillon reads as its station list.\n"
    "\n"
    "  -h, --help  shows this help and ends\n"
    "  --version   shows the version and ends\n";

// "-h", "--help" or "--version" as the only argument prints the help or the version
// and ends (exit code 0). Otherwise it prints the station folder's path, refuses when that folder exists (exit code 1),
// prints the usage line unless exactly one argument is given, and otherwise converts
// the playlist. An error that ends the run is reported on err after out is flushed,
// with exit code 1. args holds the arguments after the program name.
int RunQuillsplit(const std::filesystem::path& appDir, const std::string& programName,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillsplit
