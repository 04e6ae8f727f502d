#pragma once
// The player on the desktop's session bus, as org.mpris.MediaPlayer2.quillon at
// /org/mpris/MediaPlayer2: desktops, media keys and playerctl see what plays and
// control it, and scripts record it (RecorderAdaptor). Without a session bus the player runs as before; one line on
// standard error says so.
//
// A QObject of the UI thread, like the session it follows.

#include <QObject>

#include "player/desktop_bus/now_playing.h"
#include "player/desktop_bus/player_commands.h"

namespace control {
class PlayerController;
class SleepTimer;
}  // namespace control
namespace alarms {
class AlarmClock;
}

namespace desktop_bus {

inline constexpr char kServiceName[] = "org.mpris.MediaPlayer2.quillon";
inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";

class DesktopBus : public QObject {
  Q_OBJECT

 public:
  // Follows the controller's signals (and its session's for the time shift and
  // recordings) from here on, but is seen on the bus only once published; controller
  // outlives this object. Play, Stop, Pause, Next, Previous, OpenUri and Volume go to
  // the controller (Play, Next/Previous and OpenUri through commands' own, where it has
  // them); commands gives the rest.
  DesktopBus(control::PlayerController& controller, PlayerCommands commands, QObject* parent = nullptr);
  ~DesktopBus() override;

  DesktopBus(const DesktopBus&) = delete;
  DesktopBus& operator=(const DesktopBus&) = delete;

  // Offers the sleep timer to scripts (io.github.quillon.Quillon.SleepTimer); before
  // publish(). timer outlives this object.
  void offerSleepTimer(control::SleepTimer& timer);
  // The alarms for scripts (io.github.quillon.Quillon.Alarms).
  void offerAlarms(alarms::AlarmClock& clock);
  // Takes the name on the session bus, or says on standard error why not.
  void publish();
  bool registered() const { return registered_; }
  const NowPlaying& nowPlaying() const { return nowPlaying_; }

 public slots:
  // The address of the station asked for, listed or not, and the file:// address of
  // its picture (empty when it has none).
  void stationRequested(const QString& address, const QString& artUrl = QString());

 private:
  void announce(const char* property, const QVariant& value);
  void announce(const char* interface, const char* property, const QVariant& value);
  void announceMetadata();
  void volumeChanged(int percent);

  // UI thread only, like everything here.
  PlayerCommands commands_;
  NowPlaying nowPlaying_;
  bool registered_ = false;
};

}  // namespace desktop_bus
