#include "platform/fileio/file_places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fileio {
namespace {

// $HOME, else the home of the account in the password database.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return "/";
}

// An XDG base directory: its variable when that names an absolute path, else its
// default under the home folder.
std::filesystem::path BaseFolder(const char* variable, const char* homeDefault) {
  if (const char* value = std::getenv(variable); value != nullptr && *value == '/') return value;
  return HomeFolder() / homeDefault;
}

}  // namespace

std::filesystem::path FilePlaces::StarterFolderFor(const std::filesystem::path& folder) const {
  if (besideProgram || folder == program) return {};
  return program;
}

bool MayWriteIn(const std::filesystem::path& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

FilePlaces FilePlacesFor(const std::filesystem::path& programFolder, std::string_view programName) {
  if (MayWriteIn(programFolder)) return {programFolder, programFolder, programFolder, programFolder, true};
  return UserPlacesFor(programFolder, programName);
}

FilePlaces UserPlacesFor(const std::filesystem::path& programFolder, std::string_view programName) {
  const std::string name(programName);
  return {programFolder, BaseFolder("XDG_CONFIG_HOME", ".config") / name,
          BaseFolder("XDG_DATA_HOME", ".local/share") / name, BaseFolder("XDG_CACHE_HOME", ".cache") / name, false};
}

}  // namespace fileio
