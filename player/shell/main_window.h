#pragma once
// The main window: lays out its widgets and wires them to the playback session, the
// settings, the station list and the tray. Start-up reads the settings, the station
// list and the audio output, in that order; closing writes the settings and releases
// the audio library.

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "player/shell/announcing_label.h"
#include "player/shell/widgets.h"
#include "player/stations/station.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class RecentTitlesWindow;
class StationListActions;
class QPushButton;
class QScrollBar;
class TimeShiftControls;
class TitleBalloons;
class TrayIcon;
class TrayMenu;
struct TrayMenuContent;
class Desktop;
class FindStationsWindow;

namespace desktop_bus {
class DesktopBus;
class SystemEvents;
class TitleNotifications;
}  // namespace desktop_bus
namespace directory {
class DirectoryClient;
}
namespace history {
class RecentTitlesModel;
}
namespace playback {
class Session;
}
namespace stations {
class StationListModel;
}
namespace visual {
class Oscilloscope;
class ScopeView;
}  // namespace visual

// The window's widgets, in the order of their places.
struct MainWindowWidgets {
  AutoSizeLabel* volumeLabel;
  QScrollBar* volumeBar;
  DeviceBox* deviceBox;
  StationListView* stationList;
  // Over the list's bottom edge while a filter is typed.
  QLineEdit* stationFilter;
  AutoSizeLabel* groupLabel;
  QPushButton* downloadButton;
  QGroupBox* nowPlayingFrame;
  AnnouncingLabel* titleLabel;
  AnnouncingLabel* stationLabel;
  AnnouncingLabel* bitrateLabel;
  visual::ScopeView* scopeView;
  QPushButton* playButton;
  QPushButton* aboutButton;
  QPushButton* closeButton;
};

// The web page that Download Radiolist opens: ready-made M3U station lists.
inline constexpr char kPlaylistDownloadPage[] = "https://www.radio-browser.info/";

// Everything in it runs on the UI thread.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The picture on the Play button: what pressing it does next.
  enum class PlayFace { Play, Stop };

  // The render tick: about 30 pictures a second while the window is seen, a few when
  // hidden or minimised, where nothing is drawn.
  static constexpr int kRenderIntervalMs = 33;
  static constexpr int kHiddenRenderIntervalMs = 250;

  // programFolder holds the settings file, favorites.m3u and the stations folder;
  // the program passes the folder of its executable. desktop outlives the window.
  MainWindow(std::filesystem::path programFolder, Desktop& desktop, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const MainWindowWidgets& widgets() const { return widgets_; }
  playback::Session& session() { return *session_; }
  TrayIcon& tray() { return *tray_; }
  TrayMenu& trayMenu() { return *trayMenu_; }
  StationListActions& stationActions() { return *stationActions_; }
  stations::StationListModel& stations() const { return *stations_; }
  history::RecentTitlesModel& recentTitles() const { return *recentTitles_; }
  TitleBalloons& titleBalloons() { return *balloons_; }
  TimeShiftControls& timeShiftControls() { return *timeShift_; }
  PlayFace playFace() const { return playFace_; }
  const QTimer& renderTimer() const { return renderTimer_; }
  // Registered on the session bus when there is one.
  const desktop_bus::DesktopBus& desktopBus() const { return *bus_; }
  // Made when "Find stations" first opens; null before.
  FindStationsWindow* findStationsWindow() const { return findWindow_.get(); }

 public slots:
  // Play, or Stop while a station is heard; beeps while a station is connecting.
  void playOrStop();
  void changeDevice();
  void renderScope();
  // Shows the window again from the tray.
  void showFromTray();
  // Opens "Recent titles" (Ctrl+H, the tray menu, the frame's context menu).
  void showRecentTitles();
  // Opens "Find stations" (Ctrl+F, the station list's context menu, the tray menu);
  // the station directory is first asked for anything then.
  void showFindStations();
  // The Close command from outside the window (the desktop bus, a signal to end): it
  // also ends the event loop when the window is hidden in the tray, where closing it
  // would not.
  void closeProgram();
  // Plays an address that is not in the list, without adding it.
  void playAddress(const QString& address);
  // Plays a station that is not in the list (one found in the directory), as a listed
  // one plays.
  void playUnlisted(const stations::Station& station);

 protected:
  // Minimising the window puts it into the tray.
  void changeEvent(QEvent* event) override;

 private:
  void createWidgets();
  void createTrayMenu();
  TrayMenuContent trayMenuContent() const;
  void createShortcuts();
  void setTabOrder();
  void connectSession();

  void startUp();
  void loadStationList();
  void startAudioOutput();
  void selectSavedDevice(std::optional<int> saved);
  void createScope();
  void startInTray();
  void minimiseToTray();
  void writeSettings();

  void togglePlayback();
  void playStation(const stations::Station& station);
  void createDesktopBus();
  void playFromDesktop();
  void pauseFromDesktop();
  void stopFromDesktop();
  void stepStation(int step);
  void playRow(int row);
  void moveVolume(int step);
  void spacePressed();
  void setPlayFace(PlayFace face);
  void showVolume(int percent);
  void showError(const QString& text);
  void showAbout();
  void openDownloadPage();
  void showStationIcons();
  // The file:// address of the station's saved icon, or empty.
  QString artUrl(const stations::Station& station) const;

  const std::filesystem::path folder_;
  Desktop& desktop_;
  MainWindowWidgets widgets_{};
  std::unique_ptr<playback::Session> session_;
  std::unique_ptr<stations::StationListModel> stations_;
  std::unique_ptr<history::RecentTitlesModel> recentTitles_;
  std::unique_ptr<visual::Oscilloscope> scope_;
  TrayIcon* tray_ = nullptr;                      // child of this window
  TitleBalloons* balloons_ = nullptr;             // child of this window
  TrayMenu* trayMenu_ = nullptr;                  // child of this window
  StationListActions* stationActions_ = nullptr;  // child of this window
  TimeShiftControls* timeShift_ = nullptr;        // child of this window
  // The recordings' split switch as the settings file had it at start.
  bool splitByTitleAtStart_ = false;
  RecentTitlesWindow* recentWindow_ = nullptr;  // child of this window, made when first opened
  // The station heard now, as the frame names it: what a title heard is kept with.
  QString stationName_;
  // The settings' address for looking a title up.
  QString titleSearch_;
  // The settings' station directory servers; empty: the directory's own list.
  QStringList directoryServers_;
  desktop_bus::TitleNotifications* notifications_ = nullptr;  // child of this window
  desktop_bus::SystemEvents* systemEvents_ = nullptr;         // child of this window
  // The announcements' switch as the settings file had it at start.
  bool titleBalloonsAtStart_ = true;
  desktop_bus::DesktopBus* bus_ = nullptr;  // child of this window
  // The station asked for last, listed or not: what the desktop's Play plays when
  // nothing is selected.
  std::optional<stations::Station> lastStation_;
  QTimer renderTimer_;
  QIcon playIcon_;
  QIcon stopIcon_;
  PlayFace playFace_ = PlayFace::Play;
  // Made when "Find stations" first opens. The window goes first: it cancels what it
  // asked the client for.
  std::unique_ptr<directory::DirectoryClient> directory_;
  std::unique_ptr<FindStationsWindow> findWindow_;
};
