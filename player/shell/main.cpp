// Quillon: one window with the station list; no command-line argument is read.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/fileio/file_access.h"
#include "platform/ui/end_signals.h"
#include "player/shell/desktop.h"
#include "player/shell/main_window.h"
#include "player/shell/pictures.h"
#include "player/shell/window_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  // Lets the desktop match the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillon.Quillon"));
  QApplication::setWindowIcon(ProgramIcon());

  Desktop desktop;
  // Every file of the player lies beside its executable, never in the working folder.
  MainWindow window(fileio::ExecutableFolder(), desktop);
  // A window that start-up left minimised starts in the notification area instead.
  if (!window.isMinimized()) window.show();
  // Logout, kill and Ctrl+C end the player as Close does: the settings are written
  // and the stream freed when the window goes, after the event loop.
  quillui::EndSignals endSignals;
  QObject::connect(&endSignals, &quillui::EndSignals::endRequested, &window, &MainWindow::closeProgram);
  const int result = QApplication::exec();
  // QUILLON_WINDOW_REPORT names a file that receives what the window showed at close.
  if (const char* report = std::getenv("QUILLON_WINDOW_REPORT"); report != nullptr && *report != '\0') {
    try {
      fileio::WriteWholeFile(report, WindowReport(window.widgets()));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Quillon: no window report: %s\n", e.what());
    }
  }
  return result;
}
