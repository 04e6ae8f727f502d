#pragma once
// What the desktop may ask of the player over the bus. The bus fills in what the
// player's controller does (play, stop, pause, step, openUri, setVolume; play, step and
// openUri only where the window has not given its own, which call the controller); the
// window fills in the rest: the bus never reaches into the window's widgets itself.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace desktop_bus {

struct PlayerCommands {
  // Shows the window, as a click on the tray icon does.
  std::function<void()> raise;
  // Opens Find stations.
  std::function<void()> findStations;
  // The Close command: the window closes and the settings are written.
  std::function<void()> quit;
  // The selected station, else the last one played; nothing while one plays.
  std::function<void()> play;
  // Stops a station that plays.
  std::function<void()> stop;
  // Pauses a station that plays (one still connecting stops); Play goes on from there.
  std::function<void()> pause;
  // Moves what is heard by delta (negative: back), or to a position from the oldest
  // point kept, within what is kept of the station.
  std::function<void(std::chrono::milliseconds delta)> moveBy;
  std::function<void(std::chrono::milliseconds position)> moveTo;
  // Starts recording the station playing; stops it. "" once begun, else why not.
  std::function<QString()> record;
  std::function<void()> stopRecording;
  // Saves what is kept from the title heard (no minutes) or the last minutes heard.
  std::function<QString(std::optional<std::chrono::minutes> last)> save;
  // Selects and plays the neighbouring station, wrapping at the ends (+1 or -1).
  std::function<void(int step)> step;
  // Plays an address that is not in the list, without adding it.
  std::function<void(const QString& address)> openUri;
  // Sets the volume, 0..100.
  std::function<void(int percent)> setVolume;
};

}  // namespace desktop_bus
