// Quillon: one window with the station list. `quillon ADDRESS` or `quillon PLAYLIST`
// plays that station, `--find-stations` opens Find stations and `--in-tray` starts in
// the notification area; a player already running in the desktop session is handed the
// station or Find stations (or, without an argument, shows its window; a start into
// the tray asks nothing of it) and this start ends.

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/fileio/file_access.h"
#include "platform/ui/end_signals.h"
#include "player/desktop_bus/running_player.h"
#include "player/shell/command_line_info.h"
#include "player/shell/desktop_services.h"
#include "player/shell/desktop_style.h"
#include "player/shell/main_window.h"
#include "player/shell/open_argument.h"
#include "player/shell/pictures.h"
#include "player/shell/translations.h"
#include "player/shell/window_report.h"

namespace {

// True when a player already running took what this start was asked for.
bool HandedOver(const desktop_bus::HandOver& request) {
  if (desktop_bus::ClaimPlayerName() != desktop_bus::InstanceClaim::AnotherRuns) return false;
  QString why;
  if (desktop_bus::HandOverToRunningPlayer(request, why)) return true;
  const QString said =
      QCoreApplication::translate("Main", "Quillon: the running player did not answer (%1); this one starts on its own")
          .arg(why);
  std::fprintf(stderr, "%s\n", qPrintable(said));
  return false;
}

void WriteReport(const MainWindow& window) {
  // QUILLON_WINDOW_REPORT names a file that receives what the window showed at close.
  const char* report = std::getenv("QUILLON_WINDOW_REPORT");
  if (report == nullptr || *report == '\0') return;
  try {
    fileio::WriteWholeFile(report, WindowReport(WidgetsOf(window)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Quillon: no window report: %s\n", e.what());
  }
}

// Through X11 shared memory each repaint first waits for the X server to have read the
// last one (a round trip), and the oscilloscope repaints a small part of the window
// thirty times a second: sending those pixels over the connection costs less. Qt reads
// the switch when it connects; it is taken away again so that programs started from
// the player do not inherit it. A switch the user set stays as it is.
class ConnectionWithoutSharedMemory {
 public:
  ConnectionWithoutSharedMemory() : set_(!qEnvironmentVariableIsSet(kSwitch)) {
    if (set_) qputenv(kSwitch, "1");
  }
  void connected() {
    if (set_) qunsetenv(kSwitch);
    set_ = false;
  }

 private:
  static constexpr char kSwitch[] = "QT_XCB_NO_MITSHM";
  bool set_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const CommandLineInfo info = CommandLineInfoOf(argc, argv); info != CommandLineInfo::None) {
    const QCoreApplication console(argc, argv);
    const Translations translations;
    std::fputs(qPrintable(CommandLineInfoText(info)), stdout);
    return EXIT_SUCCESS;
  }
  ConnectionWithoutSharedMemory withoutSharedMemory;
  QApplication app(argc, argv);
  withoutSharedMemory.connected();
  const Translations translations;
  QApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
  // Lets the desktop match the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillon.Quillon"));
  QApplication::setWindowIcon(ProgramIcon());
  UseDesktopStyle();

  DesktopServices desktop;
  // Qt has taken its own options; a file manager or browser passes one station, and
  // of several the first is played.
  const StartRequest request = StartRequestOf(QApplication::arguments().mid(1));
  QString address;
  if (!request.stations.isEmpty()) {
    const OpenedArgument opened = StationOfArgument(request.stations.front(), QDir::current());
    if (!opened.error.isEmpty()) {
      std::fprintf(stderr, "Quillon: %s\n", qPrintable(opened.error));
      desktop.showMessage(nullptr, {QString::fromLatin1(kProgramTitle), opened.error, Message::Icon::Error});
      return EXIT_FAILURE;
    }
    address = opened.address;
  }
  if (HandedOver({address, request.findStations, request.inTray})) return EXIT_SUCCESS;

  // Every file of the player lies beside its executable, never in the working folder.
  MainWindow window(fileio::ExecutableFolder(), desktop);
  if (request.inTray) window.startHidden();
  // A window that start-up left minimised starts in the notification area instead.
  if (!window.isMinimized()) window.show();
  if (!address.isEmpty()) window.playAddress(address);
  if (request.findStations) window.showFindStations();
  // Logout, kill and Ctrl+C end the player as Close does: the settings are written
  // and the stream freed when the window goes, after the event loop.
  quillui::EndSignals endSignals;
  QObject::connect(&endSignals, &quillui::EndSignals::endRequested, &window, &MainWindow::closeProgram);
  const int result = QApplication::exec();
  WriteReport(window);
  return result;
}
