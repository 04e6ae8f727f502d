#pragma once
// The tray icon's menu: what plays now, Play/Stop, the stations by group, Find
// stations, the recent titles, the switch of the title notifications, Show/Hide and
// Quit. It is made anew each time it is about to show, from what the window hands it
// then, so nothing keeps it up to date in between.

#include <QMenu>
#include <QString>

#include <functional>
#include <vector>

struct TrayMenuStation {
  QString name;
  QString group;  // empty: no group
  int row = 0;    // its row in the station list
};

// What the menu shows, read when it is about to show.
struct TrayMenuContent {
  QString station;  // empty while nothing plays
  QString title;
  bool playing = false;
  bool windowShown = false;
  bool titleNotifications = true;
  // In list order; more than kStationsPerGroup of a group are never shown, so a
  // window of many stations hands only the first ones of each and one more.
  std::vector<TrayMenuStation> stations;
};

// What its items do.
struct TrayMenuCommands {
  std::function<TrayMenuContent()> content;
  std::function<void()> playOrStop;
  // Adds the commands over what is kept of the station: pause, live, record, save.
  std::function<void(QMenu& menu)> addTimeShift;
  // Adds the loudness levelling's switch; none when not given.
  std::function<void(QMenu& menu)> addLevelling;
  // Adds the sleep timer's menu; none when not given.
  std::function<void(QMenu& menu)> addSleepTimer;
  // Adds the alarms' entry; none when not given.
  std::function<void(QMenu& menu)> addAlarms;
  // Adds "Start with the desktop"; none when not given.
  std::function<void(QMenu& menu)> addAutostart;
  std::function<void(int row)> playRow;
  std::function<void()> showWindow;
  std::function<void()> hideWindow;
  std::function<void(bool on)> setTitleNotifications;
  std::function<void()> showRecentTitles;
  std::function<void()> showFindStations;
  // Opens the scheduled recordings; none when not given.
  std::function<void()> showScheduledRecordings;
  std::function<void()> quit;
};

class TrayMenu : public QMenu {
  Q_OBJECT

 public:
  // A group lists this many stations, then "More..." that shows the window.
  static constexpr int kStationsPerGroup = 30;

  TrayMenu(TrayMenuCommands commands, QWidget* parent);

  // Makes the items from the content the window gives now; aboutToShow calls it.
  void rebuild();

 private:
  void addNowPlaying(const TrayMenuContent& content);
  void addStations(const std::vector<TrayMenuStation>& stations);
  // items: indexes into stations.
  void addStationItems(QMenu* menu, const std::vector<int>& items, const std::vector<TrayMenuStation>& stations);

  TrayMenuCommands commands_;
};
