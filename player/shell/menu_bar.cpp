#include "player/shell/menu_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <utility>

#include "player/shell/station_list_actions.h"
#include "player/shell/time_shift_controls.h"
#include "player/shell/window_commands.h"

namespace {

// The keys of menu and its submenus, in the order shown.
void AddKeysOf(const QMenu& menu, const QWidget& list, std::vector<KeyRow>& rows) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      AddKeysOf(*action->menu(), list, rows);
      continue;
    }
    if (action->shortcut().isEmpty()) continue;
    QString command = action->iconText();
    if (action->associatedObjects().contains(&list)) {
      command = QCoreApplication::translate("MenuBar", "%1 (in the station list)").arg(command);
    }
    rows.push_back({action->shortcut().toString(QKeySequence::NativeText), command});
  }
}

}  // namespace

MenuBar::MenuBar(Parts parts, QWidget& window, QSize clientSize) : QMenuBar(&window), parts_(std::move(parts)) {
  setObjectName(QStringLiteral("menuBar"));
  // The bar is part of the window's fixed layout, also where the desktop shows the
  // menus of the active program elsewhere.
  setNativeMenuBar(false);
  // The Stop button's caption takes Alt+S and About's Alt+A: the menus take other letters.
  station_ = addMenu(tr("S&tation"));
  station_->setObjectName(QStringLiteral("stationMenu"));
  station_->addAction(parts_.window.playOrStop());
  station_->addSeparator();
  parts_.timeShift.addTo(*station_);
  station_->addSeparator();
  station_->addActions({parts_.window.volumeUp(), parts_.window.volumeDown(), &parts_.mute, &parts_.levelling});
  station_->addSeparator();
  station_->addAction(parts_.window.quit());

  stations_ = addMenu(tr("Stat&ions"));
  stations_->setObjectName(QStringLiteral("stationsMenu"));
  parts_.stations.addTo(*stations_);

  view_ = addMenu(tr("&View"));
  view_->setObjectName(QStringLiteral("viewMenu"));
  view_->addAction(parts_.window.recentTitles());

  help_ = addMenu(tr("&Help"));
  help_->setObjectName(QStringLiteral("helpMenu"));
  help_->addActions({parts_.window.keys(), parts_.window.about()});

  // What each command can do is kept up to date as it changes; once more as a menu
  // opens costs nothing.
  connect(station_, &QMenu::aboutToShow, &parts_.window, &WindowCommands::refresh);
  connect(stations_, &QMenu::aboutToShow, &parts_.stations, &StationListActions::refresh);
  placeOver(window, clientSize);
}

void MenuBar::placeOver(QWidget& window, QSize clientSize) {
  const int height = sizeHint().height();
  for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child != this && !child->isWindow()) child->move(child->pos() + QPoint(0, height));
  }
  setGeometry(0, 0, clientSize.width(), height);
  window.setFixedSize(clientSize.width(), clientSize.height() + height);
}

std::vector<KeyRow> MenuBar::keys() const {
  std::vector<KeyRow> rows;
  for (const QMenu* menu : {station_, stations_, view_, help_}) AddKeysOf(*menu, parts_.list, rows);
  const auto key = [&rows](const QString& keys, const QString& command) { rows.push_back({keys, command}); };
  key(tr("Space"), tr("Play or stop, where no button has the focus"));
  key(tr("Enter"), tr("Play the selected station (in the station list)"));
  key(tr("Letters"), tr("Find stations by name (in the station list)"));
  key(tr("Backspace"), tr("Take the last letter typed back (in the station list)"));
  key(tr("Esc"), tr("Show every station again after typing; else into the notification area"));
  key(tr("Alt+underlined letter"), tr("Open that menu, or press that button"));
  key(tr("Tab, Shift+Tab"), tr("The next or the previous control"));
  return rows;
}
