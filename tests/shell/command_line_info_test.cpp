// `quillon --help` and `--version`: only as the only argument; anything else is a
// station to play.

#include <gtest/gtest.h>

#include <vector>

#include "player/shell/command_line_info.h"

namespace {

// The cases feed argument lists to the command-line functions and compare what comes back; no
// window is opened. InfoOf puts the program's name in front, because CommandLineInfoOf takes a
// count and an array that begin with it, while StartRequestOf gets the arguments alone. The list
// is taken by value, so the insertion touches only the copy: {} arrives as a count of 1,
// {"--help"} as 2.
CommandLineInfo InfoOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quillon");
  return CommandLineInfoOf(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineInfo, AnsweredOnlyAsTheOnlyArgument) {
  EXPECT_EQ(InfoOf({"--help"}), CommandLineInfo::Help);
  EXPECT_EQ(InfoOf({"-h"}), CommandLineInfo::Help);
  EXPECT_EQ(InfoOf({"--version"}), CommandLineInfo::Version);
  EXPECT_EQ(InfoOf({}), CommandLineInfo::None);
  EXPECT_EQ(InfoOf({"--help", "list.m3u"}), CommandLineInfo::None);
  // An option's name at the end of an address, or with one letter more as in the next check, must
  // not match: the whole argument is compared.
  EXPECT_EQ(InfoOf({"http://radio.test/--help"}), CommandLineInfo::None);
  EXPECT_EQ(InfoOf({"--versions"}), CommandLineInfo::None);
}

TEST(CommandLineInfo, TextsNameTheUsageAndTheVersion) {
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::Help).startsWith(QStringLiteral("Usage: quillon ")));
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::Version).startsWith(QStringLiteral("Quillon ")));
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::None).isEmpty());
}

// The options count wherever they stand; everything else is a station, a file of an
// option's name given by its path.
TEST(CommandLineInfo, StartOptionsAndStations) {
  struct Case {
    QStringList arguments;
    bool inTray;
    bool findStations;
    QStringList stations;
  };
  for (const Case& c : {
           Case{{}, false, false, {}},
           Case{{"--in-tray"}, true, false, {}},
           Case{{"http://radio.test/", "--find-stations"}, false, true, {"http://radio.test/"}},
           Case{{"--find-stations", "--in-tray", "a.m3u", "b.pls"}, true, true, {"a.m3u", "b.pls"}},
           Case{{"./--in-tray", "--in-trays"}, false, false, {"./--in-tray", "--in-trays"}},
       }) {
    const StartRequest request = StartRequestOf(c.arguments);
    // EXPECT goes on after a mismatch, so the remaining rows still run; the joined arguments tell
    // which row failed.
    EXPECT_EQ(request.inTray, c.inTray) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(request.findStations, c.findStations) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(request.stations, c.stations) << c.arguments.join(' ').toStdString();
  }
}

}  // namespace
