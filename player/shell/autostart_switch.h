#pragma once
// "Start with the desktop": one checkable action for the Station menu and the tray's,
// over the desktop's autostart entry (AutostartEntry). It shows what the entry says
// each time a menu that holds it opens, since the user may change the file meanwhile;
// a choice the file cannot follow is told in a box and the check shows the file again.
//
// UI thread only.

#include <QObject>
#include <QString>

#include "player/shell/autostart_entry.h"

class DesktopServices;
class QAction;
class QMenu;
class QWidget;

class AutostartSwitch : public QObject {
  Q_OBJECT

 public:
  // program: the path the entry starts. window: the owner of the boxes while shown;
  // both outlive this object, as desktop does.
  AutostartSwitch(AutostartEntry entry, QString program, DesktopServices& desktop, QWidget& window);

  QAction* action() const { return action_; }
  // Reads the entry again whenever menu is about to show.
  void followIn(QMenu& menu);
  // Shows what the entry says now.
  void refresh();
  // Writes or removes the entry, as the user chose.
  void set(bool on);

 private:
  AutostartEntry entry_;
  const QString program_;
  DesktopServices& desktop_;
  QWidget& window_;
  QAction* action_ = nullptr;  // child of this object
};
