// `quillon --help` and `--version`: only as the only argument; anything else is a
// station to play.

#include <gtest/gtest.h>

#include <vector>

#include "player/shell/command_line_info.h"

namespace {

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
  EXPECT_EQ(InfoOf({"http://radio.test/--help"}), CommandLineInfo::None);
  EXPECT_EQ(InfoOf({"--versions"}), CommandLineInfo::None);
}

TEST(CommandLineInfo, TextsNameTheUsageAndTheVersion) {
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::Help).startsWith(QStringLiteral("Usage: quillon ")));
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::Version).startsWith(QStringLiteral("Quillon ")));
  EXPECT_TRUE(CommandLineInfoText(CommandLineInfo::None).isEmpty());
}

}  // namespace
