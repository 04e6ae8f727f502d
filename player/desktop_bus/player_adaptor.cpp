/*
 * Translates the bus's player calls into PlayerCommands and reads what it reports from NowPlaying.
 * It never writes NowPlaying, so a volume set here is reported back only once
 * DesktopBus::volumeChanged has stored it.
 */
#include "player/desktop_bus/player_adaptor.h"

#include <algorithm>
#include <cmath>

namespace desktop_bus {

PlayerAdaptor::PlayerAdaptor(QObject* parent, const NowPlaying& nowPlaying, const PlayerCommands& commands)
    : QDBusAbstractAdaptor(parent), nowPlaying_(nowPlaying), commands_(commands) {}

void PlayerAdaptor::setVolume(double volume) {
  // NaN would pass through clamp, and converting it to int is undefined.
  if (!std::isfinite(volume)) return;
  // Clamping turns 1.7 into 100; rounding keeps 0.29, whose product falls just below 29, from
  // being cut to 28.
  const double percent = std::round(std::clamp(volume, 0.0, 1.0) * 100.0);
  commands_.setVolume(static_cast<int>(percent));
}

void PlayerAdaptor::Play() { commands_.play(); }

void PlayerAdaptor::Pause() { commands_.stop(); }

void PlayerAdaptor::PlayPause() {
  if (nowPlaying_.active()) {
    commands_.stop();
  } else {
    commands_.play();
  }
}

void PlayerAdaptor::Stop() { commands_.stop(); }

void PlayerAdaptor::Next() { commands_.step(+1); }

void PlayerAdaptor::Previous() { commands_.step(-1); }

void PlayerAdaptor::OpenUri(const QString& uri) { commands_.openUri(uri); }

void PlayerAdaptor::Seek(qlonglong) {}

void PlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}

}  // namespace desktop_bus
