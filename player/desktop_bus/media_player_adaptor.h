#pragma once
// The root interface, org.mpris.MediaPlayer2: who the player is, and Raise and Quit.

#include <QDBusAbstractAdaptor>
#include <QStringList>

#include "player/desktop_bus/player_commands.h"

namespace desktop_bus {

class MediaPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QString DesktopEntry READ desktopEntry)
  Q_PROPERTY(bool CanRaise READ yes)
  Q_PROPERTY(bool CanQuit READ yes)
  Q_PROPERTY(bool HasTrackList READ no)
  Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

 public:
  // commands belong to the parent, which outlives its adaptors.
  MediaPlayerAdaptor(QObject* parent, const PlayerCommands& commands);

  QString identity() const;
  QString desktopEntry() const;
  bool yes() const { return true; }
  bool no() const { return false; }
  QStringList supportedUriSchemes() const;
  QStringList supportedMimeTypes() const;

 public slots:
  void Raise();
  void Quit();

 private:
  const PlayerCommands& commands_;
};

}  // namespace desktop_bus
