#pragma once
// Editing the station list in the window: the list's context menu and keys (Play; Add
// station...; Edit...; Remove, Delete; Ctrl+Z undoes the last removal; Move up and
// Move down, Alt+Up and Alt+Down, and drag and drop; Copy address), import of a
// playlist file or link, export of the list or of one group, and Find stations (Ctrl+F,
// anywhere in the window). Each command is one action, shared by the context menu and
// the menu bar, and enabled only while it can act on the selected station; a key of
// the list whose command cannot act does nothing else there either. Each edit is
// stored where the list comes from (the model does that); what fails is said in a box.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DesktopServices;
class PlaylistDownload;
class QAction;
class QEvent;
class QKeyEvent;
class QKeySequence;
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

  // The context menu for the station at row (-1: the one selected), made anew each
  // time from the shared actions; row becomes the selected station.
  void fillMenu(QMenu& menu, int row);
  // The menu bar's menu of the list's commands, with the same actions.
  void addTo(QMenu& menu) const;
  // Sets each action's caption and whether it can act, from the list now.
  void refresh();

  QAction* findAction() const { return find_; }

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
  // A command of the selected station; dialogs run once the menu that chose them has
  // closed.
  QAction* command(const QString& text, const QKeySequence& keys, std::function<void()> run, bool dialog);
  // A line that says why commands are not offered: shown, greyed, where it applies.
  QAction* notice();
  // A key of a command that cannot act, kept from the list; true when taken.
  bool takeDisabledKey(const QKeyEvent& key);
  bool eventFilter(QObject* watched, QEvent* event) override;
  int selected() const;
  std::optional<StationFields> askStation(const QString& caption, const StationFields& initial);
  // A box when result failed; true when it succeeded.
  template <typename Result>
  bool report(const Result& result);
  void say(const QString& text);

  Parts parts_;
  PlaylistDownload* download_;  // child of this object
  // The commands, each a child of this object.
  QAction* add_ = nullptr;
  QAction* find_ = nullptr;
  QAction* edit_ = nullptr;
  QAction* remove_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* moveUp_ = nullptr;
  QAction* moveDown_ = nullptr;
  QAction* moveBlocked_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* import_ = nullptr;
  QAction* importLink_ = nullptr;
  QAction* export_ = nullptr;
  QAction* exportGroup_ = nullptr;
  QAction* editBlocked_ = nullptr;
  // The group exportGroup_ exports.
  QString group_;
};
