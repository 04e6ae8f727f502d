/*
 * Forwards the bus's request for Find stations to the window's command, and does nothing where
 * none is set.
 */
#include "player/desktop_bus/window_adaptor.h"

namespace desktop_bus {

WindowAdaptor::WindowAdaptor(QObject* parent, const PlayerCommands& commands)
    : QDBusAbstractAdaptor(parent), commands_(commands) {}

void WindowAdaptor::FindStations() {
  if (commands_.findStations) commands_.findStations();
}

}  // namespace desktop_bus
