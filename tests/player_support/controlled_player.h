#pragma once
// A controller over a real session and station list in a temporary program folder, for
// the tests of what drives it; the scripted audio library plays.

#include <QtTest>

#include <string_view>

#include "platform/fileio/file_access.h"
#include "player/control/player_controller.h"
#include "player/playback/session.h"
#include "player/stations/station_list_model.h"
#include "tests/support/temp_dir.h"

namespace player_test {

struct ControlledPlayer {
  static constexpr int kWaitMs = 5000;

  // favorites: the station list's file; selectedRow: the list view's selection at first.
  explicit ControlledPlayer(std::string_view favorites, int selectedRow = 0)
      : outputStarted(session.startOutput().deviceOpened),
        listed(list(favorites)),
        selected(selectedRow),
        controller(session, stations,
                   control::StationChoice{[this] { return selected; }, [this](int row) { selected = row; }}) {}
  ControlledPlayer(const ControlledPlayer&) = delete;
  ControlledPlayer& operator=(const ControlledPlayer&) = delete;

  // Until the station asked for has answered.
  void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!session.isConnecting(), kWaitMs); }

  test_support::TempDir dir;
  playback::Session session;
  bool outputStarted;
  stations::StationListModel stations{dir.Path()};
  bool listed;
  // The list view's selection, as the controller sees it.
  int selected;
  control::PlayerController controller;

 private:
  bool list(std::string_view favorites) {
    fileio::WriteWholeFile(dir.Path() / "favorites.m3u", favorites);
    return stations.load().ok();
  }
};

}  // namespace player_test
