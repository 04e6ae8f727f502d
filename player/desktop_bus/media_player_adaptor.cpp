/*
 * Answers the bus's questions about the application with fixed values and forwards its two
 * requests to the PlayerCommands held by the parent. It keeps no state of its own.
 */
#include "player/desktop_bus/media_player_adaptor.h"

namespace desktop_bus {

// Keeps a reference, not a copy, so commands must stay in place as long as the adaptor is used.
MediaPlayerAdaptor::MediaPlayerAdaptor(QObject* parent, const PlayerCommands& commands)
    : QDBusAbstractAdaptor(parent), commands_(commands) {}

QString MediaPlayerAdaptor::identity() const { return QStringLiteral("Quillon"); }

QString MediaPlayerAdaptor::desktopEntry() const { return QStringLiteral("io.github.quillon.Quillon"); }

QStringList MediaPlayerAdaptor::supportedUriSchemes() const {
  return {QStringLiteral("http"), QStringLiteral("https")};
}

QStringList MediaPlayerAdaptor::supportedMimeTypes() const {
  // Streams and the playlists that point at them.
  return {QStringLiteral("audio/mpeg"),      QStringLiteral("audio/aac"),
          QStringLiteral("audio/ogg"),       QStringLiteral("audio/x-mpegurl"),
          QStringLiteral("application/vnd.apple.mpegurl"), QStringLiteral("audio/x-scpls"),
          QStringLiteral("application/xspf+xml")};
}

// Calling an empty std::function throws, so raise has to be filled in before the bus can reach
// this slot; the same holds for quit.
void MediaPlayerAdaptor::Raise() { commands_.raise(); }

void MediaPlayerAdaptor::Quit() { commands_.quit(); }

}  // namespace desktop_bus
