// Quillon: one window with the station list; no command-line argument is read.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/shell/Unit1.h"
#include "player/shell/pictures.h"

namespace {

// What the window shows, one "name=text" line per control, for a run on a display
// nobody looks at (a virtual one in a demonstration or a check).
std::string WindowReport(const TForm1& form) {
  const auto line = [](const char* name, const QString& text) {
    return std::string(name) + "=" + text.toStdString() + "\n";
  };
  const QListWidgetItem* station = form.ListBox1->currentItem();
  return line("Label1", form.Label1->text()) + line("Label2", form.Label2->text()) +
         line("Label3", form.Label3->text()) + line("Label4", form.Label4->text()) +
         line("Label5", form.Label5->text()) + line("Button1", form.Button1->text()) +
         line("ComboBox1", form.ComboBox1->currentText()) +
         line("ListBox1", station == nullptr ? QString() : station->text());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  // Lets the desktop match the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillon.Quillon"));
  QApplication::setWindowIcon(ProgramIcon());

  // Every file of the player lies beside its executable, never in the working folder.
  TForm1 Form1(fileio::ExecutableFolder());
  // A window that start-up left minimised starts in the notification area instead.
  if (!Form1.isMinimized()) Form1.show();
  const int result = QApplication::exec();
  // QUILLON_WINDOW_REPORT names a file that receives what the window showed at close.
  if (const char* report = std::getenv("QUILLON_WINDOW_REPORT"); report != nullptr && *report != '\0') {
    try {
      fileio::WriteWholeFile(report, WindowReport(Form1));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Quillon: no window report: %s\n", e.what());
    }
  }
  return result;
}
