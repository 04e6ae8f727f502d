/*
 * Ties the controller and its session to the desktop's session bus. Calls from the bus reach the
 * adaptors, which run the functions in commands_; news comes back as signals, is stored in
 * nowPlaying_ or the recorder's adaptor, and is announced if it changed something. The constructor
 * wires all this up, the offer methods add further adaptors, and publish() then makes the object
 * visible. Until publish() succeeds the state is still kept up to date, but announce() sends
 * nothing.
 */
#include "player/desktop_bus/desktop_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <utility>

#include "player/control/player_controller.h"
#include "player/desktop_bus/alarms_adaptor.h"
#include "player/desktop_bus/media_player_adaptor.h"
#include "player/desktop_bus/player_adaptor.h"
#include "player/desktop_bus/recorder_adaptor.h"
#include "player/desktop_bus/sleep_timer_adaptor.h"
#include "player/desktop_bus/window_adaptor.h"
#include "player/playback/session.h"

namespace desktop_bus {

namespace {

constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// A station still connecting counts as playing, so PlayPause pauses it rather than asking for it
// again. Idle falls out of the switch to Stopped.
NowPlaying::Status StatusOf(playback::State state) {
  switch (state) {
    case playback::State::Connecting:
    case playback::State::Playing:
      return NowPlaying::Status::Playing;
    case playback::State::Paused:
      return NowPlaying::Status::Paused;
    case playback::State::Idle:
      break;
  }
  return NowPlaying::Status::Stopped;
}

// The station's own name, as the user's list names it; a station played by its address
// has none but the one it sends.
QString ArtistOf(const control::WhatPlays& what, const std::optional<stations::Station>& asked) {
  // A station whose name is just its address counts as unnamed, so the name it sends is shown
  // instead. The same holds when no station was asked for or the listed name is empty.
  const bool named = asked && !what.listed.isEmpty() && asked->name != asked->address;
  return named ? what.listed : what.sent;
}

void Complain(const QString& why) {
  const QString line =
      QCoreApplication::translate("desktop_bus::DesktopBus", "Quillon: not on the session bus: %1").arg(why);
  std::fprintf(stderr, "%s\n", qPrintable(line));
}

}  // namespace

DesktopBus::DesktopBus(control::PlayerController& controller, PlayerCommands commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands)) {
  // The window may put its own in place of play, step and openUri (to tell their
  // failures where the user is, or to read a playlist file); they reach the controller.
  if (!commands_.play) commands_.play = [&controller] { controller.playFromDesktop(); };
  // Stop, pause and the volume are set whatever the caller passed in; play, step and openUri are
  // filled in just where they are empty.
  commands_.stop = [&controller] { controller.stopFromDesktop(); };
  commands_.pause = [&controller] { controller.pauseFromDesktop(); };
  if (!commands_.step) commands_.step = [&controller](int step) { controller.step(step); };
  if (!commands_.openUri) {
    commands_.openUri = [&controller](const QString& address) { controller.playAddress(address); };
  }
  commands_.setVolume = [&controller](int percent) { controller.setVolume(percent); };
  playback::Session& session = controller.session();
  // What is heard: a mute shows as 0 and the level comes back with the sound.
  nowPlaying_.setVolumePercent(controller.heardVolume());
  // The adaptors are children of this object: that is how QtDBus finds them for ExportAdaptors,
  // and they are deleted with it.
  new MediaPlayerAdaptor(this, commands_);
  new WindowAdaptor(this, commands_);
  auto* player = new PlayerAdaptor(this, nowPlaying_, commands_, session);
  connect(&controller, &control::PlayerController::heardVolumeChanged, this, &DesktopBus::volumeChanged);
  connect(&controller, &control::PlayerController::stateChanged, this, [this](playback::State state) {
    // The setter is false when nothing changed, as from Connecting to Playing, and then no signal
    // goes out.
    if (nowPlaying_.setStatus(StatusOf(state))) announce("PlaybackStatus", nowPlaying_.playbackStatus());
  });
  connect(&session, &playback::Session::timeShiftChanged, this, [this](const playback::TimeShift& shift) {
    // Seeking is possible as soon as anything of the station is kept; with 0 ms kept there is
    // nowhere to move.
    if (nowPlaying_.setCanSeek(shift.kept > playback::Milliseconds{0})) announce("CanSeek", nowPlaying_.canSeek());
  });
  connect(&session, &playback::Session::moved, player, [player](playback::Milliseconds position) {
    // The session counts in milliseconds and MPRIS in microseconds: 1500 becomes 1500000.
    emit player->Seeked(std::chrono::duration_cast<std::chrono::microseconds>(position).count());
  });
  auto* recorder = new RecorderAdaptor(this, commands_);
  connect(&session, &playback::Session::recordingChanged, this, [this, recorder](bool recording) {
    // The recorder's properties live on their own interface, so the three-argument announce()
    // names it instead of the Player one.
    if (recorder->setRecording(recording)) announce(kRecorderInterface, "Recording", recording);
  });
  connect(&session, &playback::Session::recordingFileBegun, this, [this, recorder](const QString& file) {
    if (recorder->setLastFile(file)) announce(kRecorderInterface, "LastFile", file);
  });
  connect(&session, &playback::Session::saveBegun, recorder, &RecorderAdaptor::saveBegun);
  connect(&session, &playback::Session::recordingEnded, this, [this, recorder](const playback::RecordingEnd& end) {
    // One that began no file leaves none to name.
    if (recorder->setLastFile(end.file)) announce(kRecorderInterface, "LastFile", end.file);
    // A save also reports how it ended, by its record; the text is left empty when error is 0,
    // which marks success.
    if (end.save) recorder->saveEnded(end.record, end.error == 0 ? QString() : end.text);
  });
  connect(&session, &playback::Session::savesCut, recorder, &RecorderAdaptor::savesCut);
  connect(&controller, &control::PlayerController::whatPlaysChanged, this,
          [this, &controller](const control::WhatPlays& what) {
            // Called on its own line, because inside the condition a changed title would skip
            // setStationName(). Both are stored first, and one announcement covers the two.
            const bool titled = nowPlaying_.setTitle(what.title);
            if (nowPlaying_.setStationName(ArtistOf(what, controller.lastStation())) || titled) announceMetadata();
          });
}

DesktopBus::~DesktopBus() {
  // If publish() failed, the name may belong to another player and the object is not registered,
  // so there is nothing to give back.
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(QString::fromLatin1(kServiceName));
  bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

void DesktopBus::offerSleepTimer(control::SleepTimer& timer) {
  new SleepTimerAdaptor(this, timer);
}

void DesktopBus::offerAlarms(alarms::AlarmClock& clock) {
  new AlarmsAdaptor(this, clock);
}

void DesktopBus::publish() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    Complain(bus.lastError().message().isEmpty() ? tr("no session bus") : bus.lastError().message());
    return;
  }
  // The object goes up before the name is taken: whoever sees the name appear finds the object
  // already there.
  if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
    Complain(tr("the object path is taken"));
    return;
  }
  if (!bus.registerService(QString::fromLatin1(kServiceName))) {
    // Without the name the object is taken down again, so a failed publish() leaves nothing of
    // ours on the connection.
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    Complain(tr("another player holds %1").arg(QString::fromLatin1(kServiceName)));
    return;
  }
  registered_ = true;
}

void DesktopBus::stationRequested(const QString& address, const QString& artUrl) {
  // Stored first for the same reason as the title: both setters must run, and a new address with a
  // new picture makes one announcement.
  const bool moved = nowPlaying_.setAddress(address);
  if (nowPlaying_.setArtUrl(artUrl) || moved) announceMetadata();
}

void DesktopBus::volumeChanged(int percent) {
  if (nowPlaying_.setVolumePercent(percent)) announce("Volume", nowPlaying_.volume());
}

void DesktopBus::announceMetadata() {
  announce("Metadata", nowPlaying_.metadata());
}

void DesktopBus::announce(const char* property, const QVariant& value) {
  announce(kPlayerInterface, property, value);
}

void DesktopBus::announce(const char* interface, const char* property, const QVariant& value) {
  if (!registered_) return;
  // QtDBus sends no PropertiesChanged of its own: each real change is announced here.
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  // PropertiesChanged carries the interface, a map of changed properties with their values, and a
  // list of those changed without a value; the last is empty here, since the value is always sent
  // along.
  signal << QString::fromLatin1(interface) << QVariantMap{{QString::fromLatin1(property), value}} << QStringList();
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace desktop_bus
