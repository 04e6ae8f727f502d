/*
 * Holds the last known state of the player and turns it into the values MPRIS clients read. The
 * setters go through Assign(), whose result tells the caller whether an announcement is due; the
 * getters build their answers from the fields each time.
 */
#include "player/desktop_bus/now_playing.h"

#include <QDBusObjectPath>
#include <QStringList>

namespace desktop_bus {

namespace {

// True if the field took a new value, false if it already held an equal one.
template <typename Value>
bool Assign(Value& field, const Value& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

bool NowPlaying::setStatus(Status status) {
  return Assign(status_, status);
}

bool NowPlaying::setCanSeek(bool canSeek) {
  return Assign(canSeek_, canSeek);
}

bool NowPlaying::setTitle(const QString& title) {
  if (!Assign(title_, title)) return false;
  // Counted up just on a real change: a title sent twice in a row keeps its id, while one that
  // returns after another gets a new id.
  ++track_;
  return true;
}

bool NowPlaying::setStationName(const QString& name) {
  return Assign(stationName_, name);
}

bool NowPlaying::setAddress(const QString& address) {
  return Assign(address_, address);
}

bool NowPlaying::setArtUrl(const QString& url) {
  return Assign(artUrl_, url);
}

bool NowPlaying::setVolumePercent(int percent) {
  return Assign(volumePercent_, percent);
}

QString NowPlaying::playbackStatus() const {
  switch (status_) {
    case Status::Playing:
      return QStringLiteral("Playing");
    case Status::Paused:
      return QStringLiteral("Paused");
    case Status::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

QString NowPlaying::trackId() const {
  // D-Bus needs an object path here; after the third change of title it ends in track/3.
  return QStringLiteral("/io/github/quillon/Quillon/track/%1").arg(track_);
}

QVariantMap NowPlaying::metadata() const {
  QVariantMap map;
  // Clients key what they show on the track id: it is ours, and new with each title.
  map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
  // Unknown values are left out rather than sent empty. The track id is there even before the
  // first title.
  if (!title_.isEmpty()) map.insert(QStringLiteral("xesam:title"), title_);
  // MPRIS defines the artist as a list of strings, so the one name is wrapped in a list.
  if (!stationName_.isEmpty()) map.insert(QStringLiteral("xesam:artist"), QStringList{stationName_});
  if (!address_.isEmpty()) map.insert(QStringLiteral("xesam:url"), address_);
  if (!artUrl_.isEmpty()) map.insert(QStringLiteral("mpris:artUrl"), artUrl_);
  return map;
}

}  // namespace desktop_bus
