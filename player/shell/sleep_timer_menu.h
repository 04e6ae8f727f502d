#pragma once
// "Sleep timer", in the Station menu and the tray menu alike: stop after 15 to 90
// minutes or after this title, and cancel, which says what is left.

#include <QMenu>

namespace control {
class SleepTimer;
}

class SleepTimerMenu : public QMenu {
  Q_OBJECT

 public:
  // timer outlives the menu.
  SleepTimerMenu(control::SleepTimer& timer, QWidget* parent);

 private:
  void refresh();

  control::SleepTimer& timer_;
  QAction* afterTitle_ = nullptr;  // each a child of this menu
  QAction* cancel_ = nullptr;
};
