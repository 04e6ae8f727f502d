#pragma once
// One run of the player for a test: a fresh program folder with its station list and
// settings file, the default output device recorded into a file of its own, message
// boxes and beeps recorded by a stand-in desktop, and the window built and destroyed
// as the program does at start and at exit.

#include <QString>
#include <QStringList>
#include <QTest>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "player/shell/main_window.h"
#include "tests/playback_e2e/label_history.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/support/temp_dir.h"

struct Station {
  std::string name;
  std::string url;
};

class PlayerRun {
 public:
  // Writes favorites.m3u (the stations in order) and, when settings is not empty,
  // radio_config.cfg with that text.
  PlayerRun(const std::vector<Station>& stations, const std::string& settings = "");
  // Destroys the window (the program's shutdown) before the folder goes.
  ~PlayerRun();
  PlayerRun(const PlayerRun&) = delete;
  PlayerRun& operator=(const PlayerRun&) = delete;

  // Points the default device at this run's recording, then builds and shows the
  // window: start-up opens the device, so the order matters. The history watches the
  // title, station and bitrate labels from the end of start-up on.
  MainWindow& start();
  // Presses Play/Stop with the mouse.
  void clickPlay() const;

  // The message boxes shown so far, by their text, and the beeps (a Play press while a
  // connection is under way beeps).
  const QStringList& boxes() const { return boxes_; }
  int beeps() const { return desktop_.beeps; }
  LabelHistory& history() { return history_; }

  // The program folder, where the run's files are kept (the user may write there).
  const std::filesystem::path& folder() const { return folder_.Path(); }
  // Frames the default device has played so far.
  std::size_t framesPlayed() const;
  // What it played, as mono samples (full scale 1.0).
  std::vector<float> recording() const;

 private:
  test_support::TempDir folder_;
  std::string recording_;
  LabelHistory history_;
  // Filled by the desktop, which the window calls on the UI thread; read there.
  QStringList boxes_;
  RecordingDesktop desktop_;
  std::unique_ptr<MainWindow> window_;
};

// The main of a test program of the player's window: the label-watching application
// at the pixel sizes the window is laid out for, then the QtTest object's slots.
template <class WindowTest>
int RunWindowTest(int argc, char** argv) {
  LabelWatchingApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}
