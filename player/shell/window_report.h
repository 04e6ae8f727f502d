#pragma once
// What the window shows, one "key=text" line per widget, for a run on a display
// nobody looks at (a virtual one in a demonstration or a check).

#include <string>

struct MainWindowWidgets;

// Lines, in this order: volume, group, title, station, bitrate, playButton, device,
// selectedStation.
std::string WindowReport(const MainWindowWidgets& widgets);
