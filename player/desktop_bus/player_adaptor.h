#pragma once
// The interface org.mpris.MediaPlayer2.Player: what plays, and the controls. A radio
// has no positions: Pause is Stop, Next and Previous move along the station list.

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "player/desktop_bus/now_playing.h"
#include "player/desktop_bus/player_commands.h"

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
  Q_PROPERTY(bool CanSeek READ no)

 public:
  // nowPlaying and commands belong to the parent, which outlives its adaptors.
  PlayerAdaptor(QObject* parent, const NowPlaying& nowPlaying, const PlayerCommands& commands);

  QString playbackStatus() const { return nowPlaying_.playbackStatus(); }
  QVariantMap metadata() const { return nowPlaying_.metadata(); }
  double volume() const { return nowPlaying_.volume(); }
  void setVolume(double volume);
  qlonglong position() const { return 0; }
  double rate() const { return 1.0; }
  bool yes() const { return true; }
  bool no() const { return false; }

 public slots:
  void Play();
  void Pause();
  void PlayPause();
  void Stop();
  void Next();
  void Previous();
  void OpenUri(const QString& uri);
  // Live streams cannot be moved in: these do nothing.
  void Seek(qlonglong offset);
  void SetPosition(const QDBusObjectPath& track, qlonglong position);

 private:
  const NowPlaying& nowPlaying_;
  const PlayerCommands& commands_;
};

}  // namespace desktop_bus
