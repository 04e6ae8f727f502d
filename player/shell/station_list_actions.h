#pragma once
// Editing the station list in the window: the list's context menu and keys (Play; Add
// station...; Edit...; Remove, Delete; Ctrl+Z undoes the last removal; Move up and
// Move down, Alt+Up and Alt+Down, and drag and drop; Copy address), import of a
// playlist file or link, and export of the list or of one group. Each edit is stored
// where the list comes from (the model does that); what fails is said in a box.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DesktopServices;
class PlaylistDownload;
class QAction;
class QMenu;
class QWidget;
class StationListView;
struct StationFields;

namespace playback {
class Session;
}
namespace stations {
class StationListModel;
}

// UI thread only.
class StationListActions : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    stations::StationListModel& stations;
    StationListView& view;
    playback::Session& session;
    DesktopServices& desktop;
    // The window: owner of the dialogs and boxes.
    QWidget& window;
    // Plays the station list's row, as Enter does.
    std::function<void(int row)> playRow;
    // Opens "Find stations".
    std::function<void()> findStations;
  };

  explicit StationListActions(Parts parts);

  // The context menu for the station at row (-1: none), made anew each time.
  void fillMenu(QMenu& menu, int row);

  void addStation();
  void editStation(int row);
  void removeStation(int row);
  void undoRemove();
  void moveStation(int row, int step);
  void copyAddress(int row);
  void importFile();
  void importLink();
  // group: the stations of that group only.
  void exportList(const std::optional<QString>& group);

  // The import of playlist bytes, as from a file or a link: says what was added.
  void importBytes(const QByteArray& bytes);

 private:
  void addKeys();
  std::optional<StationFields> askStation(const QString& caption, const StationFields& initial);
  // A box when result failed; true when it succeeded.
  template <typename Result>
  bool report(const Result& result);
  void say(const QString& text);

  Parts parts_;
  PlaylistDownload* download_;  // child of this object
};
