// The library's threads end with the process. A program that frees its stream just
// before it returns from main, or leaves it open, or whose stream could not open,
// leaves no thread of the stream running at the end of its exit; built with
// AddressSanitizer, LeakSanitizer finds nothing either (a network thread that
// outlived the exit used to leave OpenSSL's per-thread state behind).

#include <gtest/gtest.h>

#include <string>

#include "tests/audio/audio_fixtures.h"
#include "tests/support/subprocess.h"

using namespace audio_test;

namespace {

struct ExitCase {
  const char* name;
  bool tls;
  const char* path;
  const char* mode;  // see exit_probe.cpp
};

class ExitWithStream : public ::testing::TestWithParam<ExitCase> {};

// The probe's exit status and everything it printed.
std::pair<int, std::string> RunProbe(const std::string& url, const std::string& mode) {
  return test_support::RunForOutput({std::string(QUILLON_BINARY_DIR) + "/tests/audio_exit_probe", url, mode});
}

TEST_P(ExitWithStream, LeavesNothingRunningOrLeaked) {
  const FaultStation& station = GetParam().tls ? FaultStations::Tls() : FaultStations::Plain();
  // The threads' last moments and the exit race: a few runs each.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const auto [code, output] = RunProbe(station.Url(GetParam().path), GetParam().mode);
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    if (GetParam().tls) {
      EXPECT_NE(output.find("open: 10"), std::string::npos) << output;  // BASS_ERROR_SSL
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitWithStream,
                         ::testing::Values(ExitCase{"FreedJustBeforeExit", false, "/icy?metaint=4000&title=Exit",
                                                    "freed"},
                                           ExitCase{"OpenAtExit", false, "/icy?metaint=4000&title=Exit", "open"},
                                           ExitCase{"UntrustedCertificate", true, "/file.mp3", "failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new FaultStations);
  return RUN_ALL_TESTS();
}
