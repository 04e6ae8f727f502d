// The settings file: values as start-up reads them, and the writes of shutdown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fileio/file_access.h"
#include "player/shell/settings_file.h"

namespace {

using settings::Key;

// Checks the settings at two levels. The tables of cases pass the text of a file straight to the
// functions that read one integer, parse the start-up values or work out the text to write at
// shutdown, so they touch no disk. The tests on SettingsFileOnDisk then run the same reading and
// writing on a real file in a folder of their own, including writes that are killed or refused.
// The two meet in one rule: what a write produces must read back, and lines it does not own must
// survive.
struct ValueCase {
  // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
  // digits or underscores.
  const char* name;
  // The text of the settings file itself, not a path.
  const char* file;
  Key key;
  std::int32_t expected;
};

class SettingsValue : public ::testing::TestWithParam<ValueCase> {};

// The fallback belongs to the key: where nothing usable is found, Volume gives 48 and Last gives
// 0.
TEST_P(SettingsValue, ReadsAsStartUpDoes) {
  EXPECT_EQ(settings::ReadInteger(GetParam().file, GetParam().key), GetParam().expected);
}

// A literal, so that the compiler joins it to the text after it; undefined again below the table.
#define MAIN "[MAIN]\r\n"
// Hexadecimal is marked by $, x or 0x: $1E is 16 + 14 = 30. Eight digits fill the 32 bits, so
// $FFFFFFFF is -1, while a ninth digit gives 0 even when it is a leading zero. Quotes count only
// in pairs, and text after the number, as in "30 %", spoils the value. The name ends at the first
// equals sign, so LAST==5 has the value "=5", which is no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValue,
    ::testing::Values(ValueCase{"MissingFile", "", Key::Volume, 48},
                      ValueCase{"MissingSection", "[OTHER]\r\nVOLUME=30\r\n", Key::Volume, 48},
                      ValueCase{"MissingKey", MAIN "LAST=3\r\n", Key::Volume, 48},
                      ValueCase{"Decimal", MAIN "VOLUME=30\r\n", Key::Volume, 30},
                      ValueCase{"LowerCaseNames", "[main]\r\nvolume=30\r\n", Key::Volume, 30},
                      ValueCase{"BlanksAroundNameAndValue", "  [ MAIN ]\r\n  Volume  =  30  \r\n", Key::Volume, 30},
                      ValueCase{"DoubleQuotes", MAIN "VOLUME=\"30\"\r\n", Key::Volume, 30},
                      ValueCase{"SingleQuotes", MAIN "VOLUME='30'\r\n", Key::Volume, 30},
                      ValueCase{"QuotedLeadingBlank", MAIN "VOLUME=\" 30\"\r\n", Key::Volume, 30},
                      ValueCase{"UnpairedQuote", MAIN "VOLUME=\"30\r\n", Key::Volume, 48},
                      ValueCase{"TrailingPercent", MAIN "VOLUME=30 %\r\n", Key::Volume, 48},
                      ValueCase{"Word", MAIN "VOLUME=abc\r\n", Key::Volume, 48},
                      ValueCase{"Empty", MAIN "VOLUME=\r\n", Key::Volume, 48},
                      ValueCase{"HexDollar", MAIN "VOLUME=$1E\r\n", Key::Volume, 30},
                      ValueCase{"HexLowerX", MAIN "LAST=x1f\r\n", Key::Last, 31},
                      ValueCase{"Hex0X", MAIN "LAST=0X1F\r\n", Key::Last, 31},
                      ValueCase{"HexEightFIsMinusOne", MAIN "LAST=$FFFFFFFF\r\n", Key::Last, -1},
                      ValueCase{"HexNineDigits", MAIN "LAST=$0FFFFFFFF\r\n", Key::Last, 0},
                      ValueCase{"HexWithoutDigits", MAIN "LAST=0x\r\n", Key::Last, 0},
                      ValueCase{"NegativeHex", MAIN "LAST=-$2\r\n", Key::Last, -2},
                      ValueCase{"PlusSign", MAIN "LAST=+7\r\n", Key::Last, 7},
                      ValueCase{"Int32Min", MAIN "LAST=-2147483648\r\n", Key::Last, INT32_MIN},
                      ValueCase{"Int32Max", MAIN "LAST=2147483647\r\n", Key::Last, INT32_MAX},
                      ValueCase{"BeyondInt32", MAIN "LAST=2147483648\r\n", Key::Last, 0},
                      ValueCase{"SignOnly", MAIN "LAST=-\r\n", Key::Last, 0},
                      ValueCase{"ValueAfterFirstEquals", MAIN "LAST==5\r\n", Key::Last, 0},
                      ValueCase{"LfLineEnds", "[MAIN]\nLAST=5\n", Key::Last, 5},
                      ValueCase{"Utf8MarkBeforeSection", "\xEF\xBB\xBF[MAIN]\r\nLAST=5\r\n", Key::Last, 5},
                      ValueCase{"FirstKeyWins", MAIN "LAST=5\r\nLAST=6\r\n", Key::Last, 5},
                      ValueCase{"KeyInLaterSectionIgnored", MAIN "X=1\r\n[Other]\r\nLAST=5\r\n", Key::Last, 0}),
    [](const auto& info) { return std::string(info.param.name); });
#undef MAIN

// The numbers are given as the parsed settings hold them, after narrowing, not as the file spells
// them.
struct StartupCase {
  const char* name;
  const char* file;
  bool startTray;
  int playLast;
  int volume;
  // Has a default so that rows about other settings can leave it out.
  bool titleBalloons = true;
};

class StartupValues : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupValues, KeepLowBitsAndTruth) {
  const auto values = settings::ParseStartupSettings(GetParam().file);
  EXPECT_EQ(values.startTray, GetParam().startTray);
  EXPECT_EQ(values.playLast, GetParam().playLast);
  EXPECT_EQ(values.volume, GetParam().volume);
  EXPECT_EQ(values.titleBalloons, GetParam().titleBalloons);
}

// The volume keeps its low eight bits and is not held to a maximum: 300 - 256 = 44, -1 becomes
// 255, and 150 stays 150. StartTray is true for 2 as well, so it is tested for being non-zero and
// not by its lowest bit. The word "true" is no number and leaves the default, false.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupValues,
    ::testing::Values(StartupCase{"Defaults", "", false, 0, 48},
                      StartupCase{"StartTrayTwo", "[MAIN]\r\nStartTray=2\r\n", true, 0, 48},
                      StartupCase{"StartTrayHexOne", "[MAIN]\r\nStartTray=0x1\r\n", true, 0, 48},
                      StartupCase{"StartTrayWordTrue", "[MAIN]\r\nStartTray=true\r\n", false, 0, 48},
                      StartupCase{"PlayLast257", "[MAIN]\r\nPlayLast=257\r\n", false, 1, 48},
                      StartupCase{"Volume300", "[MAIN]\r\nVOLUME=300\r\n", false, 0, 44},
                      StartupCase{"VolumeMinusOne", "[MAIN]\r\nVOLUME=-1\r\n", false, 0, 255},
                      StartupCase{"Volume150", "[MAIN]\r\nVOLUME=150\r\n", false, 0, 150},
                      StartupCase{"TitleBalloonsOff", "[MAIN]\r\nTitleBalloons=0\r\n", false, 0, 48, false},
                      StartupCase{"TitleBalloonsOn", "[MAIN]\r\nTitleBalloons=1\r\n", false, 0, 48, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What is kept of a station and where recordings go: set by hand, the length within
// its bounds.
struct TimeShiftCase {
  const char* name;
  const char* file;
  // The length after it was brought within 1 to 240.
  int minutes;
  const char* recordFolder;
  bool splitByTitle;
};

class TimeShiftValues : public ::testing::TestWithParam<TimeShiftCase> {};

TEST_P(TimeShiftValues, ReadWithinBounds) {
  const auto values = settings::ParseStartupSettings(GetParam().file);
  EXPECT_EQ(values.timeShiftMinutes, GetParam().minutes);
  EXPECT_EQ(values.recordFolder, GetParam().recordFolder);
  EXPECT_EQ(values.splitByTitle, GetParam().splitByTitle);
}

// A number out of bounds moves to the nearer bound: 0 becomes 1 and 1440 becomes 240. A value that
// is no number gives the default of 30 instead of a bound. The folder loses its quotes but keeps
// the blank inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeShiftValues,
    ::testing::Values(TimeShiftCase{"Defaults", "", 30, "", false},
                      TimeShiftCase{"Hour", "[MAIN]\r\nTimeShiftMinutes=60\r\n", 60, "", false},
                      TimeShiftCase{"ZeroIsTheFewest", "[MAIN]\r\nTimeShiftMinutes=0\r\n", 1, "", false},
                      TimeShiftCase{"DayIsTheMost", "[MAIN]\r\nTimeShiftMinutes=1440\r\n", 240, "", false},
                      TimeShiftCase{"NoNumber", "[MAIN]\r\nTimeShiftMinutes=long\r\n", 30, "", false},
                      TimeShiftCase{"Folder", "[MAIN]\r\nRecordFolder=\"/home/a/Radio Rips\"\r\nSplitByTitle=1\r\n", 30,
                                    "/home/a/Radio Rips", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
  const char* name;
  const char* before;
  const char* after;  // after writing VOLUME 44, LAST -1, Device 2
};

class SettingsWrite : public ::testing::TestWithParam<WriteCase> {};

// The new text must match byte for byte, so line breaks, comments and the order of lines are
// checked too.
TEST_P(SettingsWrite, KeepsEverythingElse) {
  EXPECT_EQ(settings::WithShutdownSettings(GetParam().before, 44, -1, 2), GetParam().after);
}

// A key already in [MAIN] is replaced where it stands, and its line is written anew: "  volume =
// 10 " becomes "VOLUME=44". Missing keys follow at the end of the section, before the blank line
// that parts it from the next, in the order VOLUME, LAST, Device. Without a [MAIN] the section is
// added at the end of the file. A replaced line keeps its LF, added lines end in CRLF, and a last
// line with no break or a lone CR gets a full CRLF first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWrite,
    ::testing::Values(
        WriteCase{"NewFile", "", "[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"ReplaceInTheirLines", "[MAIN]\r\nDevice=0\r\nLAST=3\r\nVOLUME=10\r\n",
                  "[MAIN]\r\nDevice=2\r\nLAST=-1\r\nVOLUME=44\r\n"},
        WriteCase{"ReplaceMatchesCaseInsensitively", "[main]\r\n  volume = 10 \r\n",
                  "[main]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"AppendAtEndOfSection",
                  "; mine\r\n[MAIN]\r\nStartTray=1\r\nPlayLast=1\r\n\r\n[Other]\r\nVOLUME=7\r\n",
                  "; mine\r\n[MAIN]\r\nStartTray=1\r\nPlayLast=1\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"
                  "\r\n[Other]\r\nVOLUME=7\r\n"},
        WriteCase{"NewSectionAtEnd", "[Other]\r\nA=1\r\n",
                  "[Other]\r\nA=1\r\n[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"NewSectionAfterLineWithoutBreak", "[Other]\r\nA=1",
                  "[Other]\r\nA=1\r\n[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"AppendAfterLastLineWithoutBreak", "[MAIN]\r\nStartTray=1",
                  "[MAIN]\r\nStartTray=1\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"OtherLinesByteForByte", "[MAIN]\nodd line \t\nLAST=9\n\xE4\xF6 ; x\n",
                  "[MAIN]\nodd line \t\nLAST=-1\n\xE4\xF6 ; x\nVOLUME=44\r\nDevice=2\r\n"},
        WriteCase{"Utf8MarkKept", "\xEF\xBB\xBF[MAIN]\r\nLAST=1\r\n",
                  "\xEF\xBB\xBF[MAIN]\r\nLAST=-1\r\nVOLUME=44\r\nDevice=2\r\n"},
        WriteCase{"SectionLineEndsInLoneCr", "[MAIN]\r", "[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"KeyLineEndsInLoneCr", "[MAIN]\r\nVOLUME=5\r", "[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"},
        WriteCase{"NewSectionAfterLoneCr", "[Other]\r\nA=1\r",
                  "[Other]\r\nA=1\r\n[MAIN]\r\nVOLUME=44\r\nLAST=-1\r\nDevice=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the file held, what was written reads back, and writing again changes nothing.
class SettingsRoundTrip : public ::testing::TestWithParam<std::string> {};

// Writer and reader must agree on where a section and a line end. If the writer put a key where
// the reader does not look, the first checks would fail, and a second write could add the key once
// more, so the file would grow with each shutdown.
TEST_P(SettingsRoundTrip, WrittenValuesReadBackAndASecondWriteIsTheSame) {
  const std::string once = settings::WithShutdownSettings(GetParam(), 73, 5, -1);
  const settings::StartupSettings read = settings::ParseStartupSettings(once);
  EXPECT_EQ(read.volume, 73);
  EXPECT_EQ(read.last, 5);
  EXPECT_EQ(read.device, -1);
  EXPECT_EQ(settings::WithShutdownSettings(once, 73, 5, -1), once);
}

// Mostly broken line ends, where the two could disagree: lone CRs, LF before CR, no break at the
// end. The doubled [MAIN] has its VOLUME only under the second heading.
INSTANTIATE_TEST_SUITE_P(Contents, SettingsRoundTrip,
                         ::testing::Values(std::string(""), std::string("\r"), std::string("\n"), std::string("\r\r"),
                                           std::string("[MAIN]"), std::string("[MAIN]\r"), std::string("[MAIN]\n\r"),
                                           std::string("[MAIN]\r\nVOLUME=5\r"), std::string("x\r\r"),
                                           std::string("[Other]\rA=1\r"), std::string("\xEF\xBB\xBF"),
                                           std::string("[MAIN]\r\n[MAIN]\r\nVOLUME=1"),
                                           std::string("[MAIN]\r\n\r\n\r\n"), std::string("[ MAIN ]\r\nlast = '9'")));

// Gives each test an empty folder, named after the process and the test so that runs side by side
// do not share one.
class SettingsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("quillon-settings-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, and its files would upset
    // the tests that count entries.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path file() const { return folder_ / settings::kFileName; }
  std::filesystem::path folder_;
};

// A player killed at any moment of its settings write leaves the old file or the new
// one, whole: a writer that alternates two settings is killed at random moments.
TEST_F(SettingsFileOnDisk, KilledWriteLeavesTheOldOrTheNewFile) {
  // Without this first file, a kill before the first write was finished would leave no file at
  // all.
  settings::WriteSettingsFile(file(), 10, 1, 1);
  // The fixed seed repeats the same waits in each run; where in a write the kill lands still
  // varies.
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Volume and last station change together, 90 with 9 and 10 with 1, so a mixture of two
      // writes matches neither text below. The loop has no end, which keeps the child from running
      // on into the rest of the test.
      for (int i = 0;; ++i) settings::WriteSettingsFile(file(), i % 2 == 0 ? 90 : 10, i % 2 == 0 ? 9 : 1, 1);
    }
    // Between 500 and 20499 microseconds, so the kill can come early or after many writes.
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string text = fileio::ReadWholeFile(file());
    EXPECT_TRUE(text == "[MAIN]\r\nVOLUME=10\r\nLAST=1\r\nDevice=1\r\n" ||
                text == "[MAIN]\r\nVOLUME=90\r\nLAST=9\r\nDevice=1\r\n")
        << "round " << round << ": " << text;
  }
  // What the killed writes left beside the file goes at the next start.
  settings::ReadSettingsFile(file());
  // One entry is left, the settings file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

// Only the temporaries of this file whose process has ended are removed.
TEST_F(SettingsFileOnDisk, StartRemovesTheTemporariesOfEndedWritesOnly) {
  // Supplies the number of a process that has surely ended. It must be waited for, since an ended
  // child keeps its entry in the process table until then and would still seem to exist.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  // Leaves at once, without the exit handlers and stream buffers copied from the test process.
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = std::to_string(ended);
  const std::string alive = std::to_string(::getpid());
  // The full pattern: a dot, the file's name, ".tmp-", the number of an ended process, a dash and
  // a decimal number.
  const std::set<std::string> removed = {".radio_config.cfg.tmp-" + dead + "-0",
                                         ".radio_config.cfg.tmp-" + dead + "-17"};
  // Each name misses the pattern in one point: a process still running, a letter or nothing for
  // the last number, another file's name, no leading dot. The settings file itself must stay too.
  const std::set<std::string> kept = {".radio_config.cfg.tmp-" + alive + "-0", ".radio_config.cfg.tmp-" + dead + "-x",
                                      ".radio_config.cfg.tmp-" + dead + "-",   ".favorites.m3u.tmp-" + dead + "-0",
                                      "radio_config.cfg.tmp-" + dead + "-0",   settings::kFileName};
  for (const auto& names : {removed, kept}) {
    for (const std::string& name : names) std::ofstream(folder_ / name) << "[MAIN]\r\n";
  }
  // Fits the pattern by name, but is a folder, and so must stay.
  const std::string folderLike = ".radio_config.cfg.tmp-" + dead + "-5";
  std::filesystem::create_directory(folder_ / folderLike);

  // Reading is what clears up; the values it returns do not matter here.
  settings::ReadSettingsFile(file());

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) left.insert(entry.path().filename().string());
  std::set<std::string> expected = kept;
  expected.insert(folderLike);
  EXPECT_EQ(left, expected);
}

TEST_F(SettingsFileOnDisk, WriteThenReadRoundTrips) {
  settings::WriteSettingsFile(file(), 73, 4, 1);
  const auto values = settings::ReadSettingsFile(file());
  EXPECT_EQ(values.volume, 73);
  EXPECT_EQ(values.last, 4);
  // The reader accepts many spellings, so the exact bytes are checked as well.
  EXPECT_EQ(fileio::ReadWholeFile(file()), "[MAIN]\r\nVOLUME=73\r\nLAST=4\r\nDevice=1\r\n");
}

// The announcements' switch is written only once the user has moved it, and reads back.
TEST_F(SettingsFileOnDisk, TitleBalloonsSwitchIsWrittenWhenGiven) {
  // A switch given as nullopt leaves its line in the file as it is, or absent.
  settings::WriteSettingsFile(file(), 73, 4, 1, {.titleBalloons = false, .splitByTitle = std::nullopt});
  EXPECT_FALSE(settings::ReadSettingsFile(file()).titleBalloons);
  settings::WriteSettingsFile(file(), 73, 4, 1);
  // The write just above gave no switch, yet the line written before it is still there: 0 is kept
  // and not set back to the default.
  EXPECT_EQ(fileio::ReadWholeFile(file()), "[MAIN]\r\nVOLUME=73\r\nLAST=4\r\nDevice=1\r\nTitleBalloons=0\r\n");
  settings::WriteSettingsFile(file(), 73, 4, 1, {.titleBalloons = true, .splitByTitle = std::nullopt});
  // True is also the default, but the file held 0 until this write, so the line must have been
  // replaced.
  EXPECT_TRUE(settings::ReadSettingsFile(file()).titleBalloons);
}

TEST_F(SettingsFileOnDisk, SplitByTitleSwitchIsWrittenWhenGiven) {
  settings::WriteSettingsFile(file(), 73, 4, 1, {.titleBalloons = std::nullopt, .splitByTitle = true});
  EXPECT_EQ(fileio::ReadWholeFile(file()), "[MAIN]\r\nVOLUME=73\r\nLAST=4\r\nDevice=1\r\nSplitByTitle=1\r\n");
  // The default is false, so this value can only come from the file.
  EXPECT_TRUE(settings::ReadSettingsFile(file()).splitByTitle);
}

TEST_F(SettingsFileOnDisk, UnreadableFileGivesDefaults) {
  // The path exists but cannot be read as a file; start-up must go on with the defaults and not
  // throw.
  std::filesystem::create_directory(file());  // a folder where the file should be
  const auto values = settings::ReadSettingsFile(file());
  EXPECT_EQ(values.volume, 48);
  EXPECT_EQ(values.last, 0);
}

// Holds the size limit for written files low (also for root), so that every write
// that grows a file past it fails with EFBIG instead of a signal.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, not just for one file, so keep the object's scope down
  // to the write under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Comes before the limit is lowered, because the signal's default action would end the test
    // process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Works in reverse order: the limit goes back up before the signal can end the process again.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  // Both limits as they were found, put back by the destructor.
  rlimit old_{};
  void (*previousHandler_)(int) = nullptr;
};

// The new text is put together from the old one, so it grows by the keys that were missing and
// runs into the limit.
TEST_F(SettingsFileOnDisk, FailedWriteNamesTheFileAndLeavesTheOldOneWhole) {
  const std::string old = "[MAIN]\r\nVOLUME=10\r\nStartTray=1\r\n";
  fileio::WriteWholeFile(file(), old);
  {
    // The old text has 32 bytes. The new one would have 50, as LAST=1 adds 8 and Device=1 adds 10
    // with their line breaks.
    const FileSizeLimit limit(old.size());  // the new text is longer than the old
    try {
      settings::WriteSettingsFile(file(), 50, 1, 1);
      // Reached only if nothing was thrown; it records the failure and lets the remaining checks
      // run.
      ADD_FAILURE() << "write beyond the size limit succeeded";
    } catch (const settings::SettingsWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + file().string());
    }
  }
  // The failed write must not have touched the file, not even the VOLUME line, whose length would
  // not have changed.
  EXPECT_EQ(fileio::ReadWholeFile(file()), old);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsFileOnDisk, FailedWriteWhenFolderIsMissing) {
  // The folder "gone" is not created here, and the write must report that instead of creating it.
  const auto file = folder_ / "gone" / settings::kFileName;
  EXPECT_THROW(settings::WriteSettingsFile(file, 50, 1, 1), settings::SettingsWriteError);
}

// A write has to read the old text to keep its other lines. When that fails it must give up, since
// going on as if the file were empty would lose them.
TEST_F(SettingsFileOnDisk, FailedWriteWhenTheFileCannotBeRead) {
  std::filesystem::create_directory(file());
  // Lets the last check show that the folder and what it holds were left alone.
  std::ofstream(file() / "keep") << "x";
  EXPECT_THROW(settings::WriteSettingsFile(file(), 50, 1, 1), settings::SettingsWriteError);
  EXPECT_TRUE(std::filesystem::exists(file() / "keep"));
}

}  // namespace
