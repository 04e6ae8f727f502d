#include "player/shell/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "catalogue/station_entry.h"
#include "catalogue/station_folder.h"
#include "platform/fileio/file_access.h"
#include "player/alarms/alarm_clock.h"
#include "player/desktop_bus/desktop_bus.h"
#include "player/desktop_bus/system_events.h"
#include "player/desktop_bus/title_notifications.h"
#include "player/directory/directory_client.h"
#include "player/directory/saved_icons.h"
#include "player/history/recent_titles_model.h"
#include "player/playback/session.h"
#include "player/recording_schedule/scheduled_recorder.h"
#include "player/shell/alarms_dialog.h"
#include "player/shell/autostart_switch.h"
#include "player/shell/desktop_services.h"
#include "player/shell/failure_notices.h"
#include "player/shell/find_stations_window.h"
#include "player/shell/keys_window.h"
#include "player/shell/menu_bar.h"
#include "player/shell/now_playing_panel.h"
#include "player/shell/open_argument.h"
#include "player/shell/pictures.h"
#include "player/shell/position_bar.h"
#include "player/shell/recent_titles_window.h"
#include "player/shell/scheduled_recordings_dialog.h"
#include "player/shell/sleep_timer_menu.h"
#include "player/shell/station_list_actions.h"
#include "player/shell/time_shift_controls.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "player/shell/tray_menu.h"
#include "player/shell/volume_bar_style.h"
#include "player/shell/volume_controls.h"
#include "player/shell/widgets.h"
#include "player/shell/window_commands.h"
#include "player/shell/window_placement.h"
#include "player/stations/station_filter_model.h"
#include "player/stations/station_list_model.h"
#include "player/visual/oscilloscope.h"
#include "player/visual/scope_view.h"

namespace {

// How long a balloon at the tray icon tells a scheduled recording's news.
constexpr int kScheduleBalloonMs = 10000;

constexpr int kClientWidth = 608;
constexpr int kClientHeight = 535;
constexpr int kIconSize = 16;
constexpr int kStationRowHeight = 15;
// The volume caption's room: up to the volume bar.
constexpr int kVolumeCaptionWidth = 75;
// Where the oscilloscope's trace starts and its zero line lies.
constexpr std::int32_t kTraceLeft = 0;
constexpr std::int32_t kZeroLine = 50;

void Describe(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A label of the "Currently playing" frame: fixed size, centred, word-wrapped, and
// an ampersand in a title or station name is shown as it is. Its accessible name says
// what it shows, since two of the three start empty.
AnnouncingLabel* FrameLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                            const QString& text, const QString& accessibleName, const QString& description) {
  auto* label = Place(new AnnouncingLabel(parent), name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  label->setText(text);
  Describe(label, accessibleName, description);
  return label;
}

// A label that sizes itself to its text whenever it changes, never smaller than its
// place. Its text (a group caption from a playlist) is shown as written, never as markup.
AutoSizeLabel* SizingLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& text) {
  auto* label = Place(new AutoSizeLabel(parent), name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumSize(width, height);
  label->setText(text);
  return label;
}

// The window is laid out for "Segoe UI" at 9 pt. Where it is missing, a face of
// similar width keeps captions clear of the widgets beside them; fontconfig's usual
// choice, DejaVu Sans, is a good deal wider.
QFont WindowFont() {
  QFont::insertSubstitutions(QStringLiteral("Segoe UI"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  return QFont(QStringLiteral("Segoe UI"), 9);
}

QString FolderText(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string());
}

template <typename Widget>
Widget* Named(const QWidget& parent, const char* name) {
  return parent.findChild<Widget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The list's caption of a group, "Group Title: Jazz", in the user's language; the group's
// own name as it is.
QString GroupLabelText(const QString& caption) {
  const std::u16string group = catalogue::GroupOfCaption(caption.toStdU16String());
  if (caption.isEmpty() || group.size() == static_cast<std::size_t>(caption.size())) return caption;
  return QCoreApplication::translate("MainWindow", "Group Title: %1").arg(QString::fromStdU16String(group));
}

}  // namespace

MainWindowWidgets WidgetsOf(const QWidget& window) {
  MainWindowWidgets w;
  w.volumeLabel = Named<AutoSizeLabel>(window, "volumeLabel");
  w.volumeBar = Named<QScrollBar>(window, "volumeBar");
  w.deviceBox = Named<DeviceBox>(window, "deviceBox");
  w.stationList = Named<StationListView>(window, "stationList");
  w.stationFilter = Named<QLineEdit>(window, "stationFilter");
  w.groupLabel = Named<AutoSizeLabel>(window, "groupLabel");
  w.downloadButton = Named<QPushButton>(window, "downloadButton");
  w.nowPlayingFrame = Named<QGroupBox>(window, "nowPlayingFrame");
  if (w.nowPlayingFrame != nullptr) {
    w.titleLabel = Named<AnnouncingLabel>(*w.nowPlayingFrame, "titleLabel");
    w.stationLabel = Named<AnnouncingLabel>(*w.nowPlayingFrame, "stationLabel");
    w.bitrateLabel = Named<AnnouncingLabel>(*w.nowPlayingFrame, "bitrateLabel");
  }
  w.scopeView = Named<visual::ScopeView>(window, "scopeView");
  w.playButton = Named<QPushButton>(window, "playButton");
  w.aboutButton = Named<QPushButton>(window, "aboutButton");
  w.closeButton = Named<QPushButton>(window, "closeButton");
  return w;
}

MainWindow::MainWindow(std::filesystem::path programFolder, DesktopServices& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      places_(fileio::FilePlacesFor(programFolder, catalogue::kUserFolderName)),
      desktop_(desktop),
      settings_(places_),
      loudness_(std::make_unique<playback::StationLoudness>(places_.data / playback::kStationLoudnessFileName)),
      session_(std::make_unique<playback::Session>()),
      stations_(std::make_unique<stations::StationListModel>(places_.data, places_.StarterFolderFor(places_.data))),
      recentTitles_(std::make_unique<history::RecentTitlesModel>(places_.data)),
      icons_(std::make_unique<directory::SavedIcons>(FolderText(places_.cache))) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Quillon " QUILLON_VERSION));
  setWindowIcon(ProgramIcon());
  setFont(WindowFont());
  setFixedSize(kClientWidth, kClientHeight);
  createWidgets();
  createFindButton();
  createLevellingSwitch();
  menuBar_ = new MenuBar(
      {*commands_, *stationActions_, *timeShift_, *widgets_.stationList, *volume_->muteAction(), *levelling_}, *this,
      QSize(kClientWidth, kClientHeight));
  createSleepTimer();
  createScheduledRecordings();
  createAlarms();
  createAutostartSwitch();
  // Once the menu bar has made the window its whole height.
  CentreOnScreen(*this);
  createShortcuts();
  setTabOrder();
  // The list has the keys at start: Delete, Alt+Down and typing to find work at once.
  widgets_.stationList->setFocus();
  connectController();
  // It follows start-up, so that a station played at once is known, and is seen on
  // the bus once the window is whole.
  createDesktopBus();
  startUp();
  bus_->publish();
}

MainWindow::~MainWindow() {
  renderTimer_.stop();
  // What a worker still reports while the settings are written reaches nothing here.
  session_->disconnect();
  controller_->disconnect();
  writeSettings();
  // Releases the audio library: a connection under way ends without reaching the window.
  session_.reset();
}

void MainWindow::createWidgets() {
  MainWindowWidgets& w = widgets_;
  w.volumeLabel = SizingLabel(this, "volumeLabel", 0, 0, 40, 15, tr("Volume"));

  w.volumeBar = Place(new QScrollBar(Qt::Horizontal, this), "volumeBar", 75, 0, 121, 19);
  w.volumeBar->setRange(0, 100);
  w.volumeBar->setSingleStep(1);
  w.volumeBar->setPageStep(1);
  w.volumeBar->setValue(50);
  w.volumeBar->setFocusPolicy(Qt::StrongFocus);
  Describe(w.volumeBar, tr("Volume"), tr("The volume, from 0 to 100 percent"));
  UseVolumeBarStyle(*w.volumeBar, *this);

  w.deviceBox = Place(new DeviceBox(this), "deviceBox", 336, 0, 201, 23);
  w.deviceBox->setEditable(false);
  Describe(w.deviceBox, tr("Output device"), tr("The sound device the station plays on"));

  w.stationList = Place(new StationListView(kStationRowHeight, this), "stationList", 16, 27, 313, 305);
  w.stationList->setStations(stations_.get(), new stations::StationFilterModel(w.stationList));
  // Only icons saved before: the list never asks the directory.
  w.stationList->setIconSize(QSize(kStationRowHeight - 2, kStationRowHeight - 2));
  stations_->setDecorationLookup([icons = icons_.get()](const QString& id) { return icons->icon(id); });
  controller_ = new control::PlayerController(*session_, *stations_,
                                              {[list = w.stationList] { return list->selectedRow(); },
                                               [list = w.stationList](int row) { list->selectRow(row); }},
                                              this);
  commands_ = new WindowCommands({*controller_, *w.stationList, *this, [this] { showRecentTitles(); },
                                  [this] { showKeys(); }, [this] { showAbout(); }, [this] { close(); }},
                                 this);
  commands_->setObjectName(QStringLiteral("windowCommands"));
  volume_ = new VolumeControls({*controller_, *w.volumeLabel, *w.volumeBar, *this}, kVolumeCaptionWidth, this);
  volume_->setObjectName(QStringLiteral("volumeControls"));
  // Read-only: what was typed into the list, shown where the list ends.
  w.stationFilter = Place(new QLineEdit(this), "stationFilter", 17, 310, 311, 21);
  w.stationFilter->setReadOnly(true);
  w.stationFilter->setFocusPolicy(Qt::NoFocus);
  w.stationFilter->hide();
  Describe(w.stationFilter, tr("Find in the list"),
           tr("The stations shown hold this text in their name; Esc clears it"));
  connect(w.stationList, &StationListView::filterTextChanged, w.stationFilter,
          [field = w.stationFilter](const QString& text) {
            field->setText(text);
            field->setVisible(!text.isEmpty());
          });
  Describe(w.stationList, tr("Stations"),
           tr("Enter or a click plays a station; a click on the station playing stops it"));
  w.groupLabel = SizingLabel(this, "groupLabel", 336, 95, 3, 15, QString());
  Describe(w.groupLabel, tr("Group"), tr("The group of the station playing"));
  w.downloadButton = Place(new QPushButton(tr("Download Radiolist"), this), "downloadButton", 415, 307, 122, 25);

  w.nowPlayingFrame = Place(new QGroupBox(tr("Currently playing"), this), "nowPlayingFrame", 16, 338, 497, 101);
  Describe(w.nowPlayingFrame, tr("Currently playing"), tr("What the station plays now"));
  w.nowPlayingFrame->setContextMenuPolicy(Qt::ActionsContextMenu);
  timeShift_ = new TimeShiftControls({*session_, desktop_, *this, *w.nowPlayingFrame, {w.volumeBar}},
                                     {settings_.recordingFolder(), settings_.splitByTitle()}, this);
  timeShift_->setObjectName(QStringLiteral("timeShiftControls"));
  timeShift_->addTo(*w.nowPlayingFrame);
  panel_ = Place(new NowPlayingPanel({*controller_, *timeShift_, *icons_, desktop_}, this), "nowPlayingPanel", 336, 27,
                 NowPlayingPanel::kWidth, NowPlayingPanel::kHeight);
  timeShift_->keepArrowsFor(panel_->positionBar());
  // The group caption lies within the panel, under the station's name.
  w.groupLabel->raise();
  auto* separator = new QAction(w.nowPlayingFrame);
  separator->setSeparator(true);
  w.nowPlayingFrame->addAction(separator);
  w.nowPlayingFrame->addAction(commands_->recentTitles());
  w.titleLabel = FrameLabel(w.nowPlayingFrame, "titleLabel", 8, 16, 483, 25, QString(), tr("Title"),
                            tr("The title the station announces"));
  w.stationLabel = FrameLabel(w.nowPlayingFrame, "stationLabel", 3, 33, 491, 41, tr("not playing"), tr("Station"),
                              tr("The station, or what the player is doing"));
  w.bitrateLabel = FrameLabel(w.nowPlayingFrame, "bitrateLabel", 8, 80, 486, 13, QString(), tr("Bitrate"),
                              tr("The stream's format and bitrate"));
  // The three lines never run into each other: the title has one line above the
  // station's, which has two above the bitrate's.
  w.titleLabel->setLineLimit(1);
  w.stationLabel->setLineLimit(2);
  w.bitrateLabel->setLineLimit(1);

  w.scopeView = Place(new visual::ScopeView(this), "scopeView", 16, 462, 265, 73);
  Describe(w.scopeView, tr("Oscilloscope"), tr("The sound's waveform"));

  makeFacePictures();
  w.playButton = Place(new QPushButton(tr("&Play"), this), "playButton", 304, 510, 75, 25);
  w.playButton->setIconSize(QSize(kIconSize, kIconSize));
  showFace(control::PlayFace::Play);
  w.aboutButton = Place(new QPushButton(tr("&About"), this), "aboutButton", 415, 510, 75, 25);
  w.closeButton = Place(new QPushButton(tr("&Close"), this), "closeButton", 533, 510, 75, 25);
  Describe(w.downloadButton, tr("Download Radiolist"), tr("Opens a web page of station lists"));
  Describe(w.playButton, tr("Play"), tr("Plays the selected station, or stops it"));
  Describe(w.aboutButton, tr("About"), tr("Shows the program's name and version"));
  Describe(w.closeButton, tr("Close"), tr("Ends the program"));

  tray_ = new TrayIcon(IconOf(RadioPicture, kIconSize), this);
  tray_->setObjectName(QStringLiteral("trayIcon"));
  notifications_ = new desktop_bus::TitleNotifications(this);
  balloons_ = new TitleBalloons(*tray_, notifications_, this);
  balloons_->setObjectName(QStringLiteral("titleBalloons"));
  failures_ = new FailureNotices({*this, desktop_, *tray_, *w.bitrateLabel,
                                  [this] { return stations_->name(widgets_.stationList->selectedRow()); }},
                                 this);
  failures_->setObjectName(QStringLiteral("failureNotices"));
  createTrayMenu();
  stationActions_ =
      new StationListActions({*stations_, *w.stationList, *session_, desktop_, *this,
                              [this](int row) { controller_->playRow(row); }, [this] { showFindStations(); }});
  stationActions_->setObjectName(QStringLiteral("stationActions"));

  renderTimer_.setParent(this);
  renderTimer_.setObjectName(QStringLiteral("renderTimer"));
  renderTimer_.setInterval(kRenderIntervalMs);
  renderTimer_.setTimerType(Qt::PreciseTimer);

  connect(w.playButton, &QPushButton::clicked, controller_, &control::PlayerController::playOrStop);
  connect(w.closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(w.aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
  connect(w.downloadButton, &QPushButton::clicked, this, &MainWindow::openDownloadPage);
  // The keys only move the selection; a click or a double click plays.
  connect(w.stationList, &StationListView::stationClicked, controller_, &control::PlayerController::clickRow);
  connect(w.stationList, &StationListView::stationDoubleClicked, controller_,
          &control::PlayerController::doubleClickRow);
  // Only the user's choice counts; selections set in code raise nothing.
  connect(w.deviceBox, &QComboBox::activated, this, &MainWindow::changeDevice);
  // Every click on the icon brings the window back, as users of tray players expect.
  connect(tray_, &TrayIcon::clicked, this, &MainWindow::showFromTray);
  connect(tray_, &TrayIcon::doubleClicked, this, &MainWindow::showFromTray);
  connect(&renderTimer_, &QTimer::timeout, this, &MainWindow::renderScope);
  renderTimer_.start();
}

void MainWindow::createTrayMenu() {
  TrayMenuCommands commands;
  commands.content = [this] { return trayMenuContent(); };
  commands.playOrStop = [this] { controller_->playOrStop(); };
  commands.addTimeShift = [this](QMenu& menu) {
    if (controller_->streamOpen()) timeShift_->addTo(menu);
  };
  commands.addLevelling = [this](QMenu& menu) { menu.addAction(levelling_); };
  commands.addSleepTimer = [this](QMenu& menu) { menu.addMenu(sleepMenu_); };
  commands.addAlarms = [this](QMenu& menu) { menu.addAction(alarmsAction_); };
  commands.addAutostart = [this](QMenu& menu) { menu.addAction(autostart_->action()); };
  commands.playRow = [this](int row) { controller_->playRow(row); };
  commands.showWindow = [this] { showFromTray(); };
  commands.hideWindow = [this] { minimiseToTray(); };
  commands.setTitleNotifications = [this](bool on) { balloons_->setEnabled(on); };
  commands.showRecentTitles = [this] { showRecentTitles(); };
  commands.showFindStations = [this] { showFindStations(); };
  commands.showScheduledRecordings = [this] { showScheduledRecordings(); };
  commands.quit = [this] { closeProgram(); };
  trayMenu_ = new TrayMenu(std::move(commands), this);
  trayMenu_->setObjectName(QStringLiteral("trayMenu"));
  tray_->setMenu(trayMenu_);
}

TrayMenuContent MainWindow::trayMenuContent() const {
  TrayMenuContent content;
  content.playing = controller_->offersStop();
  if (controller_->saysWhatPlays()) {
    content.station = controller_->whatPlays().status;
    content.title = controller_->whatPlays().title;
  }
  content.windowShown = isVisible() && !isMinimized();
  content.titleNotifications = balloons_->isEnabled();
  // One more than a group shows, so that the menu knows to offer "More...".
  for (const int row : stations_->firstRowsOfEachGroup(TrayMenu::kStationsPerGroup + 1)) {
    content.stations.push_back({stations_->name(row), stations_->groupName(row), row});
  }
  return content;
}

void MainWindow::createShortcuts() {
  // Window-wide: a text field takes Space for itself before a shortcut sees it.
  const auto add = [this](QKeySequence keys, auto slot) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  add(QKeySequence(Qt::Key_Space), &MainWindow::spacePressed);
  // The other keys are the menus' actions (WindowCommands, StationListActions, TimeShiftControls).
  add(QKeySequence(Qt::Key_Escape), &MainWindow::minimiseToTray);
  connect(widgets_.stationList, &StationListView::playRequested, this,
          [this] { controller_->playRow(widgets_.stationList->selectedRow()); });
}

void MainWindow::spacePressed() {
  // A focused button keeps Space as its own click, the one key that presses it here.
  if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
    button->click();
    return;
  }
  controller_->playOrStop();
}

void MainWindow::setTabOrder() {
  const MainWindowWidgets& w = widgets_;
  QWidget* const order[] = {w.stationList,     w.deviceBox, w.aboutButton, w.playButton,
                            w.nowPlayingFrame, w.volumeBar, w.closeButton, w.downloadButton};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  QWidget::setTabOrder(w.downloadButton, findButton_);
  // The panel beside the list comes after the device it plays on.
  QWidget* const panel[] = {w.deviceBox,          panel_->positionBar(), panel_->pauseButton(),
                            panel_->backButton(), panel_->liveButton(),  panel_->recordButton()};
  for (std::size_t i = 0; i + 1 < std::size(panel); ++i) QWidget::setTabOrder(panel[i], panel[i + 1]);
}

void MainWindow::connectController() {
  const MainWindowWidgets& w = widgets_;
  playback::Session* session = session_.get();
  connect(session, &playback::Session::statusTextChanged, w.stationLabel, &AnnouncingLabel::setText);
  connect(session, &playback::Session::detailTextChanged, w.bitrateLabel, &AnnouncingLabel::setText);
  connect(session, &playback::Session::titleChanged, w.titleLabel, &AnnouncingLabel::setText);
  connect(session, &playback::Session::titleHeard, balloons_, &TitleBalloons::titleHeard);
  connect(session, &playback::Session::offAirChanged, balloons_, &TitleBalloons::setNotice);
  // A title heard again, back in what is kept of the station, was listed the first time.
  connect(session, &playback::Session::titleHeard, this, [this](const QString& title, bool again) {
    if (!again) recentTitles_->add(controller_->whatPlays().sent, title);
  });
  connect(recentTitles_.get(), &history::RecentTitlesModel::writeFailed, this, &MainWindow::showError);
  connect(session, &playback::Session::groupChanged, w.groupLabel,
          [label = w.groupLabel](const QString& caption) { label->setText(GroupLabelText(caption)); });
  connect(session, &playback::Session::failed, failures_, &FailureNotices::playbackFailed);
  connect(controller_, &control::PlayerController::faceChanged, this, &MainWindow::showFace);
  connect(controller_, &control::PlayerController::volumeChanged, this, &MainWindow::showVolume);
  connect(controller_, &control::PlayerController::stillConnecting, this, [this] { desktop_.beep(); });
  connect(controller_, &control::PlayerController::failed, failures_, &FailureNotices::stationUnreadable);
  connect(controller_, &control::PlayerController::stationRequested, failures_, &FailureNotices::stationRequested);
  connect(controller_, &control::PlayerController::stationRequested, this, &MainWindow::announceStation);
}

// Every later write then finds its folder; one that cannot be made shows when its file
// is written, with that file's name.
void MainWindow::makeUserFolders() const {
  if (places_.besideProgram) return;
  for (const std::filesystem::path& folder : {places_.config, places_.data, places_.cache}) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
}

// In the Station menu above Quit, and in the tray menu; what is left shows in the
// frame's caption and the tray icon's hint.
void MainWindow::createSleepTimer() {
  sleepTimer_ = new control::SleepTimer(*controller_, this);
  sleepTimer_->setObjectName(QStringLiteral("sleepTimer"));
  sleepMenu_ = new SleepTimerMenu(*sleepTimer_, this);
  QMenu* station = menuBar_->stationMenu();
  station->insertMenu(commands_->quit(), sleepMenu_);
  station->insertSeparator(commands_->quit());
  connect(sleepTimer_, &control::SleepTimer::changed, this, [this] {
    timeShift_->setSleepText(sleepTimer_->text());
    balloons_->setSleepText(sleepTimer_->text());
  });
}

// The recordings planned start whether the window is shown or not, so each start, end
// and trouble is told as the desktop's notification, else at the tray icon.
void MainWindow::createScheduledRecordings() {
  const auto target = [this] {
    return recording_schedule::RecordTarget{timeShift_->recordingFolder(), timeShift_->splitByTitle()};
  };
  scheduler_ =
      new recording_schedule::ScheduledRecorder(places_.config / recording_schedule::kScheduleFileName, target, this);
  scheduler_->setObjectName(QStringLiteral("scheduledRecorder"));
  auto* show = new QAction(tr("Sc&heduled recordings..."), this);
  show->setObjectName(QStringLiteral("scheduledRecordingsAction"));
  connect(show, &QAction::triggered, this, &MainWindow::showScheduledRecordings);
  menuBar_->stationMenu()->insertAction(commands_->quit(), show);
  const auto tell = [this](const QString& text) {
    const Message notice{tr("Scheduled recording"), text, Message::Icon::None};
    if (desktop_.notify(notice)) return;
    if (tray_->isActive()) tray_->showBalloon(notice.title, notice.text, kScheduleBalloonMs);
  };
  connect(scheduler_, &recording_schedule::ScheduledRecorder::began, this,
          [tell](const QString& station, const QDateTime& end) {
            tell(tr("Recording %1 until %2.").arg(station, QLocale().toString(end.time(), QLocale::ShortFormat)));
          });
  connect(scheduler_, &recording_schedule::ScheduledRecorder::ended, this,
          [tell](const QString& station, const QString& text) {
            tell(text.isEmpty() ? tr("The scheduled recording of %1 has ended.").arg(station) : text);
          });
  connect(scheduler_, &recording_schedule::ScheduledRecorder::trouble, this,
          [tell](const QString&, const QString& text) { tell(text); });
}

void MainWindow::showScheduledRecordings() {
  std::vector<ScheduleStation> stations;
  for (int row = 0; row < stations_->rowCount(); ++row) {
    const stations::StationLookup lookup = stations_->station(row);
    if (lookup.station && !lookup.station->address.isEmpty())
      stations.push_back({lookup.station->name, lookup.station->address});
  }
  ScheduledRecordingsDialog dialog(*scheduler_, desktop_, std::move(stations), this);
  dialog.setObjectName(QStringLiteral("scheduledRecordingsDialog"));
  dialog.exec();
}

// In the Station menu under the sleep timer, and in the tray menu. Made before the
// controller's other followers, so that a failure reaches the clock before its box.
void MainWindow::createAlarms() {
  alarmClock_ = new alarms::AlarmClock(*controller_, *stations_, places_.config / alarms::kAlarmsFileName, this);
  alarmClock_->setObjectName(QStringLiteral("alarmClock"));
  alarmClock_->setSleepTimer(sleepTimer_);
  alarmsAction_ = new QAction(tr("&Alarms..."), this);
  alarmsAction_->setObjectName(QStringLiteral("alarmsAction"));
  connect(alarmsAction_, &QAction::triggered, this, &MainWindow::showAlarms);
  menuBar_->stationMenu()->insertAction(commands_->quit(), alarmsAction_);
  // The tray icon's hint says when the next alarm goes off.
  const auto showNext = [this] {
    const std::optional<QDateTime> next = alarmClock_->nextFire();
    balloons_->setAlarmText(
        next ? tr("alarm %1").arg(QLocale().toString(next->toLocalTime(), QStringLiteral("ddd HH:mm"))) : QString());
  };
  connect(alarmClock_, &alarms::AlarmClock::nextChanged, this, showNext);
}

void MainWindow::showAlarms() {
  AlarmsDialog dialog(
      *alarmClock_, *stations_, [this](const QString& text) { showError(text); }, this);
  dialog.exec();
}

// Off unless the settings say otherwise: a station sounds as it is sent until the user
// asks for an even loudness, so that nobody finds every station quieter after an update.
void MainWindow::createLevellingSwitch() {
  levelling_ = new QAction(tr("Even &loudness"), this);
  levelling_->setObjectName(QStringLiteral("levellingAction"));
  levelling_->setCheckable(true);
  levelling_->setChecked(settings_.levelling());
  levelling_->setToolTip(tr("Brings every station to the same loudness, and loud adverts down"));
  connect(levelling_, &QAction::toggled, this, [this](bool on) {
    session_->setLevelling(on ? std::optional<float>(settings_.levelTarget()) : std::nullopt);
  });
}

// Beside Quit in the Station menu, which holds what concerns the program as a whole.
void MainWindow::createAutostartSwitch() {
  autostart_ = new AutostartSwitch(AutostartEntry(AutostartEntry::defaultPath()),
                                   QCoreApplication::applicationFilePath(), desktop_, *this);
  menuBar_->stationMenu()->insertAction(commands_->quit(), autostart_->action());
  autostart_->followIn(*menuBar_->stationMenu());
  autostart_->followIn(*trayMenu_);
}

void MainWindow::startUp() {
  makeUserFolders();
  // Of the favourites, their backup, the recent titles; of the settings.
  fileio::RemoveLeftoverTemporariesIn(places_.data);
  if (places_.config != places_.data) fileio::RemoveLeftoverTemporariesIn(places_.config);
  recentTitles_->load();
  balloons_->setEnabled(settings_.titleBalloons());
  loadStationList();
  if (const QString failure = alarmClock_->load(); !failure.isEmpty()) showError(failure);
  startAudioOutput();
  session_->configureTimeShift(settings_.timeShiftLength(), PlayerSettings::cacheFolder());
  if (const QString failure = scheduler_->load(); !failure.isEmpty())
    desktop_.showMessage(this, {tr("Scheduled recordings"), failure, Message::Icon::Error});
  session_->rememberLoudnessIn(loudness_.get());
  if (levelling_->isChecked()) session_->setLevelling(settings_.levelTarget());
  selectSavedDevice(settings_.device());
  // An index beyond the list (the list changed since the last run) or below -1 selects
  // nothing.
  widgets_.stationList->selectRow(settings_.lastRow());
  createScope();
  if (settings_.playLast()) controller_->playOrStop();
  if (settings_.startInTray()) startInTray();
}

void MainWindow::loadStationList() {
  // A playlist that cannot be read is reported, and start-up goes on without stations.
  const stations::LoadResult loaded = stations_->load();
  if (loaded.status == stations::LoadResult::Status::WrongFormat) {
    desktop_.showMessage(this, {QString::fromLatin1(kProgramTitle), loaded.message, Message::Icon::None});
  } else if (loaded.status == stations::LoadResult::Status::Unreadable) {
    showError(loaded.message);
  }
}

void MainWindow::startAudioOutput() {
  const playback::OutputStart started = session_->startOutput();
  const QString defaultTitle = DefaultMessageTitle();
  if (started.wrongLibrary) {
    desktop_.showMessage(nullptr,
                         {defaultTitle, tr("An incorrect version of BASS.DLL was loaded"), Message::Icon::Error});
    std::exit(EXIT_FAILURE);
  }
  if (started.wrongEffects) {
    desktop_.showMessage(
        this, {tr("Incorrect BASS_FX.DLL"), tr("An incorrect version of BASS_FX.DLL was loaded (2.4 is required)"),
               Message::Icon::Error});
    // Start-up goes on; the program ends as soon as its event loop starts.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  }
  if (!started.deviceOpened) {
    desktop_.showMessage(this, {defaultTitle, started.deviceError, Message::Icon::None});
    std::exit(EXIT_FAILURE);
  }
  // From here on the bar and the controller follow each other: the user moves the bar,
  // the keys and the desktop move the controller's volume.
  controller_->setVolume(settings_.volume());
  connect(widgets_.volumeBar, &QScrollBar::valueChanged, controller_, &control::PlayerController::setVolume);
  widgets_.deviceBox->addItems(session_->deviceNames());
}

void MainWindow::selectSavedDevice(std::optional<int> saved) {
  DeviceBox* deviceBox = widgets_.deviceBox;
  deviceBox->setCurrentIndex(playback::Session::kDefaultDevice);
  // The output chosen in the last run is opened again when it is still listed.
  if (!saved || *saved < 0 || *saved >= deviceBox->count()) return;
  if (session_->setDevice(*saved)) deviceBox->setCurrentIndex(*saved);
}

void MainWindow::writeSettings() {
  std::optional<QString> failure =
      settings_.write({controller_->volume(), widgets_.stationList->selectedRow(), widgets_.deviceBox->currentIndex(),
                       balloons_->isEnabled(), timeShift_->splitByTitle(), session_->levelling().has_value()});
  // One box at most: a folder that takes no settings takes no loudness either.
  session_->rememberLoudness();
  if (!failure) failure = loudness_->save();
  if (failure) showError(*failure);
}

void MainWindow::createDesktopBus() {
  desktop_bus::PlayerCommands commands;
  commands.raise = [this] { showFromTray(); };
  commands.findStations = [this] { showFindStations(); };
  commands.quit = [this] { closeProgram(); };
  commands.moveBy = [this](std::chrono::milliseconds delta) { session_->moveBy(delta); };
  commands.moveTo = [this](std::chrono::milliseconds position) { session_->moveTo(position); };
  commands.record = [this] { return timeShift_->startRecording().refusal; };
  commands.stopRecording = [this] { session_->stopRecording(); };
  commands.save = [this](std::optional<std::chrono::minutes> last) { return timeShift_->save(last).refusal; };
  // What the desktop asks to play is the desktop's: its failures are notifications.
  commands.play = [this] { failures_->fromDesktop([this] { controller_->playFromDesktop(); }); };
  commands.step = [this](int step) { failures_->fromDesktop([this, step] { controller_->step(step); }); };
  commands.openUri = [this](const QString& uri) { failures_->fromDesktop([this, uri] { openFromDesktop(uri); }); };
  bus_ = new desktop_bus::DesktopBus(*controller_, std::move(commands), this);
  bus_->offerSleepTimer(*sleepTimer_);
  bus_->offerAlarms(*alarmClock_);
  bus_->setObjectName(QStringLiteral("desktopBus"));
  // The network back or the machine awake: a station off the air tries again at once.
  systemEvents_ = new desktop_bus::SystemEvents(QDBusConnection::systemBus(), this);
  connect(systemEvents_, &desktop_bus::SystemEvents::networkBack, session_.get(), &playback::Session::reconnectNow);
  connect(systemEvents_, &desktop_bus::SystemEvents::wokeUp, session_.get(), &playback::Session::reconnectNow);
  connect(systemEvents_, &desktop_bus::SystemEvents::aboutToSleep, session_.get(), &playback::Session::holdConnection);
}

void MainWindow::announceStation(const stations::Station& station) {
  bus_->stationRequested(station.address, icons_->artUrl(station.directoryId));
  panel_->showStation(station);
}

void MainWindow::playAddress(const QString& address) {
  failures_->fromDesktop([this, address] { controller_->playAddress(address); });
}

void MainWindow::openFromDesktop(const QString& uri) {
  // A playlist file's address plays as `quillon FILE` does; a stream's address as it is.
  if (!uri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    controller_->playAddress(uri);
    return;
  }
  // A file:// address is absolute: no working folder is read.
  const OpenedArgument opened = StationOfArgument(uri, QDir::root());
  if (!opened.error.isEmpty()) {
    failures_->stationUnreadable(opened.error);
    return;
  }
  controller_->playAddress(opened.address);
}

void MainWindow::showFindStations() {
  if (findWindow_ == nullptr) {
    directory_ = std::make_unique<directory::DirectoryClient>(settings_.directoryOptions());
    findWindow_ = std::make_unique<FindStationsWindow>(
        FindStationsWindow::Parts{*directory_, *stations_, desktop_,
                                  [this](const stations::Station& station) { controller_->playUnlisted(station); },
                                  // An icon fetched for the station asked for last becomes its picture.
                                  [this](const QString& id) {
                                    const std::optional<stations::Station>& last = controller_->lastStation();
                                    if (last && last->directoryId == id) announceStation(*last);
                                  }},
        this);
    CentreOver(*findWindow_, *this);
  }
  findWindow_->show();
  findWindow_->raise();
  findWindow_->activateWindow();
}

void MainWindow::showFace(control::PlayFace face) {
  widgets_.playButton->setText(face == control::PlayFace::Stop ? tr("&Stop") : tr("&Play"));
  widgets_.playButton->setIcon(face == control::PlayFace::Play ? playIcon_ : stopIcon_);
  // A screen reader reads what the button says, not what it said first.
  widgets_.playButton->setAccessibleName(face == control::PlayFace::Stop ? tr("Stop") : tr("Play"));
}

void MainWindow::makeFacePictures() {
  // The palette can change while the player runs (the desktop's theme switched).
  const Backdrop backdrop = BackdropOf(palette().color(QPalette::Button));
  playIcon_ = IconOf(PlayPicture, kIconSize, backdrop);
  stopIcon_ = IconOf(StopPicture, kIconSize, backdrop);
}

void MainWindow::showVolume(int percent) {
  widgets_.volumeBar->setValue(percent);
}

void MainWindow::changeDevice() {
  if (!session_->setDevice(widgets_.deviceBox->currentIndex())) {
    widgets_.deviceBox->setCurrentIndex(session_->device());
  }
}

void MainWindow::renderScope() {
  // Nobody sees the picture of a hidden or minimised window: a player in the tray
  // costs next to nothing.
  const bool seen = isVisible() && !isMinimized();
  const int interval = seen ? kRenderIntervalMs : kHiddenRenderIntervalMs;
  if (renderTimer_.interval() != interval) renderTimer_.setInterval(interval);
  if (!seen || !scope_) return;
  // Moved to a screen of another density: the picture takes that screen's pixels.
  if (scope_->pixelRatio() != widgets_.scopeView->devicePixelRatioF()) createScope();
  playback::SampleBlock samples;
  if (!session_->readSamples(samples)) return;
  scope_->draw(*widgets_.scopeView, samples, kTraceLeft, kZeroLine);
}

void MainWindow::createScope() {
  const visual::ScopeView* view = widgets_.scopeView;
  scope_ = std::make_unique<visual::Oscilloscope>(view->width(), view->height(), view->devicePixelRatioF());
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && widgets_.playButton != nullptr) {
    makeFacePictures();
    showFace(controller_->face());
  }
  if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()) minimiseToTray();
}

void MainWindow::minimiseToTray() {
  // Without a notification area the window stays reachable on the taskbar.
  if (!desktop_.hasNotificationArea()) return;
  hide();
  tray_->setActive(true);
  setWindowState(windowState() | Qt::WindowMinimized);
}

void MainWindow::startInTray() {
  if (!desktop_.hasNotificationArea()) return;
  hide();
  setWindowState(windowState() | Qt::WindowMinimized);
  tray_->setActive(true);
}

void MainWindow::startHidden() {
  if (desktop_.hasNotificationArea()) {
    startInTray();
    return;
  }
  showMinimized();
  // At login the panel that holds the notification area may come up after the player:
  // while the window is still minimised, it moves there once the area is.
  auto* wait = new QTimer(this);
  wait->setInterval(kTrayWaitIntervalMs);
  connect(wait, &QTimer::timeout, this, [this, wait, ticks = 0]() mutable {
    const bool arrived = desktop_.hasNotificationArea();
    if (arrived && isMinimized() && isVisible()) minimiseToTray();
    if (arrived || ++ticks * kTrayWaitIntervalMs >= kTrayWaitMs) wait->deleteLater();
  });
  wait->start();
}

void MainWindow::showFromTray() {
  // The minimised state goes first: shown while still minimised, the window would
  // count as minimised again and go straight back into the tray.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  tray_->setActive(true);
  raise();
  activateWindow();
}

void MainWindow::showRecentTitles() {
  if (recentWindow_ == nullptr) {
    const auto start = [this](const history::RecentTitle& entry) {
      return controller_->keptTitleStart(entry.station, entry.title, entry.when);
    };
    KeptTitleCommands kept;
    kept.kept = [start](const history::RecentTitle& entry) { return start(entry).has_value(); };
    kept.listenAgain = [this, start](const history::RecentTitle& entry) {
      if (const auto behind = start(entry)) timeShift_->listenFrom(*behind);
    };
    kept.save = [this, start](const history::RecentTitle& entry) {
      if (const auto behind = start(entry)) timeShift_->saveFrom(*behind);
    };
    recentWindow_ = new RecentTitlesWindow(*recentTitles_, desktop_, settings_.titleSearch(), std::move(kept), this);
    CentreOver(*recentWindow_, *this);
  }
  recentWindow_->show();
  recentWindow_->raise();
  recentWindow_->activateWindow();
}

void MainWindow::closeProgram() {
  close();
  QCoreApplication::quit();
}

void MainWindow::showError(const QString& text) {
  desktop_.showMessage(this, {QString::fromLatin1(kProgramTitle), text, Message::Icon::Error});
}

void MainWindow::createFindButton() {
  // Beside Download Radiolist, where a new user looks for stations.
  auto* button = Place(new QPushButton(tr("Find stations..."), this), "findStationsButton", 336, 307, 75, 25);
  findButton_ = button;
  // The room left of it is as wide as the window's other buttons: the caption takes a
  // smaller size where the desktop's font would not fit it whole.
  QStyleOptionButton option;
  option.initFrom(button);
  const int margins = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                      2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
  button->setFont(FontThatFits(button->font(), button->text(), button->width() - margins));
  Describe(button, tr("Find stations"), tr("Searches the community station directory"));
  button->setToolTip(tr("Find stations in the community directory (%1)")
                         .arg(stationActions_->findAction()->shortcut().toString(QKeySequence::NativeText)));
  connect(button, &QPushButton::clicked, stationActions_->findAction(), &QAction::trigger);
}

void MainWindow::showKeys() {
  if (keysWindow_ == nullptr) keysWindow_ = new KeysWindow(this);
  // Made anew each time: some commands' names follow what they would do.
  keysWindow_->setRows(menuBar_->keys());
  keysWindow_->show();
  keysWindow_->raise();
  keysWindow_->activateWindow();
}

void MainWindow::showAbout() {
  desktop_.showMessage(nullptr, {QString::fromLatin1(kProgramTitle),
                                 QStringLiteral("Quillon " QUILLON_VERSION "\r\n") + tr("An internet radio player."),
                                 Message::Icon::None});
}

void MainWindow::openDownloadPage() {
  desktop_.openUrl(QUrl::fromUserInput(QString::fromLatin1(kPlaylistDownloadPage)));
}
