#pragma once
// The interface org.mpris.MediaPlayer2.Player: what plays, and the controls. Pause
// keeps the station coming in; positions are in what is kept of it, from the oldest
// point kept (microseconds, as MPRIS counts). Next and Previous move along the station
// list.

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "player/desktop_bus/now_playing.h"
#include "player/desktop_bus/player_commands.h"

namespace playback {
class Session;
}

namespace desktop_bus {

class PlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ volume WRITE setVolume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(double Rate READ rate)
  Q_PROPERTY(double MinimumRate READ rate)
  Q_PROPERTY(double MaximumRate READ rate)
  Q_PROPERTY(bool CanControl READ yes)
  Q_PROPERTY(bool CanPlay READ yes)
  Q_PROPERTY(bool CanPause READ yes)
  Q_PROPERTY(bool CanGoNext READ yes)
  Q_PROPERTY(bool CanGoPrevious READ yes)
  Q_PROPERTY(bool CanSeek READ canSeek)

 public:
  // nowPlaying and commands belong to the parent, which outlives its adaptors; session
  // outlives the parent.
  PlayerAdaptor(QObject* parent, const NowPlaying& nowPlaying, const PlayerCommands& commands,
                const playback::Session& session);

  QString playbackStatus() const { return nowPlaying_.playbackStatus(); }
  QVariantMap metadata() const { return nowPlaying_.metadata(); }
  double volume() const { return nowPlaying_.volume(); }
  void setVolume(double volume);
  qlonglong position() const;
  bool canSeek() const { return nowPlaying_.canSeek(); }
  double rate() const { return 1.0; }
  bool yes() const { return true; }

 public slots:
  void Play();
  void Pause();
  void PlayPause();
  void Stop();
  void Next();
  void Previous();
  void OpenUri(const QString& uri);
  // Within what is kept; SetPosition only for the track now heard.
  void Seek(qlonglong offset);
  void SetPosition(const QDBusObjectPath& track, qlonglong position);

 signals:
  // After each move: the new position.
  void Seeked(qlonglong position);

 private:
  const NowPlaying& nowPlaying_;
  const PlayerCommands& commands_;
  const playback::Session& session_;
};

}  // namespace desktop_bus
