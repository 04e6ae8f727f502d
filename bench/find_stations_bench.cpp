// "Find stations": from the Enter key in the name field to the first page of results
// painted in the table, for a name that 10,000 stations of a local directory match
// (tests/support/directory_server.py over HTTPS, the client as the player makes it).
// Prints one Markdown row: the median of the runs.
//
//   find_stations_bench [RUNS]

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/directory/directory_client.h"
#include "player/shell/desktop_services.h"
#include "player/shell/directory_results_model.h"
#include "player/shell/find_stations_window.h"
#include "player/stations/station_list_model.h"
#include "tests/directory/directory_server.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kMatches = 10000;
constexpr double kGoalMs = 500;

// Runs the event loop until done() or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const directory_test::DirectoryServer server(kMatches);
  test_support::TempDir folder("quillon-find-bench-");
  fileio::WriteWholeFile(folder.Path() / "favorites.m3u", "#EXTM3U\r\n");
  stations::StationListModel stations(folder.Path());
  stations.load();
  DesktopServices desktop;
  directory::DirectoryClient client(
      directory_test::TestOptions(server, {server.server()}, QString::fromStdString(folder.Path().string())));
  FindStationsWindow window({client, stations, desktop, [](const stations::Station&) {}, {}}, nullptr);
  window.show();
  const FindStationsWindow::Widgets& w = window.widgets();
  w.nameField->setText(QStringLiteral("Many Stations"));

  std::vector<double> times;
  // The first run opens the connection and the TLS session, as the window's first
  // search after the filter lists has it open already: it is not counted.
  for (int run = 0; run <= runs; ++run) {
    window.results().replace({});
    bool shown = false;
    const auto connection = QObject::connect(&window, &FindStationsWindow::pageShown, [&] { shown = true; });
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.nameField, &press);
    const bool arrived = WaitFor([&] { return shown; }, 20000);
    w.results->viewport()->repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    if (!arrived || window.results().rowCount() != FindStationsWindow::kPageSize || !window.results().mayHaveMore()) {
      std::fprintf(stderr, "find_stations_bench: no full first page (%d rows)\n", window.results().rowCount());
      return 1;
    }
    if (run > 0) times.push_back(ms);
    std::fprintf(stderr, "find_stations_bench: run %d: %.1f ms\n", run, ms);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf(
      "| Find stations: Enter to the first results shown (%d matches, local directory) | %.0f ms | n/a | n/a | "
      "at most %.0f ms | %s |\n",
      kMatches, median, kGoalMs, median <= kGoalMs ? "yes" : "no");
  return 0;
}
