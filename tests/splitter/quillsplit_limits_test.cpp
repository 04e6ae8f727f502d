// Quillsplit at the edges of what the file system takes: the 259-character path
// rule, names it cannot hold, and the refusal that follows a failed run.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/codepage/codepage.h"
#include "tests/splitter/split_run.h"
#include "tests/support/wait_until.h"

namespace splittest {
namespace {

namespace fs = std::filesystem;

TEST(QuillsplitLimits, StationPathOfMoreThan259CharactersEndsTheRunAndKeepsEarlierFiles) {
  ProgramFolder program;
  // Counted in UTF-16 characters: the program folder's "ü" is one character, two bytes.
  const std::size_t prefix = codepage::DecodeAnsi(program.Stations().string() + "/").size();
  ASSERT_LT(prefix, 200u) << "temporary folder too deep for this test";
  const std::string fits(259 - prefix, 'f');
  const std::string tooLong(260 - prefix, 'l');
  program.WriteWorkFile("list.m3u", "#EXTINF:-1,Short\nhttp://short.example/\n#EXTINF:-1," + fits +
                                        "\nhttp://fits.example/\n#EXTINF:-1," + tooLong +
                                        "\nhttp://long.example/\n#EXTINF:-1,After\nhttp://after.example/\n");

  const RunResult run = program.Run({"list.m3u"});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, program.Stations().string() + "\n");
  EXPECT_NE(run.err.find("Exception EInOutError in module Quillsplit while writing \"" +
                         (program.Stations() / tooLong).string() + "\".\nInvalid filename.\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFolder(program.Stations()), (std::map<std::string, std::string>{{"Short", "http://short.example/\r\n"},
                                                                                {fits, "http://fits.example/\r\n"}}));
}

TEST(QuillsplitLimits, NulInANameEndsTheRunInsteadOfWritingAShorterName) {
  ProgramFolder program;
  static constexpr char16_t kText[] =
      u"#EXTINF:-1,Radio\r\nhttp://radio.example/\r\n#EXTINF:-1,Radio\0 Two\r\nhttp://two.example/\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : std::u16string_view(kText, std::size(kText) - 1)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  program.WriteWorkFile("nul.m3u", bytes);

  const RunResult run = program.Run({"nul.m3u"});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("EInOutError"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Invalid filename.\n"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFolder(program.Stations()),
            (std::map<std::string, std::string>{{"Radio", "http://radio.example/\r\n"}}));
}

// A run that fails before its first station file takes back the folder it made, so
// the next run goes ahead; one that fails later keeps what it wrote (see above).
TEST(QuillsplitLimits, RunThatWroteNothingLeavesNoFolderAndTheNextRunConverts) {
  ProgramFolder program;
  fs::create_directory(program.WorkDir() / "a folder.m3u");
  program.WriteWorkFile("nul first.m3u", std::string("#EXTINF:-1,Nul\0Name\nhttp://nul.example/\n", 37));
  for (const char* failing : {"missing.m3u", "a folder.m3u", "nul first.m3u"}) {
    const RunResult failed = program.Run({failing});
    EXPECT_EQ(failed.exitCode, 1) << failing;
    EXPECT_FALSE(fs::exists(program.Stations())) << failing;
  }
  program.WriteWorkFile("list.m3u", "#EXTINF:-1,Late\nhttp://late.example/\n");

  const RunResult again = program.Run({"list.m3u"});

  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadFolder(program.Stations()), (std::map<std::string, std::string>{{"Late", "http://late.example/\r\n"}}));
}

// Names and addresses as long as the playlist: each message quotes their start with
// its control characters escaped, and the conversion goes on after them.
TEST(QuillsplitLimits, HugeNamesAndAddressesAreQuotedByTheirStart) {
  ProgramFolder program;
  std::string letters;
  for (int i = 0; i < 1'000'000; ++i) letters += "\xD0\x96";
  const std::string hugeAddress = "http://" + std::string(2'000'000, 'x');
  program.WriteWorkFile("huge.m3u", hugeAddress + "\n#EXTINF:-1,\x1B]0;owned\x07" + letters +
                                        "\nhttp://huge.example/\n#EXTINF:-1,After\nhttp://after.example/\n");

  const RunResult run = program.Run({"huge.m3u"});

  EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
  EXPECT_LT(run.err.size(), 2000u) << run.err.substr(0, 2000);
  EXPECT_NE(run.err.find("line 1 skipped, no station name for the address \"http://xxx"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("xxx\xE2\x80\xA6\" (2000007 bytes)\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3: the station name of 2000010 bytes"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("filed under the first 254 bytes, \"\\x1B]0;owned\\x07\xD0\x96"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
  const std::string cutName = "\x1B]0;owned\x07" + letters.substr(0, 244);
  EXPECT_EQ(ReadFolder(program.Stations()),
            (std::map<std::string, std::string>{{cutName, "http://huge.example/\r\n"},
                                                {"After", "http://after.example/\r\n"}}));
}

TEST(QuillsplitLimits, AbsolutePlaylistPathAndAFolderReachedThroughALink) {
  ProgramFolder program;
  const fs::path playlist = program.WriteWorkFile("abs.m3u", "#EXTINF:-1,Abs\nhttp://abs.example/\n");
  // A link named stations that points to a folder counts as the station folder.
  fs::create_directory(program.WorkDir() / "elsewhere");
  // The link stands exactly where the program would create its folder, with an empty folder behind
  // it.
  fs::create_directory_symlink(program.WorkDir() / "elsewhere", program.Stations());

  const RunResult refused = program.Run({playlist.string()});
  EXPECT_EQ(refused.exitCode, 1);
  // Looks at the link's target, since a run that followed the link would have written there.
  EXPECT_TRUE(fs::is_empty(program.WorkDir() / "elsewhere"));

  // Removes the link itself and not the folder it points to, so the next run finds the place free.
  fs::remove(program.Stations());
  const RunResult run = program.Run({playlist.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFolder(program.Stations()), (std::map<std::string, std::string>{{"Abs", "http://abs.example/\r\n"}}));
}

// A run killed at any moment leaves only whole station files: each one there holds
// its address, none is empty or cut short.
TEST(QuillsplitLimits, KilledRunLeavesOnlyWholeStationFiles) {
  std::string playlist = "#EXTM3U\n";
  for (int i = 0; i < 20000; ++i) {
    // The same number goes into name and address, so each file can be checked on its own,
    // whichever ones exist at the kill.
    playlist += "#EXTINF:-1,Station " + std::to_string(i) + "\nhttp://host.example/stream/" + std::to_string(i) + "\n";
  }
  // A fixed seed gives the same sequence of delays every time the test runs.
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    ProgramFolder program;
    program.WriteWorkFile("big.m3u", playlist);
    const std::string binary = (program.AppDir() / "Quillsplit").string();
    const std::string workDir = program.WorkDir().string();
    // Spawned by hand because ProgramFolder::Run returns only after the program has ended. The
    // array points into binary, which must outlive the spawn call, and the null pointer ends the
    // list.
    std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("big.m3u"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The kill lands while stations are being written, however slowly the build starts.
    const bool writing = test_support::WaitUntil([&] { return fs::exists(program.Stations()); },
                                                 std::chrono::seconds(30), std::chrono::milliseconds(1));
    // Waits 0 to 399 ms, so the rounds stop the run at different points.
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
    ::kill(pid, SIGKILL);
    // Once the child is reaped it can write no more, so the folder is stable when it is read
    // below.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked only after the kill and the wait, so that a failure here leaves no child process
    // running.
    ASSERT_TRUE(writing) << "round " << round << ": no station folder";

    for (const auto& [name, bytes] : ReadFolder(program.Stations())) {
      // "Station 17" gives "17". A name without a space gives the whole name, because npos + 1
      // wraps to 0, so a stray temporary file would fail the comparison too.
      const std::string number = name.substr(name.find(' ') + 1);
      EXPECT_EQ(bytes, "http://host.example/stream/" + number + "\r\n") << "round " << round << ", file " << name;
    }
  }
}

}  // namespace
}  // namespace splittest
