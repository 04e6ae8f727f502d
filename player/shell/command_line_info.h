#pragma once
// What `quillon --help` and `quillon --version` print. Asked for as the only argument,
// they are answered before the window's application exists, so that they work without
// a display (a terminal over ssh, a packaging tool).

#include <QString>
#include <QStringList>

// Starts the player hidden in the notification area (the desktop's autostart entry).
inline constexpr char kInTrayOption[] = "--in-tray";
// Opens Find stations (the launcher's action).
inline constexpr char kFindStationsOption[] = "--find-stations";

enum class CommandLineInfo { None, Help, Version };

// Help for "-h" or "--help", Version for "--version" as the only argument; None for
// anything else, which is a station to play.
CommandLineInfo CommandLineInfoOf(int argc, const char* const* argv);

// The text that answers the request, ending in a line break.
QString CommandLineInfoText(CommandLineInfo info);

// What a start of the player asks for, from its arguments after Qt took its own.
struct StartRequest {
  bool inTray = false;
  bool findStations = false;
  // Everything that is no option: stations to play, of which the first counts.
  QStringList stations;
};

// The options count wherever they stand; a file of such a name is given as ./NAME.
StartRequest StartRequestOf(const QStringList& arguments);
