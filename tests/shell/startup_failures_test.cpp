// The audio start-up failures that end the program: a wrong library version or an
// output that cannot be opened end it at once, before the window shows; a wrong
// effects add-on lets start-up finish and ends the program when its loop starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/codepage/codepage.h"
#include "platform/fileio/file_access.h"
#include "player/shell/main_window.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

namespace {

// A program folder with one station, and every message box printed to stderr so
// that a death test can see it.
class StartupFailure : public testing::Test {
 protected:
  void SetUp() override {
    // The scripted library runs a thread of its own, which a forked child would lack.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fileio::WriteWholeFile(folder() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://one.test/\r\n");
    scripted_audio::Reset();
  }

  std::filesystem::path folder() const { return dir_.Path(); }

  // The text on one line, its line breaks written as \r and \n.
  static std::string oneLine(const std::u16string& text) {
    std::string line;
    for (const char c : codepage::ToUtf8(text)) {
      if (c == '\r') {
        line += "\\r";
      } else if (c == '\n') {
        line += "\\n";
      } else {
        line += c;
      }
    }
    return line;
  }

  // Prints every box, so that a death test can see it.
  class PrintingDesktop : public RecordingDesktop {
   public:
    void showMessage(QWidget* owner, const Message& message) override {
      std::fprintf(stderr, "box owner=%d caption=[%s] icon=%d text=[%s]\n", owner != nullptr,
                   message.title.toStdString().c_str(), message.icon == Message::Icon::Error,
                   oneLine(message.text.toStdU16String()).c_str());
    }
  };

  // Runs the program's start-up and message loop in this process.
  int runProgram() {
    int argc = 1;
    char name[] = "Quillon";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PrintingDesktop desktop;
    MainWindow window(folder(), desktop);
    window.show();
    // A loop that does not end by itself fails the test instead of hanging it.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    return QApplication::exec();
  }

  test_support::TempDir dir_;
};

using StartupFailureDeathTest = StartupFailure;

TEST_F(StartupFailureDeathTest, WrongLibraryVersionEndsAtOnce) {
  EXPECT_EXIT(
      {
        scripted_audio::SetVersions(0x02030000, 0x02040000);
        runProgram();
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      R"(box owner=0 caption=\[Error\] icon=1 text=\[An incorrect version of BASS.DLL was loaded\])");
}

TEST_F(StartupFailureDeathTest, OutputThatCannotOpenEndsAtOnceWithTheLibrarysCode) {
  EXPECT_EXIT(
      {
        scripted_audio::FailInit(1, BASS_ERROR_DRIVER);
        runProgram();
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      R"(box owner=1 caption=\[Error\] icon=0 text=\[Can't initialize device\\r\\n\(error code: 3\)\])");
}

TEST_F(StartupFailure, WrongEffectsVersionEndsWhenTheLoopStarts) {
  scripted_audio::SetVersions(0x02040000, 0x01000000);
  EXPECT_EQ(runProgram(), 0);
  // Start-up had finished: the shutdown wrote the settings and released the output.
  EXPECT_TRUE(std::filesystem::exists(folder() / "radio_config.cfg"));
  EXPECT_TRUE(scripted_audio::OpenDevices().empty());
}

}  // namespace
