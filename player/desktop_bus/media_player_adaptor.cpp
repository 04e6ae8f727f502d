/*
 * Answers who the player is with fixed values, and passes Raise and Quit on to the shared
 * commands.
 */
#include "player/desktop_bus/media_player_adaptor.h"

namespace desktop_bus {

MediaPlayerAdaptor::MediaPlayerAdaptor(QObject* parent, const PlayerCommands& commands)
    : QDBusAbstractAdaptor(parent), commands_(commands) {}

QString MediaPlayerAdaptor::identity() const {
  return QStringLiteral("Quillon");
}

QString MediaPlayerAdaptor::desktopEntry() const {
  return QStringLiteral("io.github.quillon.Quillon");
}

QStringList MediaPlayerAdaptor::supportedUriSchemes() const {
  return {QStringLiteral("http"), QStringLiteral("https")};
}

// QUILLON_MIME_TYPES is one comma-separated string set outside this code; each part becomes one
// entry.
QStringList MediaPlayerAdaptor::supportedMimeTypes() const {
  // The launcher's list: the streams we play and the playlists that point at them.
  return QString::fromLatin1(QUILLON_MIME_TYPES).split(QLatin1Char(','));
}

// DesktopBus fills in no default for raise or quit, so both must come with the commands it is
// given.
void MediaPlayerAdaptor::Raise() {
  commands_.raise();
}

void MediaPlayerAdaptor::Quit() {
  commands_.quit();
}

}  // namespace desktop_bus
