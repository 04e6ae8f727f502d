#pragma once
// The player's policy over the playback session: what Play, Stop, Pause, Next and
// Previous do from the window, the tray and the desktop, the station asked for last,
// and the volume. The window, the tray menu and the desktop bus call it and follow its
// signals; none of them keeps a copy of what plays or how loud.
//
// A QObject of the UI thread: every member is called there and every signal is
// emitted there. No exception leaves it: a station that cannot be read comes back as
// failed(text).

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "player/playback/session.h"
#include "player/stations/station.h"

namespace stations {
class StationListModel;
}

namespace control {

// The Play button's face: what pressing it does next. A press with no station selected
// puts the caption back to "&Play" but leaves the picture of Stop.
enum class PlayFace { Play, Stop, PlayCaptionStopPicture };

// What plays, as the frame shows it.
struct WhatPlays {
  // The station asked for, as the list names it; empty before any.
  QString listed;
  // The name the station sends, or the listed one when it sends none.
  QString sent;
  // The frame's station line: "connecting...", "buffering... N%", the name, "not playing".
  QString status;
  QString title;
};

// The station list's selection, as the window's list view holds it: the controller
// reads and moves it, the user moves it.
struct StationChoice {
  // The list's row of the selected station, -1 when none.
  std::function<int()> selected;
  std::function<void(int row)> select;
};

class PlayerController : public QObject {
  Q_OBJECT

 public:
  // How far moveVolume's keys move it.
  static constexpr int kVolumeStep = 5;

  // session and stations outlive the controller.
  PlayerController(playback::Session& session, stations::StationListModel& stations, StationChoice choice,
                   QObject* parent = nullptr);

  // The Play button, Space, Ctrl+P, a click in the list, the tray menu's Play/Stop:
  // goes on when paused, stops while heard, beeps while connecting, else plays the
  // selected station. The decision rests on what is heard, never on the button's face.
  void playOrStop();
  // The desktop's Play: goes on when paused; plays the selected station, else the one
  // asked for last; nothing while one connects, buffers or plays.
  void playFromDesktop();
  // The desktop's Stop: stops whatever the desktop sees as playing, a station still
  // connecting included.
  void stopFromDesktop();
  // The desktop's Pause: pauses; a station still connecting stops.
  void pauseFromDesktop();
  // Selects and plays the neighbouring station (+1 or -1), wrapping at the ends; from no
  // selection Next starts at the first station and Previous at the last.
  void step(int step);
  // Plays the list's row whatever plays now (the tray menu, Enter in the list).
  void playRow(int row);
  // A click on a station of the list: plays it in place of what plays. A click on the
  // station that plays or connects stops it; on the one paused, it goes on.
  void clickRow(int row);
  // A double click: plays the station, unless it is the one that plays or connects.
  void doubleClickRow(int row);
  // Plays a station that is not in the list (an address given, one found in the
  // directory) as a listed one plays, without adding it.
  void playAddress(const QString& address);
  void playUnlisted(const stations::Station& station);
  // Plays frames of the player's own in place of any station (the alarm's tone), shown
  // under name; the station asked for last stays the one it was.
  void playSound(const QString& name, std::vector<std::int16_t> frames);

  // How far behind live a title heard began, while it is still kept: only a title of
  // the station playing (station: the name it was listed under) can be.
  std::optional<playback::Milliseconds> keptTitleStart(const QString& station, const QString& title,
                                                       const QDateTime& heardAt) const;

  // 0..100 (clamped); applied to what plays and to every station opened later. A
  // change of the volume ends a mute: whoever sets a level means to hear it.
  void setVolume(int percent);
  void moveVolume(int step);
  // The volume set, muted or not: what the bar shows and the settings keep.
  int volume() const { return volume_; }
  // Muted, nothing is heard while the volume set stays as it was.
  void setMuted(bool muted);
  void toggleMute() { setMuted(!muted_); }
  bool muted() const { return muted_; }
  // What is heard: 0 while muted, else the volume (what the desktop sees).
  int heardVolume() const { return muted_ ? 0 : volume_; }
  // A share of what is heard, 0..1, that the sleep timer's fade takes: the stream
  // plays at it; the desktop and the settings see the volume as before.
  void setFade(double share);

  PlayFace face() const { return face_; }
  // True while the button offers Stop (its caption aside).
  bool offersStop() const { return face_ != PlayFace::Play; }
  const WhatPlays& whatPlays() const { return whatPlays_; }
  // Whether what plays is worth saying (the tray menu): while the button offers Stop,
  // and paused, where it offers Play to go on.
  bool saysWhatPlays() const { return offersStop() || session_.isPaused(); }
  // A stream is open, playing or paused: what is kept of it can be moved in and recorded.
  bool streamOpen() const {
    return session_.state() == playback::State::Playing || session_.state() == playback::State::Paused;
  }
  // The station asked for last, listed or not.
  const std::optional<stations::Station>& lastStation() const { return lastStation_; }
  playback::Session& session() const { return session_; }

 signals:
  void volumeChanged(int percent);
  void mutedChanged(bool muted);
  void heardVolumeChanged(int percent);
  void stateChanged(playback::State state);
  void faceChanged(control::PlayFace face);
  void whatPlaysChanged(const control::WhatPlays& what);
  // A station has been asked for and is connecting.
  void stationRequested(const stations::Station& station);
  // A press while a station connects: the window beeps.
  void stillConnecting();
  // A station that could not be read: the failure's own text.
  void failed(const QString& text);

 private:
  void playSelected();
  // The row is the station asked for last, and that one connects, plays or is paused.
  bool rowIsWhatPlays(int row) const;
  // Runs start (a session's play), saying an exception as a failure; true when it began.
  bool startSession(const std::function<bool()>& start);
  void playStation(const stations::Station& station);
  void setFace(PlayFace face);
  void setWhatPlays(QString WhatPlays::*field, const QString& text);
  // Applies what is heard to the session, and says so when it changed.
  // The session plays what is heard, less the sleep timer's fade.
  void applyFadedVolume();
  void applyHeardVolume(int heardBefore);

  // The titles heard of the station asked for last, each with the moment (UTC) it was
  // heard and the moment the live point was where it began.
  struct HeardTitle {
    QString title;
    QDateTime heardAt;
    std::chrono::steady_clock::time_point liveAtStart;
  };

  // UI thread only, like everything here.
  playback::Session& session_;
  stations::StationListModel& stations_;
  const StationChoice choice_;
  int volume_ = 0;
  bool volumeApplied_ = false;
  bool muted_ = false;
  double fade_ = 1;
  PlayFace face_ = PlayFace::Play;
  WhatPlays whatPlays_;
  std::optional<stations::Station> lastStation_;
  std::vector<HeardTitle> heardTitles_;
};

}  // namespace control
