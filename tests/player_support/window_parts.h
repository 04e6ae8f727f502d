#pragma once
// The parts of a running main window as its tests reach them: widgets and helpers by
// their object names, playback through the window's controller.

#include <QAbstractProxyModel>
#include <QMenuBar>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include "player/control/player_controller.h"
#include "player/desktop_bus/desktop_bus.h"
#include "player/shell/find_stations_window.h"
#include "player/shell/main_window.h"
#include "player/shell/now_playing_panel.h"
#include "player/shell/station_list_actions.h"
#include "player/shell/time_shift_controls.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "player/shell/tray_menu.h"
#include "player/stations/station_list_model.h"

namespace window_parts {

template <typename Part>
Part& Named(const QWidget& window, const char* name) {
  Part* part = window.findChild<Part*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  Q_ASSERT(part != nullptr);
  return *part;
}

// Shows the window and makes it the active one, as keys need; false when it did not
// become active.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

inline MainWindowWidgets Widgets(const QWidget& window) {
  return WidgetsOf(window);
}
// The menu bar over the client area, and where that area begins in the window.
inline QMenuBar& MenuBarOf(const QWidget& window) {
  return Named<QMenuBar>(window, "menuBar");
}
inline QPoint ClientOrigin(const QWidget& window) {
  return {0, MenuBarOf(window).height()};
}
inline control::PlayerController& ControllerOf(const QWidget& window) {
  return Named<control::PlayerController>(window, "playerController");
}
inline playback::Session& SessionOf(const QWidget& window) {
  return ControllerOf(window).session();
}
inline TrayIcon& TrayOf(const QWidget& window) {
  return Named<TrayIcon>(window, "trayIcon");
}
inline TrayMenu& TrayMenuOf(const QWidget& window) {
  return Named<TrayMenu>(window, "trayMenu");
}
inline TitleBalloons& BalloonsOf(const QWidget& window) {
  return Named<TitleBalloons>(window, "titleBalloons");
}
inline StationListActions& ActionsOf(const QWidget& window) {
  return Named<StationListActions>(window, "stationActions");
}
inline TimeShiftControls& TimeShiftOf(const QWidget& window) {
  return Named<TimeShiftControls>(window, "timeShiftControls");
}
inline NowPlayingPanel& PanelOf(const QWidget& window) {
  return Named<NowPlayingPanel>(window, "nowPlayingPanel");
}
inline const desktop_bus::DesktopBus& BusOf(const QWidget& window) {
  return Named<desktop_bus::DesktopBus>(window, "desktopBus");
}
inline const QTimer& RenderTimerOf(const QWidget& window) {
  return Named<QTimer>(window, "renderTimer");
}
// Made when "Find stations" first opens; null before.
inline FindStationsWindow* FindWindowOf(const QWidget& window) {
  return window.findChild<FindStationsWindow*>(QStringLiteral("findStationsWindow"), Qt::FindDirectChildrenOnly);
}
// The station list behind the list view's filter.
inline stations::StationListModel& StationsOf(const QWidget& window) {
  const auto* filter = qobject_cast<const QAbstractProxyModel*>(Widgets(window).stationList->model());
  Q_ASSERT(filter != nullptr);
  return *qobject_cast<stations::StationListModel*>(filter->sourceModel());
}
// The device box's current entry chosen, as the user chooses it.
inline void ChangeDevice(const QWidget& window) {
  DeviceBox* box = Widgets(window).deviceBox;
  emit box->activated(box->currentIndex());
}
// One tick of the render timer.
inline void RenderTick(QWidget& window) {
  QMetaObject::invokeMethod(&window, "renderScope", Qt::DirectConnection);
}

}  // namespace window_parts
