/*
 * Translates the MPRIS player calls into the shared commands, converting units on the way. What is
 * reported comes from nowPlaying_, except the position, which is asked of the session at each
 * read.
 */
#include "player/desktop_bus/player_adaptor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "player/playback/session.h"

namespace desktop_bus {

namespace {

using Microseconds = std::chrono::microseconds;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

}  // namespace

PlayerAdaptor::PlayerAdaptor(QObject* parent, const NowPlaying& nowPlaying, const PlayerCommands& commands,
                             const playback::Session& session)
    : QDBusAbstractAdaptor(parent), nowPlaying_(nowPlaying), commands_(commands), session_(session) {}

qlonglong PlayerAdaptor::position() const {
  return duration_cast<Microseconds>(session_.timeShift().position()).count();
}

void PlayerAdaptor::setVolume(double volume) {
  // Infinity and NaN are dropped here: clamp would let NaN through, and casting it to int is
  // undefined.
  if (!std::isfinite(volume)) return;
  // 0.426 becomes 43 percent; 1.5 is held to 1.0 and gives 100.
  const double percent = std::round(std::clamp(volume, 0.0, 1.0) * 100.0);
  commands_.setVolume(static_cast<int>(percent));
}

void PlayerAdaptor::Play() {
  commands_.play();
}

void PlayerAdaptor::Pause() {
  commands_.pause();
}

void PlayerAdaptor::PlayPause() {
  // Anything but playing, so paused or stopped, leads to play.
  if (nowPlaying_.active() && !nowPlaying_.paused()) {
    commands_.pause();
  } else {
    commands_.play();
  }
}

void PlayerAdaptor::Stop() {
  commands_.stop();
}

void PlayerAdaptor::Next() {
  commands_.step(+1);
}

void PlayerAdaptor::Previous() {
  commands_.step(-1);
}

void PlayerAdaptor::OpenUri(const QString& uri) {
  commands_.openUri(uri);
}

void PlayerAdaptor::Seek(qlonglong offset) {
  // The cast cuts toward zero: 1999 microseconds move by 1 ms, and less than 1000 either way by 0.
  // A negative offset moves back.
  commands_.moveBy(duration_cast<milliseconds>(Microseconds(offset)));
}

void PlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong position) {
  // A position is of the track it was read with: one sent as the title changed is stale.
  if (track.path() != nowPlaying_.trackId() || position < 0) return;
  commands_.moveTo(duration_cast<milliseconds>(Microseconds(position)));
}

}  // namespace desktop_bus
