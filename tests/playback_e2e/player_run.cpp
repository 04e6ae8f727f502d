/*
 * Turns a list of stations and a settings text into files in a temporary folder, then runs a real
 * window on that folder. Construction only writes files and hooks up the message boxes; start()
 * creates the window that clickPlay() dereferences, so it must come first. The played sound is
 * read back from the raw file.
 */
#include "tests/playback_e2e/player_run.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/player_support/window_parts.h"
#include "tests/support/pcm_analysis.h"

using namespace window_parts;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Playlist(const std::vector<Station>& stations) {
  std::string text = "#EXTM3U\r\n";
  // One station "A" gives "#EXTINF:-1,A" and its address on the next line; neither is escaped, so
  // a line break in either would split the entry.
  for (const Station& station : stations) text += "#EXTINF:-1," + station.name + "\r\n" + station.url + "\r\n";
  return text;
}

}  // namespace

PlayerRun::PlayerRun(const std::vector<Station>& stations, const std::string& settings)
    : folder_("quillon-e2e-"), recording_(folder_.File("output.raw")) {
  WriteFile(folder_.Path() / "favorites.m3u", Playlist(stations));
  if (!settings.empty()) WriteFile(folder_.Path() / "radio_config.cfg", settings);
  desktop_.onMessage = [this](const Message& message) { boxes_.append(message.text); };
}

PlayerRun::~PlayerRun() {
  // The history watches labels of the window, so it lets go of them before they are destroyed.
  history_.forget();
  window_.reset();
}

MainWindow& PlayerRun::start() {
  setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
  window_ = std::make_unique<MainWindow>(folder_.Path(), desktop_);
  const MainWindowWidgets& widgets = Widgets(*window_);
  for (const QLabel* label : {widgets.titleLabel, widgets.stationLabel, widgets.bitrateLabel}) history_.watch(label);
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) throw std::runtime_error("the window was not shown");
  return *window_;
}

void PlayerRun::clickPlay() const {
  QTest::mouseClick(Widgets(*window_).playButton, Qt::LeftButton);
}

std::size_t PlayerRun::framesPlayed() const {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(recording_, error);
  // A frame takes 4 bytes: 176400 bytes are 44100 frames. A file that does not exist yet counts as
  // 0.
  return error ? 0 : static_cast<std::size_t>(bytes / 4);
}

std::vector<float> PlayerRun::recording() const {
  return test_support::ReadDiskAudioFile(recording_).Mono();
}
