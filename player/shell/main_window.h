#pragma once
// The main window: lays out its widgets and wires them to the player's controller, the
// settings, the station list and the tray; it decides nothing about playback. Start-up reads the settings, the station
// list and the audio output, in that order; closing writes the settings and releases
// the audio library.

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "player/control/player_controller.h"
#include "player/control/sleep_timer.h"
#include "player/shell/announcing_label.h"
#include "player/shell/player_settings.h"
#include "player/shell/widgets.h"
#include "player/stations/station.h"

class AutostartSwitch;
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
class VolumeControls;
struct TrayMenuContent;
class DesktopServices;
class FailureNotices;
class FindStationsWindow;
class KeysWindow;
class MenuBar;
class WindowCommands;
class NowPlayingPanel;
class SleepTimerMenu;
namespace alarms {
class AlarmClock;
}

namespace recording_schedule {
class ScheduledRecorder;
}

namespace desktop_bus {
class DesktopBus;
class SystemEvents;
class TitleNotifications;
}  // namespace desktop_bus
namespace directory {
class DirectoryClient;
class SavedIcons;
}  // namespace directory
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

// The window's widgets, in the order of their places, each found by its object name.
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

// The widgets of window, found by their object names (the report at close, tests).
MainWindowWidgets WidgetsOf(const QWidget& window);

// The web page that Download Radiolist opens: ready-made M3U station lists.
inline constexpr char kPlaylistDownloadPage[] = "https://www.radio-browser.info/";

// Everything in it runs on the UI thread.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The render tick: about 30 pictures a second while the window is seen, a few when
  // hidden or minimised, where nothing is drawn.
  static constexpr int kRenderIntervalMs = 33;
  static constexpr int kHiddenRenderIntervalMs = 250;
  // How long a start into the tray waits for the notification area, and how often it
  // looks.
  static constexpr int kTrayWaitMs = 60'000;
  static constexpr int kTrayWaitIntervalMs = 500;

  // programFolder holds the settings file, favorites.m3u and the stations folder;
  // the program passes the folder of its executable. desktop outlives the window.
  MainWindow(std::filesystem::path programFolder, DesktopServices& desktop, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

 public slots:
  // Shows the window again from the tray.
  void showFromTray();
  // Opens "Recent titles" (Ctrl+H, the tray menu, the frame's context menu).
  void showRecentTitles();
  // Opens "Find stations" (Ctrl+F, the station list's context menu, the tray menu);
  // the station directory is first asked for anything then.
  void showFindStations();
  // Opens "Scheduled recordings" (the Station menu, the tray menu).
  void showScheduledRecordings();
  // Starts hidden in the notification area (`quillon --in-tray`); minimised on the
  // taskbar while there is none yet, for up to kTrayWaitMs.
  void startHidden();
  // The Close command from outside the window (the desktop bus, a signal to end): it
  // also ends the event loop when the window is hidden in the tray, where closing it
  // would not.
  void closeProgram();
  // Plays an address that is not in the list, without adding it, as the desktop's
  // request (`quillon URL`): a failure is a notification.
  void playAddress(const QString& address);

 protected:
  // Minimising the window puts it into the tray; a new palette redraws the pictures.
  void changeEvent(QEvent* event) override;

 private slots:
  void changeDevice();
  void renderScope();

 private:
  void createWidgets();
  void createTrayMenu();
  TrayMenuContent trayMenuContent() const;
  void createShortcuts();
  void setTabOrder();
  void connectController();

  void makeUserFolders() const;
  void createLevellingSwitch();
  void createSleepTimer();
  void createScheduledRecordings();
  void createAlarms();
  void showAlarms();
  void createAutostartSwitch();
  void startUp();
  void loadStationList();
  void startAudioOutput();
  void selectSavedDevice(std::optional<int> saved);
  void createScope();
  void startInTray();
  void minimiseToTray();
  void writeSettings();

  void createDesktopBus();
  void spacePressed();
  // The Play button's pictures, with rims that stand out from the palette's buttons.
  void makeFacePictures();
  void showFace(control::PlayFace face);
  void showVolume(int percent);
  void showError(const QString& text);
  void showAbout();
  void showKeys();
  void createFindButton();
  void openDownloadPage();
  void announceStation(const stations::Station& station);
  // MPRIS OpenUri: a stream's address, or a playlist file's file:// address.
  void openFromDesktop(const QString& uri);

  const fileio::FilePlaces places_;
  DesktopServices& desktop_;
  const PlayerSettings settings_;
  MainWindowWidgets widgets_{};
  // Before the session, which reads and fills it until it goes.
  std::unique_ptr<playback::StationLoudness> loudness_;
  std::unique_ptr<playback::Session> session_;
  std::unique_ptr<stations::StationListModel> stations_;
  std::unique_ptr<history::RecentTitlesModel> recentTitles_;
  std::unique_ptr<directory::SavedIcons> icons_;
  std::unique_ptr<visual::Oscilloscope> scope_;
  control::PlayerController* controller_ = nullptr;             // child of this window
  TrayIcon* tray_ = nullptr;                                    // child of this window
  TitleBalloons* balloons_ = nullptr;                           // child of this window
  TrayMenu* trayMenu_ = nullptr;                                // child of this window
  StationListActions* stationActions_ = nullptr;                // child of this window
  TimeShiftControls* timeShift_ = nullptr;                      // child of this window
  WindowCommands* commands_ = nullptr;                          // child of this window
  MenuBar* menuBar_ = nullptr;                                  // child of this window
  KeysWindow* keysWindow_ = nullptr;                            // child of this window, made when first opened
  QPushButton* findButton_ = nullptr;                           // child of this window
  NowPlayingPanel* panel_ = nullptr;                            // child of this window
  VolumeControls* volume_ = nullptr;                            // child of this window
  QAction* levelling_ = nullptr;                                // child of this window
  control::SleepTimer* sleepTimer_ = nullptr;                   // child of this window
  SleepTimerMenu* sleepMenu_ = nullptr;                         // child of this window
  recording_schedule::ScheduledRecorder* scheduler_ = nullptr;  // child of this window
  alarms::AlarmClock* alarmClock_ = nullptr;                    // child of this window
  QAction* alarmsAction_ = nullptr;                             // child of this window
  AutostartSwitch* autostart_ = nullptr;                        // child of this window
  FailureNotices* failures_ = nullptr;                          // child of this window
  RecentTitlesWindow* recentWindow_ = nullptr;                  // child of this window, made when first opened
  desktop_bus::TitleNotifications* notifications_ = nullptr;    // child of this window
  desktop_bus::SystemEvents* systemEvents_ = nullptr;           // child of this window
  desktop_bus::DesktopBus* bus_ = nullptr;                      // child of this window
  QTimer renderTimer_;
  QIcon playIcon_;
  QIcon stopIcon_;
  // Made when "Find stations" first opens. The window goes first: it cancels what it
  // asked the client for.
  std::unique_ptr<directory::DirectoryClient> directory_;
  std::unique_ptr<FindStationsWindow> findWindow_;
};
