#pragma once
// One player in a desktop session: the first to start holds the player's name on the
// session bus, and a later start hands what it was asked for to that one and ends.
// Without a session bus every start runs a player of its own, as before.

#include <QString>

namespace desktop_bus {

enum class InstanceClaim {
  // This process holds the name: it is the player.
  First,
  // Another process holds it.
  AnotherRuns,
  // There is no session bus to ask.
  NoBus,
};

InstanceClaim ClaimPlayerName();

// What a later start asks of the running player.
struct HandOver {
  // A station's address to play; empty for none.
  QString address;
  bool findStations = false;
  // With neither of the above the running player shows its window, unless this start
  // was to stay out of sight (the desktop's autostart, a player already running).
  bool quiet = false;
};

// Asks the running player for what request says, in that order. A player that holds
// the name but is still starting up is asked again until timeoutMs have passed. On
// failure, why says what went wrong.
bool HandOverToRunningPlayer(const HandOver& request, QString& why, int timeoutMs = 10000);

}  // namespace desktop_bus
