#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace fileio;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
 protected:
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every entry of the folder: shows leftover temporary files.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  const test_support::TempDir temp_{"quillon-fileio-"};
  const fs::path dir_ = temp_.Path();
};

TEST(InOutError, MessageTable) {
  const std::pair<int, const char*> table[] = {{2, "File not found"},
                                               {3, "Invalid filename"},
                                               {4, "Too many open files"},
                                               {5, "File access denied"},
                                               {100, "Read beyond end of file"},
                                               {101, "Disk full"},
                                               {106, "Invalid numeric input"},
                                               {1, "I/O error 1"},
                                               {32, "I/O error 32"},
                                               {0, "I/O error 0"},
                                               {-7, "I/O error -7"}};
  for (const auto& [code, message] : table) {
    EXPECT_EQ(InOutMessage(code), message) << code;
    const EInOutError error(code);
    EXPECT_EQ(error.ErrorCode(), code);
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(InOutError, ErrnoMapsOntoTheTable) {
  const std::pair<int, int> table[] = {{ENOENT, 2}, {ENOTDIR, 3},  {ENAMETOOLONG, 3}, {EMFILE, 4},
                                       {ENFILE, 4}, {EACCES, 5},   {EPERM, 5},        {EISDIR, 5},
                                       {EROFS, 5},  {ENOSPC, 101}, {EIO, EIO},        {EFBIG, EFBIG}};
  for (const auto& [err, code] : table) EXPECT_EQ(InOutCodeFromErrno(err), code) << err;
  try {
    RaiseLastOsError(EIO);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), EIO);
    EXPECT_EQ(std::string(e.what()), "I/O error " + std::to_string(EIO));
  }
}

TEST(PathLength, LimitIs259CharactersOfTheAbsolutePath) {
  const fs::path base = "/tmp/";
  EXPECT_NO_THROW(CheckPathLength(base / std::string(259 - 5, 'a')));
  try {
    CheckPathLength(base / std::string(260 - 5, 'a'));
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 3);
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
  // Characters are counted, not bytes: 254 Cyrillic letters take 508 bytes.
  std::string cyrillic;
  for (int i = 0; i < 254; ++i) cyrillic += "\xD0\x96";
  EXPECT_NO_THROW(CheckPathLength(base / cyrillic));
  // "." and ".." steps are resolved before counting.
  EXPECT_NO_THROW(CheckPathLength(base / "x/../././" / std::string(259 - 5, 'a')));
  // A relative path counts with the working folder in front of it.
  const std::size_t cwd = fs::current_path().string().size() + 1;
  ASSERT_LT(cwd, 259u);
  EXPECT_NO_THROW(CheckPathLength(std::string(259 - cwd, 'b')));
  EXPECT_THROW(CheckPathLength(std::string(260 - cwd, 'b')), EInOutError);
}

TEST_F(TempFolder, OpenErrorNamesTheFullPathAndTheSystemReason) {
  const fs::path missing = dir_ / "favorites.m3u";
  try {
    ReadWholeFile(missing);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing.string() + "\". " + std::strerror(ENOENT));
  }
  // The relative name a caller used is shown as the full path.
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  try {
    ReadWholeFile("favorites.m3u");
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + missing.string() + "\""), std::string::npos) << e.what();
  }
  fs::current_path(saved);
  EXPECT_THROW(ReadWholeFile(dir_), EFOpenError);
}

TEST_F(TempFolder, WholeFileRoundTrip) {
  std::string bytes = std::string("\0\r\n\x1a", 4);
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7));
  WriteWholeFile(dir_ / "f", bytes);
  EXPECT_EQ(ReadWholeFile(dir_ / "f"), bytes);
  WriteWholeFile(dir_ / "f", "short");
  EXPECT_EQ(ReadWholeFile(dir_ / "f"), "short");
  WriteWholeFile(dir_ / "f", "");
  EXPECT_EQ(ReadWholeFile(dir_ / "f"), "");
}

TEST_F(TempFolder, WriteFailuresCarryTheirCodes) {
  try {
    WriteWholeFile(dir_ / "no-such-folder" / "f", "x");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 2);
  }
  try {
    WriteWholeFile(dir_, "x");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 5);
  }
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  try {
    WriteWholeFile("/dev/full", "x");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 101);
    EXPECT_STREQ(e.what(), "Disk full");
  }
}

TEST_F(TempFolder, AtomicReplaceCreatesAndReplacesLeavingNoTemporary) {
  const fs::path cfg = dir_ / "radio_config.cfg";
  ReplaceFileAtomically(cfg, "[MAIN]\r\nVOLUME=50\r\n");
  EXPECT_EQ(Slurp(cfg), "[MAIN]\r\nVOLUME=50\r\n");
  fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ReplaceFileAtomically(cfg, "[MAIN]\r\nVOLUME=7\r\n");
  EXPECT_EQ(Slurp(cfg), "[MAIN]\r\nVOLUME=7\r\n");
  EXPECT_EQ(fs::status(cfg).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), std::vector<std::string>{"radio_config.cfg"});
}

TEST_F(TempFolder, AtomicReplaceThroughALinkKeepsTheLink) {
  const fs::path real = dir_ / "real.cfg";
  const fs::path link = dir_ / "radio_config.cfg";
  WriteWholeFile(real, "old");
  fs::create_symlink(real, link);
  ReplaceFileAtomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(real), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"radio_config.cfg", "real.cfg"}));
}

// Holds the process's file-size limit at a few bytes while it lives, with SIGXFSZ
// ignored: a write past it fails halfway, for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : bytes_(bytes) {
    savedValid_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    if (savedValid_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the limit could not be set.
  bool Set() {
    if (!savedValid_) return false;
    struct rlimit small = saved_;
    small.rlim_cur = bytes_;
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }

 private:
  rlim_t bytes_;
  struct rlimit saved_ {};
  bool savedValid_ = false;
  sighandler_t oldHandler_ = SIG_DFL;
};

// A write that fails halfway (here: over the file-size limit, which holds for root
// too) keeps the old file whole and leaves no temporary behind.
TEST_F(TempFolder, AtomicReplaceKeepsOldContentWhenTheWriteFails) {
  const fs::path cfg = dir_ / "radio_config.cfg";
  WriteWholeFile(cfg, "old content");
  int code = 0;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    try {
      ReplaceFileAtomically(cfg, std::string(100000, 'x'));
    } catch (const EInOutError& e) {
      code = e.ErrorCode();
    }
  }
  EXPECT_EQ(code, EFBIG);
  EXPECT_EQ(Slurp(cfg), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"radio_config.cfg"});
}

TEST_F(TempFolder, AtomicReplaceFailuresLeaveTheFolderAsItWas) {
  // The target is a folder: the rename fails after the temporary was written.
  fs::create_directory(dir_ / "radio_config.cfg");
  try {
    ReplaceFileAtomically(dir_ / "radio_config.cfg", "x");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 5);
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"radio_config.cfg"});
  EXPECT_THROW(ReplaceFileAtomically(dir_ / "missing" / "f", "x"), EInOutError);
}

// Replaces folder/radio_config.cfg in a child process that runs as an ordinary user
// (root hands the folder to nobody and becomes nobody there), so that permission bits
// count. Returns the error code of the replace, 0 when it succeeded.
int ReplaceAsOrdinaryUser(const fs::path& folder) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (::lchown(e.path().c_str(), kNobody, kNobody) != 0) return -2;
    }
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) return -2;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
    try {
      ReplaceFileAtomically(folder / "radio_config.cfg", "new");
      ::_exit(0);
    } catch (const EInOutError& e) {
      ::_exit(e.ErrorCode());
    }
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(TempFolder, AtomicReplaceInReadOnlyFolderFailsWithAccessDenied) {
  const fs::path cfg = dir_ / "radio_config.cfg";
  WriteWholeFile(cfg, "old");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ReplaceAsOrdinaryUser(dir_), 5);
  EXPECT_EQ(Slurp(cfg), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"radio_config.cfg"});
}

// A settings file the user made read-only is not replaced behind their back.
TEST_F(TempFolder, AtomicReplaceLeavesAReadOnlyFileAlone) {
  const fs::path cfg = dir_ / "radio_config.cfg";
  WriteWholeFile(cfg, "old");
  fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(ReplaceAsOrdinaryUser(dir_), 5);
  EXPECT_EQ(Slurp(cfg), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"radio_config.cfg"});
}

// Every file of a tree with its bytes ("<folder>" for a folder), and the mode of
// each file: what a writer leaves behind, temporaries included.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    if (e.is_directory()) {
      tree[name] = "<folder>";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    tree[name] = std::string(std::istreambuf_iterator<char>(in), {}) + " mode " +
                 std::to_string(static_cast<unsigned>(e.status().permissions()));
  }
  return tree;
}

// The error code of a write, 0 when it succeeded.
template <typename Write>
int CodeOf(Write write) {
  try {
    write();
    return 0;
  } catch (const EInOutError& e) {
    return e.ErrorCode();
  }
}

// The writer is a quicker way to the same result as WriteWholeFileByRename: for new
// names, names that exist, names of folders and names the file system refuses, both
// leave the same files, modes and error codes, and no temporary.
TEST_F(TempFolder, WholeFileWriterEndsAsTheStagedWriteDoes) {
  const std::string longest(255, 'n');
  const struct {
    const char* what;
    std::string name;
  } cases[] = {{"new", "Radio One"},
               {"empty content", "Empty"},
               {"existing file", "Old"},
               {"existing folder", "Sub"},
               {"dot", "."},
               {"dots", ".."},
               {"longest name", longest},
               {"too long", longest + "x"},
               {"missing folder", "Gone/x"}};
  const mode_t savedMask = ::umask(027);
  for (const auto& c : cases) {
    const std::string bytes = c.what == std::string("empty content") ? "" : "http://x.example/\r\n";
    std::map<std::string, std::string> results[2];
    int codes[2] = {-1, -1};
    for (int way = 0; way < 2; ++way) {
      const fs::path root = dir_ / std::to_string(way);
      fs::remove_all(root);
      fs::create_directories(root / "prog" / "stations" / "Sub");
      std::ofstream(root / "prog" / "stations" / "Old", std::ios::binary) << "old";
      fs::permissions(root / "prog" / "stations" / "Old", fs::perms::owner_read | fs::perms::owner_write);
      const fs::path folder = root / "prog" / "stations";
      codes[way] = way == 0 ? CodeOf([&] { WholeFileWriter(folder, root / "prog").Write(c.name, bytes); })
                            : CodeOf([&] { WriteWholeFileByRename(folder / c.name, bytes, root / "prog"); });
      results[way] = Tree(root);
    }
    EXPECT_EQ(codes[0], codes[1]) << c.what;
    EXPECT_EQ(results[0], results[1]) << c.what;
    if (c.name == "Radio One") {
      EXPECT_EQ(results[0]["prog/stations/Radio One"], "http://x.example/\r\n mode " + std::to_string(0640));
    }
  }
  ::umask(savedMask);
}

// Many files through one writer, a name repeated among them: the last bytes win.
// A staged temporary that a killed writer left goes when the next writer starts; one
// of a process that still runs stays.
TEST_F(TempFolder, WholeFileWriterWritesManyFilesAndReplacesRepeatedOnes) {
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string running = ".staged.tmp-" + std::to_string(::getpid()) + "-999";
  std::ofstream(dir_ / (".staged.tmp-" + std::to_string(ended) + "-4")) << "http://left.example/\r\n";
  std::ofstream(dir_ / running) << "http://running.example/\r\n";
  fs::create_directory(dir_ / "stations");
  WholeFileWriter writer(dir_ / "stations", dir_);
  for (int i = 0; i < 50; ++i) writer.Write(std::to_string(i % 20), std::to_string(i));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Slurp(dir_ / "stations" / std::to_string(i)), std::to_string(i + (i < 10 ? 40 : 20)));
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{running, "stations"}));
}

// A write cut short (over the file-size limit, which holds for root too) shows no
// file under the name and leaves no temporary anywhere.
TEST_F(TempFolder, WholeFileWriterShowsNoFileWhenTheWriteFails) {
  fs::create_directory(dir_ / "stations");
  WholeFileWriter writer(dir_ / "stations", dir_);
  int code = 0;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    code = CodeOf([&] { writer.Write("Big", std::string(100000, 'x')); });
  }
  EXPECT_EQ(code, EFBIG);
  EXPECT_EQ(Tree(dir_), (std::map<std::string, std::string>{{"stations", "<folder>"}}));
}

// Writers of a playlist and its backup killed half-way, and temporaries of ended and
// running processes: at the next start the folder loses those of ended processes only,
// of every file in it and of the file a link in it names.
TEST_F(TempFolder, LeftoversOfKilledWritesGoFromTheWholeFolder) {
  const fs::path prog = dir_ / "prog", other = dir_ / "other";
  fs::create_directories(prog);
  fs::create_directories(other);
  const std::string list(1 << 20, 'x');
  for (int round = 0; round < 10; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (;;) {
        ReplaceFileAtomically(prog / "favorites.m3u.bak", list);
        ReplaceFileAtomically(prog / "favorites.m3u", list);
      }
    }
    ::usleep(2000 + 1000 * static_cast<useconds_t>(round));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
  }
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = std::to_string(ended), alive = std::to_string(::getpid());
  for (const std::string& name :
       {".recent_titles.txt.tmp-" + dead + "-0", ".favorites.m3u.bak.tmp-" + dead + "-7",
        ".favorites.m3u.tmp-" + alive + "-1", ".notes.tmp-" + dead + "-x", ".tmp-" + dead + "-1",
        std::string("recent_titles.txt"), std::string("favorites.m3u")})
    std::ofstream(prog / name) << "#EXTM3U\r\n";
  fs::create_directory(prog / (".stations.tmp-" + dead + "-2"));
  std::ofstream(other / "real.m3u") << "#EXTM3U\r\n";
  std::ofstream(other / (".real.m3u.tmp-" + dead + "-3")) << "#EXTM3U\r\n";
  fs::create_symlink(other / "real.m3u", prog / "linked.m3u");

  RemoveLeftoverTemporariesIn(prog);

  std::set<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(dir_)) left.insert(e.path().lexically_relative(dir_).string());
  const std::set<std::string> expected = {"other",
                                          "other/real.m3u",
                                          "prog",
                                          "prog/.favorites.m3u.tmp-" + alive + "-1",
                                          "prog/.notes.tmp-" + dead + "-x",
                                          "prog/.tmp-" + dead + "-1",
                                          "prog/.stations.tmp-" + dead + "-2",
                                          "prog/favorites.m3u",
                                          "prog/favorites.m3u.bak",
                                          "prog/linked.m3u",
                                          "prog/recent_titles.txt"};
  EXPECT_EQ(left, expected);
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram) {
  EXPECT_EQ(ExecutableFolder(), fs::canonical(fs::path(QUILLON_BINARY_DIR) / "tests"));
}

}  // namespace
