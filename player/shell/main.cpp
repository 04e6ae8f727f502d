// Quillon: one window with the station list; no command-line argument is read.

#include <QApplication>

#include "platform/fileio/file_access.h"
#include "player/shell/Unit1.h"
#include "player/shell/pictures.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QApplication::setWindowIcon(ProgramIcon());

  // Every file of the player lies beside its executable, never in the working folder.
  TForm1 Form1(fileio::ExecutableFolder());
  // A window that start-up left minimised starts in the notification area instead.
  if (!Form1.isMinimized()) Form1.show();
  return QApplication::exec();
}
