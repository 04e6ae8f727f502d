/*
 * Joins the texts the window's widgets hold at this moment into one string, asking the list's
 * model for the name of the selected row.
 */
#include "player/shell/window_report.h"

#include <QLabel>
#include <QPushButton>

#include "player/shell/main_window.h"
#include "player/shell/widgets.h"

std::string WindowReport(const MainWindowWidgets& w) {
  const auto line = [](const char* key, const QString& text) {
    return std::string(key) + "=" + text.toStdString() + "\n";
  };
  const int row = w.stationList->selectedRow();
  // With no selection the row is -1, and the last line is "selectedStation=" with nothing after
  // it.
  const QString station = row < 0 ? QString() : w.stationList->model()->index(row, 0).data().toString();
  return line("volume", w.volumeLabel->text()) + line("group", w.groupLabel->text()) +
         line("title", w.titleLabel->text()) + line("station", w.stationLabel->text()) +
         line("bitrate", w.bitrateLabel->text()) + line("playButton", w.playButton->text()) +
         line("device", w.deviceBox->currentText()) + line("selectedStation", station);
}
