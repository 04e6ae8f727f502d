#pragma once
// What `quillon --help` and `quillon --version` print. Asked for as the only argument,
// they are answered before the window's application exists, so that they work without
// a display (a terminal over ssh, a packaging tool).

#include <QString>

enum class CommandLineInfo { None, Help, Version };

// Help for "-h" or "--help", Version for "--version" as the only argument; None for
// anything else, which is a station to play.
CommandLineInfo CommandLineInfoOf(int argc, const char* const* argv);

// The text that answers the request, ending in a line break.
QString CommandLineInfoText(CommandLineInfo info);
