// Where a program's files go: beside it while it may write there, else in the user's XDG
// folders, with the starters read from the program's folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/fileio/file_places.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, given nullopt, unsets) an environment variable for the test's span.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FilePlaces, BesideAProgramFolderTheUserMayWriteIn) {
  const test_support::TempDir program("places-");
  const fileio::FilePlaces places = fileio::FilePlacesFor(program.Path(), "quillon");
  EXPECT_TRUE(places.besideProgram);
  for (const fs::path& folder : {places.config, places.data, places.cache}) EXPECT_EQ(folder, program.Path());
  EXPECT_TRUE(places.StarterFolderFor(places.data).empty());
}

TEST(FilePlaces, UserFoldersFollowTheXdgVariablesOrTheirDefaults) {
  const ScopedVariable home("HOME", "/home/jane");
  {
    const ScopedVariable config("XDG_CONFIG_HOME", "/srv/conf");
    const ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    // A relative path is not a base directory: the default stands.
    const ScopedVariable cache("XDG_CACHE_HOME", "relative/cache");
    const fileio::FilePlaces places = fileio::UserPlacesFor("/usr/lib/quillon", "quillon");
    EXPECT_FALSE(places.besideProgram);
    EXPECT_EQ(places.config, fs::path("/srv/conf/quillon"));
    EXPECT_EQ(places.data, fs::path("/home/jane/.local/share/quillon"));
    EXPECT_EQ(places.cache, fs::path("/home/jane/.cache/quillon"));
    EXPECT_EQ(places.StarterFolderFor(places.data), fs::path("/usr/lib/quillon"));
  }
  const ScopedVariable config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(fileio::UserPlacesFor("/opt/q", "quillon").config, fs::path("/home/jane/.config/quillon"));
}

// Root may write anywhere, so the folder an ordinary user may not write in is tried in
// a child process that has become one.
TEST(FilePlaces, AFolderTheUserMayNotWriteInSendsTheFilesToTheUsersFolders) {
  const test_support::TempDir program("places-readonly-");
  ASSERT_EQ(chmod(program.Path().c_str(), 0555), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    setenv("XDG_DATA_HOME", "/tmp/user-data", 1);
    const fileio::FilePlaces places = fileio::FilePlacesFor(program.Path(), "quillon");
    _exit(!places.besideProgram && places.data == "/tmp/user-data/quillon" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(program.Path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
