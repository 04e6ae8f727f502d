#pragma once
// The settings file "radio_config.cfg" as the player uses it: what start-up takes from
// it, in the player's own terms, and what closing writes back into it. The window reads
// it and hands each part (the controller, the time shift, the directory) what it needs;
// only write() touches the file again.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/fileio/file_places.h"

namespace directory {
struct ClientOptions;
}

// What closing writes.
struct SettingsAtClose {
  int volume = 0;
  int selectedRow = -1;
  int device = 0;
  bool titleBalloons = true;
  bool splitByTitle = false;
  bool levelling = false;
};

class PlayerSettings {
 public:
  // Reads the file of places.config at once; a file that cannot be read gives the
  // defaults.
  explicit PlayerSettings(const fileio::FilePlaces& places);

  int volume() const { return volume_; }
  // The row selected at the last close; an index beyond the list selects nothing.
  int lastRow() const { return lastRow_; }
  std::optional<int> device() const { return device_; }
  bool playLast() const { return playLast_; }
  bool startInTray() const { return startTray_; }
  bool titleBalloons() const { return titleBalloons_; }
  // The address that looks a title up, "%s" standing for it; empty when none is set.
  const QString& titleSearch() const { return titleSearch_; }
  // Where recordings go: the folder the file names, else the user's music folder.
  const QString& recordingFolder() const { return recordingFolder_; }
  bool splitByTitle() const { return splitByTitle_; }
  std::chrono::minutes timeShiftLength() const { return timeShiftLength_; }
  // Whether every station's loudness is levelled, and the loudness it aims at (LUFS).
  bool levelling() const { return levelling_; }
  float levelTarget() const { return levelTarget_; }
  // The folder of what the library keeps of a station beyond its memory.
  static QString cacheFolder();
  // The station directory's client: the servers the file names, else its own list.
  directory::ClientOptions directoryOptions() const;

  // Writes the shutdown keys, and the switches only once moved from what the file had
  // at start (a file without them keeps its defaults). What to tell the user when the
  // file cannot be written, else nothing.
  std::optional<QString> write(const SettingsAtClose& now) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path cacheFolder_;  // of the directory's servers
  int volume_ = 0;
  int lastRow_ = 0;
  std::optional<int> device_;
  bool playLast_ = false;
  bool startTray_ = false;
  bool titleBalloons_ = true;
  QString titleSearch_;
  QString recordingFolder_;
  QStringList directoryServers_;
  bool splitByTitle_ = false;
  std::chrono::minutes timeShiftLength_{30};
  bool levelling_ = false;
  float levelTarget_ = -18;
};
