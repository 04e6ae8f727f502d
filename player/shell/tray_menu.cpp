#include "player/shell/tray_menu.h"

#include <map>
#include <utility>

TrayMenu::TrayMenu(TrayMenuCommands commands, QWidget* parent) : QMenu(parent), commands_(std::move(commands)) {
  connect(this, &QMenu::aboutToShow, this, &TrayMenu::rebuild);
}

void TrayMenu::rebuild() {
  // clear() leaves the group menus, children of this one, in place.
  for (QMenu* group : findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) group->deleteLater();
  clear();
  const TrayMenuContent content = commands_.content();
  addNowPlaying(content);
  addSeparator();
  addAction(content.playing ? tr("Stop") : tr("Play"), this, [this] { commands_.playOrStop(); });
  if (commands_.addTimeShift) commands_.addTimeShift(*this);
  addStations(content.stations);
  addSeparator();
  addAction(tr("Find stations..."), this, [this] { commands_.showFindStations(); });
  addAction(tr("Recent titles..."), this, [this] { commands_.showRecentTitles(); });
  if (commands_.showScheduledRecordings)
    addAction(tr("Scheduled recordings..."), this, [this] { commands_.showScheduledRecordings(); });
  QAction* notifications = addAction(tr("Title notifications"));
  notifications->setCheckable(true);
  notifications->setChecked(content.titleNotifications);
  connect(notifications, &QAction::toggled, this, [this](bool on) { commands_.setTitleNotifications(on); });
  if (commands_.addLevelling) commands_.addLevelling(*this);
  if (commands_.addSleepTimer) commands_.addSleepTimer(*this);
  if (commands_.addAlarms) commands_.addAlarms(*this);
  if (commands_.addAutostart) commands_.addAutostart(*this);
  if (content.windowShown) {
    addAction(tr("Hide"), this, [this] { commands_.hideWindow(); });
  } else {
    addAction(tr("Show"), this, [this] { commands_.showWindow(); });
  }
  addAction(tr("Quit"), this, [this] { commands_.quit(); });
}

void TrayMenu::addNowPlaying(const TrayMenuContent& content) {
  // Information, not commands: shown greyed out.
  const auto info = [this](const QString& text) { addAction(text)->setEnabled(false); };
  if (content.station.isEmpty()) {
    info(tr("not playing"));
    return;
  }
  info(content.station);
  if (!content.title.isEmpty()) info(content.title);
}

void TrayMenu::addStations(const std::vector<TrayMenuStation>& stations) {
  if (stations.empty()) return;
  std::map<QString, std::vector<int>> grouped;  // sorted by group name
  std::vector<int> ungrouped;
  for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
    const QString& group = stations[i].group;
    (group.isEmpty() ? ungrouped : grouped[group]).push_back(i);
  }
  addSeparator();
  for (const auto& [group, rows] : grouped) addStationItems(addMenu(group), rows, stations);
  // Stations without a group: beside the groups, or under "Stations" when there are none.
  if (ungrouped.empty()) return;
  addStationItems(grouped.empty() ? addMenu(tr("Stations")) : this, ungrouped, stations);
}

void TrayMenu::addStationItems(QMenu* menu, const std::vector<int>& items,
                               const std::vector<TrayMenuStation>& stations) {
  // A menu of thousands of items is of no use to anyone; the window's list holds them all.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == static_cast<std::size_t>(kStationsPerGroup)) {
      menu->addAction(tr("More..."), this, [this] { commands_.showWindow(); });
      return;
    }
    const TrayMenuStation& station = stations[items[i]];
    QAction* item = menu->addAction(station.name, this, [this, row = station.row] { commands_.playRow(row); });
    // A station name is shown as written: an ampersand is no shortcut marker.
    item->setText(QString(station.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
}
