/*
 * Reads the command line in two separate ways. One looks at the raw argv for a lone request for
 * help or the version and supplies the text to print. The other sorts Qt's argument list into
 * option flags and stations.
 */
#include "player/shell/command_line_info.h"

#include <QCoreApplication>

#include <string_view>

CommandLineInfo CommandLineInfoOf(int argc, const char* const* argv) {
  // The program's name counts in argc, so 2 means one argument. With fewer, argv[1] is not read;
  // "--help" beside another argument gives None.
  if (argc != 2) return CommandLineInfo::None;
  const std::string_view argument(argv[1]);
  if (argument == "-h" || argument == "--help") return CommandLineInfo::Help;
  if (argument == "--version") return CommandLineInfo::Version;
  return CommandLineInfo::None;
}

QString CommandLineInfoText(CommandLineInfo info) {
  switch (info) {
    case CommandLineInfo::Help:
      return QCoreApplication::translate(
          "CommandLineInfo",
          "Usage: quillon [--in-tray] [--find-stations] [ADDRESS | PLAYLIST]\n"
          "Listens to internet radio stations.\n"
          "\n"
          "  ADDRESS          an http or https stream address to play\n"
          "  PLAYLIST         an M3U, PLS, XSPF or ASX file: its first station is played\n"
          "  --in-tray        starts hidden in the notification area\n"
          "  --find-stations  opens Find stations\n"
          "  -h, --help       shows this help and ends\n"
          "  --version        shows the version and ends\n"
          "\n"
          "Without an argument the window opens with the station list. When the player\n"
          "runs already, a second start hands its station, or Find stations, over to it.\n");
    case CommandLineInfo::Version:
      return QStringLiteral("Quillon %1\n").arg(QStringLiteral(QUILLON_VERSION));
    case CommandLineInfo::None:
      break;
  }
  // None ends here, with an empty text.
  return {};
}

// Expects the list without the program's name, which would otherwise become the first station.
// "--in-tray a.m3u b.m3u" sets inTray and leaves a.m3u and b.m3u, in that order.
StartRequest StartRequestOf(const QStringList& arguments) {
  StartRequest request;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String(kInTrayOption)) {
      request.inTray = true;
    } else if (argument == QLatin1String(kFindStationsOption)) {
      request.findStations = true;
    } else {
      request.stations << argument;
    }
  }
  return request;
}
