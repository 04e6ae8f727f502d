/*
 * Keeps a list of station addresses with their loudness, loaded from a text file on construction
 * and written back by save(). The order of the list is the order of the file, newest first, and
 * both the size limit and the handling of duplicates rely on it. remember() changes only memory,
 * so a new value reaches the disk at the next successful save().
 */
#include "player/playback/station_loudness.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/fileio/file_access.h"

namespace playback {
namespace {

// The levelling's own range of gains (BASS_LOUDNESS's fStartGain and the default most).
constexpr float kLowestGainDb = -20;
constexpr float kHighestGainDb = 12;

}  // namespace

StationLoudness::StationLoudness(std::filesystem::path file) : file_(std::move(file)) {
  std::string bytes;
  try {
    bytes = fileio::ReadWholeFile(file_);
  } catch (const std::exception&) {
    return;
  }
  for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(u'\t');
    // A tab at 0 means no number and -1 means no tab. Once the list is full the remaining lines
    // are skipped, which are the oldest.
    if (tab <= 0 || stations_.size() == kMostStations) continue;
    bool number = false;
    const float lufs = line.left(tab).toFloat(&number);
    const QString address = line.mid(tab + 1).trimmed();
    // toFloat also accepts "nan" and "inf", hence the finite check. For a repeated address the
    // first line wins, being the most recent.
    if (!number || !std::isfinite(lufs) || address.isEmpty() || loudnessOf(address)) continue;
    stations_.emplace_back(address, lufs);
  }
}

std::optional<float> StationLoudness::loudnessOf(const QString& address) const {
  const auto found =
      std::find_if(stations_.begin(), stations_.end(), [&](const auto& s) { return s.first == address; });
  if (found == stations_.end()) return std::nullopt;
  return found->second;
}

void StationLoudness::remember(const QString& address, float lufs) {
  if (address.isEmpty() || !std::isfinite(lufs)) return;
  // Removing the old entry first keeps addresses unique and moves the station to the front, so the
  // cut below drops the one heard longest ago.
  std::erase_if(stations_, [&](const auto& s) { return s.first == address; });
  stations_.insert(stations_.begin(), {address, lufs});
  if (stations_.size() > kMostStations) stations_.resize(kMostStations);
  changed_ = true;
}

std::optional<QString> StationLoudness::save() {
  if (!changed_) return std::nullopt;
  QString text;
  for (const auto& [address, lufs] : stations_) {
    text += QString::number(lufs, 'f', 1) + u'\t' + address + u'\n';
  }
  try {
    fileio::ReplaceFileAtomically(file_, text.toUtf8().toStdString());
  } catch (const std::exception&) {
    return QCoreApplication::translate("playback::StationLoudness", "Unable to write to %1")
        .arg(QString::fromStdString(file_.string()));
  }
  // Cleared only after the write succeeded, so a failed save is tried again at the next call.
  changed_ = false;
  return std::nullopt;
}

// For a target of -18, a station at -10 gets -8 dB; one at -40 would need 22 and is held to 12.
float GainTowards(float targetLufs, float loudnessLufs) {
  return std::clamp(targetLufs - loudnessLufs, kLowestGainDb, kHighestGainDb);
}

}  // namespace playback
