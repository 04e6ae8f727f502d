/*
 * Turns the raw values of the settings file into the terms the player works with, and carries some
 * of them back at closing. The constructor reads the file once and fills the members, from which
 * the getters answer without touching the disk. write() compares the switches at closing with
 * those members, which therefore have to stay as they were read.
 */
#include "player/shell/player_settings.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include "platform/fileio/inout_error.h"
#include "player/directory/directory_client.h"
#include "player/shell/settings_file.h"

namespace {

// A platform that reports no music folder gets the home folder instead.
QString RecordingFolder(const std::string& named) {
  if (!named.empty()) return QString::fromStdString(named);
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  return music.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation) : music;
}

// Blank entries are dropped and the others trimmed: "a, ,b" splits into "a", " " and "b", and
// yields "a" and "b".
QStringList Servers(const std::string& listed) {
  QStringList servers;
  for (const QString& server : QString::fromStdString(listed).split(u',', Qt::SkipEmptyParts)) {
    if (!server.trimmed().isEmpty()) servers << server.trimmed();
  }
  return servers;
}

}  // namespace

PlayerSettings::PlayerSettings(const fileio::FilePlaces& places) : folder_(places.config), cacheFolder_(places.cache) {
  const settings::StartupSettings saved = settings::ReadSettingsFile(folder_ / settings::kFileName);
  // The volume bar's range: a stored 200 is the loudest.
  volume_ = std::clamp(static_cast<int>(saved.volume), 0, 100);
  // A stored -1 becomes row 0; other values pass as they are, so callers must expect a row past
  // the list's end.
  lastRow_ = saved.last == -1 ? 0 : saved.last;
  device_ = saved.device;
  playLast_ = saved.playLast == 1;
  startTray_ = saved.startTray;
  titleBalloons_ = saved.titleBalloons;
  titleSearch_ = QString::fromStdString(saved.titleSearch);
  recordingFolder_ = RecordingFolder(saved.recordFolder);
  directoryServers_ = Servers(saved.directoryServers);
  splitByTitle_ = saved.splitByTitle;
  timeShiftLength_ = std::chrono::minutes(saved.timeShiftMinutes);
  levelling_ = saved.levelling;
  levelTarget_ = static_cast<float>(saved.levelTarget);
}

// Independent of cacheFolder_, which comes from the places handed in and goes to the directory's
// client.
QString PlayerSettings::cacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quillon");
}

directory::ClientOptions PlayerSettings::directoryOptions() const {
  directory::ClientOptions options;
  options.programFolder = QString::fromStdString(cacheFolder_.string());
  options.servers = directoryServers_;
  return options;
}

std::optional<QString> PlayerSettings::write(const SettingsAtClose& now) const {
  // A switch that was true at start and is false now gives false; one toggled and toggled back
  // gives nullopt, as if never touched.
  const auto moved = [](bool value, bool atStart) {
    return value == atStart ? std::nullopt : std::optional<bool>(value);
  };
  try {
    settings::WriteSettingsFile(folder_ / settings::kFileName, now.volume, now.selectedRow, now.device,
                                {moved(now.titleBalloons, titleBalloons_), moved(now.splitByTitle, splitByTitle_),
                                 moved(now.levelling, levelling_)});
  } catch (const settings::SettingsWriteError&) {
    // The error's own text is English; the box shows the same words translated.
    return QCoreApplication::translate("PlayerSettings", "Unable to write to %1")
        .arg(QString::fromStdString(fileio::FullPath(folder_ / settings::kFileName).string()));
  }
  return std::nullopt;
}
