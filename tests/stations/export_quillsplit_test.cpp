// An exported list goes through Quillsplit as a user would run it: one station file
// per station, named as the list shows it, holding its address.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/splitter/split_run.h"
#include "tests/stations/station_files.h"

namespace {

TEST(ExportThroughQuillsplit, EveryStationBecomesItsFile) {
  stationtest::ProgramFolder folder;
  auto& model = folder.LoadPlaylist(
      "#EXTM3U\n#EXTINF:-1 group-title=\"Jazz, Soul\",Alpha, live\nhttp://127.0.0.1/a\n"
      "#EXTINF:-1 group-title=\"Rock\",Caf\xC3\xA9 B\nhttps://127.0.0.1/b?x=1&y=2\n");
  ASSERT_TRUE(model.addStation({"No group", "http://127.0.0.1/n", ""}).ok);
  // Its directory id rides along in the export, and changes nothing of its name.
  ASSERT_TRUE(
      model.addStation({"Found, too", "http://127.0.0.1/f", "Rock", "96062a7b-0601-11e8-ae97-52543be04c81"}).ok);

  for (const std::optional<QString>& group : {std::optional<QString>(), std::optional<QString>("Rock")}) {
    splittest::ProgramFolder split;
    const QByteArray exported = model.exportPlaylist(group);
    const auto playlist = split.WriteWorkFile(
        "export.m3u", std::string_view(exported.constData(), static_cast<std::size_t>(exported.size())));
    const splittest::RunResult run = split.Run({playlist.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::map<std::string, std::string> expected{{"Caf\xC3\xA9 B", "https://127.0.0.1/b?x=1&y=2\r\n"},
                                                {"Found, too", "http://127.0.0.1/f\r\n"}};
    if (!group) {
      expected["Alpha, live"] = "http://127.0.0.1/a\r\n";
      expected["No group"] = "http://127.0.0.1/n\r\n";
    }
    EXPECT_EQ(splittest::ReadFolder(split.Stations()), expected);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
