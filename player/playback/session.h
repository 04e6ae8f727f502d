#pragma once
// The playback session: owns playing. It opens the station asked for on a worker
// thread, adopts its stream unless a later request has superseded it, follows the
// stream's events, and says through signals everything the window, the tray and the
// desktop show. It also owns the audio library's set-up, the output device, the
// volume and the effect chain.
//
// A QObject of the UI thread: its members are called there, and its signals are
// emitted there, whatever thread the news came from. Workers and the library's
// callbacks wait for the UI thread where the order of what is shown demands it (a
// failure box open keeps its worker waiting); destroying the session releases them.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "player/stations/station.h"

namespace playback {

// 2049 words of sample data, each two signed 16-bit samples (a stereo frame: left in
// the low half, right in the high half).
using SampleBlock = std::array<std::uint32_t, 2049>;

// How the audio library's start went.
struct OutputStart {
  // The library is of another interface: the program cannot go on.
  bool wrongLibrary = false;
  // The effects add-on is of another interface: the program may start, then ends.
  bool wrongEffects = false;
  // The default output opened; when not, the program cannot go on, and deviceError
  // says why with the library's code.
  bool deviceOpened = false;
  QString deviceError;
};

enum class State {
  Idle,        // nothing opened yet, stopped, failed or ended
  Connecting,  // a worker is opening a station
  Playing,     // a stream is open (it may be buffering)
};

struct SessionCore;

class Session : public QObject {
  Q_OBJECT

 public:
  // The output device opened at start.
  static constexpr int kDefaultDevice = 1;

  explicit Session(QObject* parent = nullptr);
  // Releases the audio library: a connection under way is aborted and its worker ends
  // without reaching anything that is gone.
  ~Session() override;

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Checks the library, opens the default device, sets the library's options and
  // lists the devices. Once, before anything plays.
  OutputStart startOutput();

  // Opens station on a new worker; a request under way gives up. The station's group,
  // when it has one, is shown at once. False, with nothing started, when the station
  // has no address.
  bool play(const stations::Station& station);
  // Frees the stream now open and clears the texts shown.
  void stop();

  // 0..100; applied to the stream now open and to every stream opened later.
  void setVolume(int percent);
  int volume() const;

  // Moves playback to the device, opening it first; false, with nothing changed,
  // when the device cannot be opened.
  bool setDevice(int device);
  // The device now open; -1 before startOutput.
  int device() const { return device_; }
  // Every output device the library reports, by number from 0 (no sound).
  QStringList deviceNames() const;

  State state() const;
  // The audio library's handle of the stream now open, 0 when none; it keeps its
  // value once the stream is freed (a freed handle is dead for good).
  std::uint32_t stream() const;
  // A stream is open and being heard.
  bool isPlaying() const;
  // A worker is opening a station.
  bool isConnecting() const;

  // Fills samples with what is heard now (silence where the library has none);
  // false, with samples untouched, while nothing is being heard.
  bool readSamples(SampleBlock& samples) const;

  // Tries address on a worker of its own, the way play() opens it, without playing
  // it; addressChecked reports it with the number returned here.
  int checkAddress(const QString& address);

  // Waits up to limit for every worker to end; true when none runs any more.
  bool waitForWorkers(std::chrono::milliseconds limit) const;

 signals:
  void stateChanged(playback::State state);
  // The connection state or the station's name: "connecting...", "buffering... N%",
  // "not playing", the name.
  void statusTextChanged(const QString& text);
  // The server's status line while connecting, then the bitrate.
  void detailTextChanged(const QString& text);
  // The title shown: empty while connecting and once stopped.
  void titleChanged(const QString& title);
  // A title the station announced, after titleChanged has shown it; also when it
  // repeats the last one.
  void titleHeard(const QString& title);
  void groupChanged(const QString& group);
  // The station's own name, or the listed one when it sends none.
  void stationNameChanged(const QString& name);
  void bitrateChanged(const QString& bitrate);
  // The station could not be opened, or it ended (code 0). text is the user's
  // message, with the code on its second line. A slot may show it in a modal box:
  // the worker waits until it returns.
  void failed(int code, const QString& text);
  // What checkAddress found: "plays: MP3, 128 kbit/s, Station", or why it does not.
  void addressChecked(int check, bool plays, const QString& text);

 private:
  friend struct SessionCore;

  // UI thread: what the workers and callbacks report.
  void showConnecting();
  void showServerStatus(const QString& status);
  void showFailure(int code);
  void showTitles(const QStringList& titles);
  void pollProgress();
  void showHeaders();
  void setState(State state);
  void releaseLibrary();

  // Shared with the workers and the library's callbacks; see session.cpp.
  std::shared_ptr<SessionCore> core_;
  // UI thread only.
  QTimer progressPoll_;
  int device_ = -1;
  QString listedName_;
  State state_ = State::Idle;
  bool released_ = false;
  int lastCheck_ = 0;
};

}  // namespace playback
