#pragma once
// What each station has measured as its loudness over the long run (EBU R128's
// integrated loudness), kept in a file of the user's data folder, so that the next
// start of a station begins the levelling at its gain instead of a jump. Keyed by the
// station's address; the most recently heard stations first, at most kMostStations.
//
// The file, "station_loudness.txt": a line per station, the loudness in LUFS with one
// decimal, a tab, the address. Lines that do not read so are left out.
//
// UI thread only.

#include <QString>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace playback {

inline constexpr char kStationLoudnessFileName[] = "station_loudness.txt";

class StationLoudness {
 public:
  static constexpr std::size_t kMostStations = 1000;

  // Reads the file at once; one that cannot be read is an empty memory.
  explicit StationLoudness(std::filesystem::path file);

  std::optional<float> loudnessOf(const QString& address) const;
  void remember(const QString& address, float lufs);
  // Writes the file when something changed since the last write; what to tell the
  // user when it could not be written, else nothing.
  std::optional<QString> save();

 private:
  std::filesystem::path file_;
  std::vector<std::pair<QString, float>> stations_;  // the most recent first
  bool changed_ = false;
};

// The gain in dB that takes a station of that loudness to the target, within what the
// levelling applies.
float GainTowards(float targetLufs, float loudnessLufs);

}  // namespace playback
