#pragma once
// The window's menu bar, above the client area: S&tation (Play/Stop, pause, back and
// forth, live, record, save the last minutes, the volume and its mute, the loudness levelling, Quit), Stat&ions (the
// list's commands and Find stations), &View (Recent titles) and &Help (Keys, About). Its items are the very actions the
// keys, the context menus and the tray menu use, so each shows its key, and each is enabled where its command can act.
// The window grows by the bar's height and everything in it moves down by as much: inside the client area nothing
// moves.
//
// UI thread only.

#include <QMenuBar>

#include <vector>

#include "player/shell/keys_window.h"

class QAction;
class StationListActions;
class TimeShiftControls;
class WindowCommands;

class MenuBar : public QMenuBar {
  Q_OBJECT

 public:
  struct Parts {
    WindowCommands& window;
    StationListActions& stations;
    TimeShiftControls& timeShift;
    // The station list, whose own keys the list of keys says are its.
    const QWidget& list;
    // Mute (M), the volume bar's.
    QAction& mute;
    // The switch that levels every station's loudness.
    QAction& levelling;
  };

  // Puts itself over window, whose client area is clientSize.
  MenuBar(Parts parts, QWidget& window, QSize clientSize);

  // The Station menu, for commands over what plays.
  QMenu* stationMenu() const { return station_; }

  // Every key of the window and what it does: those of the menus' commands, then those
  // that no menu item shows.
  std::vector<KeyRow> keys() const;

 private:
  void placeOver(QWidget& window, QSize clientSize);

  Parts parts_;
  QMenu* station_ = nullptr;  // each menu a child of this bar
  QMenu* stations_ = nullptr;
  QMenu* view_ = nullptr;
  QMenu* help_ = nullptr;
};
