/*
 * Turns the commands of the window, the tray, the desktop and the alarm clock into calls on the
 * session, and the session's signals into the button's face and what plays. Listed and unlisted
 * stations meet in playStation, and the player's own sounds join them in startSession, where a
 * start that throws becomes failed. The volume is kept in three parts, the level set, the mute and
 * the fade; the session gets them combined, while the signals tell of the first two alone.
 */
#include "player/control/player_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

#include "player/stations/station_list_model.h"

namespace control {

PlayerController::PlayerController(playback::Session& session, stations::StationListModel& stations,
                                   StationChoice choice, QObject* parent)
    : QObject(parent), session_(session), stations_(stations), choice_(std::move(choice)) {
  setObjectName(QStringLiteral("playerController"));
  // The face moves before the state is passed on, so that followers of stateChanged find it up to
  // date. Idle changes no face here: the commands that stop set Play themselves.
  connect(&session_, &playback::Session::stateChanged, this, [this](playback::State state) {
    // Paused, the button offers Play, which goes on from where it paused.
    if (state == playback::State::Paused) setFace(PlayFace::Play);
    if (state == playback::State::Playing) setFace(PlayFace::Stop);
    emit stateChanged(state);
  });
  connect(&session_, &playback::Session::statusTextChanged, this,
          [this](const QString& text) { setWhatPlays(&WhatPlays::status, text); });
  connect(&session_, &playback::Session::titleChanged, this,
          [this](const QString& text) { setWhatPlays(&WhatPlays::title, text); });
  connect(&session_, &playback::Session::stationNameChanged, this,
          [this](const QString& text) { setWhatPlays(&WhatPlays::sent, text); });
  // Where the live point was when what is heard now came: a title heard again, back in
  // what is kept, began where it was first heard.
  connect(&session_, &playback::Session::titleHeard, this, [this](const QString& title, bool again) {
    if (again) return;
    // Heard 30 s behind live at 12:00:00, a title began when the live point was at 11:59:30;
    // keptTitleStart later measures from there.
    const auto liveAtStart = std::chrono::steady_clock::now() - session_.timeShift().behind;
    heardTitles_.push_back({title, QDateTime::currentDateTimeUtc(), liveAtStart});
  });
}

void PlayerController::playOrStop() {
  if (session_.isPaused()) {
    session_.resume();
    return;
  }
  if (session_.isPlaying()) {
    session_.stop();
    setFace(PlayFace::Play);
    return;
  }
  if (session_.isConnecting()) {
    emit stillConnecting();
    return;
  }
  setFace(PlayFace::Stop);
  playSelected();
}

void PlayerController::playSelected() {
  const int row = choice_.selected();
  if (row < 0) {
    setFace(PlayFace::PlayCaptionStopPicture);
    return;
  }
  // A station file that cannot be read or a list shorter than the station list ends
  // the command with the failure's own text; the button keeps "&Stop".
  const stations::StationLookup found = stations_.station(row);
  if (!found.station) {
    emit failed(found.error);
    return;
  }
  // So does a worker that cannot be started.
  try {
    playStation(*found.station);
  } catch (const std::exception& e) {
    emit failed(QString::fromUtf8(e.what()));
  }
}

void PlayerController::playFromDesktop() {
  if (session_.isPaused()) {
    session_.resume();
    return;
  }
  // What the desktop sees as playing: connecting, buffering or heard.
  if (session_.state() != playback::State::Idle) return;
  if (choice_.selected() >= 0 || !lastStation_) {
    playOrStop();
    return;
  }
  setFace(PlayFace::Stop);
  playStation(*lastStation_);
}

void PlayerController::stopFromDesktop() {
  // The window's button only beeps or connects anew where this stops.
  if (session_.state() == playback::State::Idle && !session_.isConnecting()) return;
  session_.stop();
  setFace(PlayFace::Play);
}

void PlayerController::pauseFromDesktop() {
  if (session_.isConnecting() && session_.state() == playback::State::Idle) {
    stopFromDesktop();
    return;
  }
  if (!session_.isPaused()) session_.pause();
}

void PlayerController::step(int step) {
  const int count = stations_.rowCount();
  if (count == 0) return;
  const int selected = choice_.selected();
  // Without a selection, Next counts from the last row and so lands on 0. C++ gives a remainder
  // the sign of the dividend, so count is added and the remainder taken again: of 5 rows, 0 - 1
  // gives -1, then 4.
  const int from = selected >= 0 ? selected : (step > 0 ? count - 1 : 0);
  playRow(((from + step) % count + count) % count);
}

void PlayerController::playRow(int row) {
  if (row < 0 || row >= stations_.rowCount()) return;
  // Selected before the lookup, so a station that cannot be read is still selected; what plays
  // then goes on, since the stop comes after the lookup.
  choice_.select(row);
  const stations::StationLookup found = stations_.station(row);
  if (!found.station) {
    emit failed(found.error);
    return;
  }
  try {
    if (session_.isPlaying()) session_.stop();
    setFace(PlayFace::Stop);
    playStation(*found.station);
  } catch (const std::exception& e) {
    emit failed(QString::fromUtf8(e.what()));
  }
}

void PlayerController::clickRow(int row) {
  if (!rowIsWhatPlays(row)) {
    playRow(row);
    return;
  }
  choice_.select(row);
  if (session_.isPaused()) {
    session_.resume();
    return;
  }
  session_.stop();
  setFace(PlayFace::Play);
}

void PlayerController::doubleClickRow(int row) {
  // A click would stop what plays, so a double click on it does nothing; on a paused station it
  // goes through and resumes.
  if (rowIsWhatPlays(row) && !session_.isPaused()) return;
  clickRow(row);
}

bool PlayerController::rowIsWhatPlays(int row) const {
  if (!lastStation_ || (session_.state() == playback::State::Idle && !session_.isConnecting())) return false;
  if (row < 0 || row >= stations_.rowCount()) return false;
  const stations::StationLookup found = stations_.station(row);
  return found.station && found.station->address == lastStation_->address && found.station->name == lastStation_->name;
}

void PlayerController::playAddress(const QString& address) {
  playUnlisted({address, address, std::nullopt});
}

void PlayerController::playUnlisted(const stations::Station& station) {
  if (session_.isPlaying()) session_.stop();
  setFace(PlayFace::Stop);
  playStation(station);
}

void PlayerController::playSound(const QString& name, std::vector<std::int16_t> frames) {
  if (session_.isPlaying()) session_.stop();
  setFace(PlayFace::Stop);
  // The lambda moves frames out, so start may be called once only. No stationRequested follows and
  // lastStation_ stays, so the desktop's Play can go back to that station.
  if (!startSession([&] { return session_.playSound(name, std::move(frames)); })) return;
  setWhatPlays(&WhatPlays::listed, name);
}

void PlayerController::playStation(const stations::Station& station) {
  if (!startSession([&] { return session_.play(station); })) return;
  // Recorded after a start that succeeded; a refused one leaves the last station as it was. The
  // argument may be lastStation_'s own value (playFromDesktop passes it), so lastStation_ must not
  // be reset before the uses below.
  lastStation_ = station;
  setWhatPlays(&WhatPlays::listed, station.name);
  emit stationRequested(station);
}

bool PlayerController::startSession(const std::function<bool()>& start) {
  // A worker that cannot be started (no thread left) is said as the others are.
  try {
    if (!start()) return false;
  } catch (const std::exception& e) {
    emit failed(QString::fromUtf8(e.what()));
    return false;
  }
  // The titles of the stream before go once the new one has begun; after a failed start they stay.
  heardTitles_.clear();
  return true;
}

std::optional<playback::Milliseconds> PlayerController::keptTitleStart(const QString& station, const QString& title,
                                                                       const QDateTime& heardAt) const {
  // The moment a title is listed and the moment it was heard here differ by the time
  // the signal took.
  constexpr qint64 kSameMomentMs = 2000;
  if (station != whatPlays_.sent) return std::nullopt;
  const auto heard = std::find_if(heardTitles_.rbegin(), heardTitles_.rend(), [&](const HeardTitle& entry) {
    return entry.title == title && std::abs(entry.heardAt.msecsTo(heardAt)) <= kSameMomentMs;
  });
  if (heard == heardTitles_.rend()) return std::nullopt;
  const auto behind =
      std::chrono::duration_cast<playback::Milliseconds>(std::chrono::steady_clock::now() - heard->liveAtStart);
  // The distance grows as time passes: a title that began 90 s behind the live point is gone when
  // 60 s are kept.
  if (behind > session_.timeShift().kept) return std::nullopt;
  return behind;
}

void PlayerController::setVolume(int percent) {
  percent = std::clamp(percent, 0, 100);
  // volumeApplied_ lets the first call through even for 0, the value volume_ starts with, and the
  // -1 below makes sure that heardVolumeChanged is sent then.
  if (volumeApplied_ && percent == volume_ && !muted_) return;
  const int heardBefore = volumeApplied_ ? heardVolume() : -1;
  const bool changed = !volumeApplied_ || percent != volume_;
  volume_ = percent;
  volumeApplied_ = true;
  if (muted_) {
    muted_ = false;
    emit mutedChanged(false);
  }
  // Told before the session gets the new level: the alarm clock's slot sets the fade to 1 in
  // between, so the level is then heard whole. Set to its old 40 while muted, the volume sends
  // mutedChanged and heardVolumeChanged(40) but no volumeChanged.
  if (changed) emit volumeChanged(percent);
  applyHeardVolume(heardBefore);
}

void PlayerController::setMuted(bool muted) {
  if (muted == muted_) return;
  const int heardBefore = heardVolume();
  muted_ = muted;
  emit mutedChanged(muted);
  applyHeardVolume(heardBefore);
}

void PlayerController::setFade(double share) {
  share = std::clamp(share, 0.0, 1.0);
  if (share == fade_) return;
  fade_ = share;
  applyFadedVolume();
}

void PlayerController::applyFadedVolume() {
  // Half of 45 is 22.5 and rounds to 23; muted, the result is 0 whatever the fade.
  session_.setVolume(static_cast<int>(std::lround(heardVolume() * fade_)));
}

void PlayerController::applyHeardVolume(int heardBefore) {
  applyFadedVolume();
  if (heardVolume() != heardBefore) emit heardVolumeChanged(heardVolume());
}

void PlayerController::moveVolume(int step) {
  setVolume(volume_ + step);
}

void PlayerController::setFace(PlayFace face) {
  // A station played in place of another that plays keeps Stop and sends nothing here, so
  // followers need stationRequested to notice it.
  if (face == face_) return;
  face_ = face;
  emit faceChanged(face);
}

void PlayerController::setWhatPlays(QString WhatPlays::*field, const QString& text) {
  if (whatPlays_.*field == text) return;
  whatPlays_.*field = text;
  emit whatPlaysChanged(whatPlays_);
}

}  // namespace control
