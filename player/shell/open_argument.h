#pragma once
// What `quillon ARGUMENT` asks to play: a stream address (http or https) as it is, or a
// playlist file (.m3u, .m3u8, .pls, .xspf, .asx, or a file:// address of one), of which
// the first stream address is played. The file is read by the program that was started,
// so that the running player, which may be handed the station, never reads a path of
// another working folder.

#include <QString>

class QDir;

struct OpenedArgument {
  // The stream address to play; empty when error says why there is none.
  QString address;
  // A message for the user: the file is missing, unreadable or no playlist.
  QString error;
};

OpenedArgument StationOfArgument(const QString& argument, const QDir& workingFolder);
