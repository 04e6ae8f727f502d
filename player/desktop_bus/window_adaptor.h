#pragma once
// The player's own interface io.github.quillon.Quillon.Window: the windows MPRIS has no
// call for. A later start of the player opens Find stations in the running one through
// it (the launcher's "Find stations" action).

#include <QDBusAbstractAdaptor>

#include "player/desktop_bus/player_commands.h"

namespace desktop_bus {

inline constexpr char kWindowInterface[] = "io.github.quillon.Quillon.Window";

class WindowAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.quillon.Quillon.Window")

 public:
  // commands belong to the parent, which outlives its adaptors.
  WindowAdaptor(QObject* parent, const PlayerCommands& commands);

 public slots:
  // Opens Find stations over the window, shown or hidden in the tray.
  void FindStations();

 private:
  const PlayerCommands& commands_;
};

}  // namespace desktop_bus
