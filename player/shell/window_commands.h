#pragma once
// The window's own commands as actions with their keys, for the menu bar and the
// window's menus alike: Play/Stop (Ctrl+P), the volume up and down (Ctrl+Up, Ctrl+Down),
// Recent titles (Ctrl+H), the list of keys (F1), About and Quit (Ctrl+Q). Each key
// works wherever the focus is in the window, and each action is enabled only while its
// command can act: it follows the controller and the station list's selection.
//
// Everything here runs on the UI thread.

#include <QObject>

#include <functional>

class QAction;
class QWidget;
class StationListView;

namespace control {
class PlayerController;
}

class WindowCommands : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    control::PlayerController& controller;
    StationListView& list;
    // The window: its keys.
    QWidget& window;
    std::function<void()> showRecentTitles;
    std::function<void()> showKeys;
    std::function<void()> showAbout;
    std::function<void()> quit;
  };

  WindowCommands(Parts parts, QObject* parent);

  QAction* playOrStop() const { return playOrStop_; }
  QAction* volumeUp() const { return volumeUp_; }
  QAction* volumeDown() const { return volumeDown_; }
  QAction* recentTitles() const { return recentTitles_; }
  QAction* keys() const { return keys_; }
  QAction* about() const { return about_; }
  QAction* quit() const { return quit_; }

  // Sets each action's caption and whether it can act, from the controller and the
  // selection now.
  void refresh();

 private:
  QAction* command(const QString& text, const QKeySequence& keys, std::function<void()> run);

  Parts parts_;
  QAction* playOrStop_ = nullptr;  // each a child of this object
  QAction* volumeUp_ = nullptr;
  QAction* volumeDown_ = nullptr;
  QAction* recentTitles_ = nullptr;
  QAction* keys_ = nullptr;
  QAction* about_ = nullptr;
  QAction* quit_ = nullptr;
};
