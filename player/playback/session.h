#pragma once
// The playback session: owns playing. It opens the station asked for on a worker
// thread, adopts its stream unless a later request has superseded it, follows the
// stream's events, and says through signals everything the window, the tray and the
// desktop show. It also owns the audio library's set-up, the output device and the
// effect chain, and applies the volume the controller sets.
//
// A QObject of the UI thread: its members are called there, and its signals are
// emitted there, whatever thread the news came from. The connection worker waits for
// the UI thread where the order of what is shown demands it (a failure box open keeps
// its worker waiting); the library's callbacks only post, so that a box never holds up
// its dispatcher thread. Destroying the session releases the worker.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "player/playback/station_loudness.h"
#include "player/playback/time_shift.h"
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
  Paused,      // a stream is open, its sound paused; the station goes on coming in
};

// How a recording or a save of what was kept came to its end.
struct RecordingEnd {
  // A save of what was kept (not a recording of what comes in).
  bool save = false;
  // The recording or save, as saveBegun named it.
  std::uint32_t record = 0;
  // The last file written; empty when none was begun.
  QString file;
  // 0 when every file is whole and ended as asked; else the library's code (a folder
  // that cannot be written, a full disk), and text says so in words.
  int error = 0;
  QString text;
};

// What a request to record or to save what is kept came to.
struct RecordingStart {
  // The library writes (or was already recording); refusal is empty then.
  bool begun = false;
  // What to tell the user when it was refused: nothing to record, a folder that cannot
  // be written.
  QString refusal;

  static RecordingStart ok() { return {true, QString()}; }
  static RecordingStart refused(QString why) { return {false, std::move(why)}; }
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
  // The time shift: how much of each station is kept to pause and go back in, and the
  // folder where what does not fit in memory goes (the library removes its files).
  // Before play().
  void configureTimeShift(std::chrono::minutes length, const QString& cacheFolder);

  // Opens station on a new worker; a request under way gives up. The station's group,
  // when it has one, is shown at once. False, with nothing started, when the station
  // has no address.
  bool play(const stations::Station& station);
  // Plays frames of the player's own (44100 Hz, stereo, signed 16-bit, interleaved)
  // over and over, shown under name as a station is, until stopped or another plays.
  // False, with nothing started, when there is not a whole frame.
  bool playSound(const QString& name, std::vector<std::int16_t> frames);
  // Frees the stream now open and clears the texts shown; a recording of it ends, its
  // file whole.
  void stop();

  // Stops the sound of the stream now open while the station goes on coming into the
  // time shift; a station still connecting is stopped instead. False when nothing is
  // open or connecting.
  bool pause();
  // Goes on from where the stream paused. False when it is not paused.
  bool resume();
  bool isPaused() const { return state_ == State::Paused; }

  // What is kept of the station open and where what is heard lies in it; zero when
  // nothing is open.
  TimeShift timeShift() const;
  // Moves what is heard by delta (negative: back), to a position counted from the
  // oldest point kept, or to the live point; within what is kept, in the state the
  // stream is in (paused stays paused). moved reports where it went.
  void moveBy(Milliseconds delta);
  void moveTo(Milliseconds position);
  void goLive();

  // Records the station open, as it comes in, into folder: one file, or one per title
  // with splitByTitle (the library names them after the station, the time and the
  // title).
  RecordingStart startRecording(const QString& folder, bool splitByTitle);
  // Ends the recording; its file is whole.
  void stopRecording();
  bool isRecording() const { return recording_ != 0; }
  // Writes what is kept, from the start of the title heard (from empty) or from that
  // far behind live, up to the live point, into a file of folder.
  RecordingStart saveKept(const QString& folder, std::optional<Milliseconds> from);
  // Moves what is heard to that far behind live, as moveBy does.
  void moveBehindLive(Milliseconds behind);

  // 0..100; applied to the stream now open and to every stream opened later. The
  // controller owns the figure; the session only applies it.
  void setVolume(int percent);

  // Levels the loudness of the stream now open and of every stream opened later
  // towards targetLufs, or no more (nullopt). Each station starts at the gain its
  // loudness in memory asks for, and what it measures goes into memory, which outlives
  // the session; nothing is remembered without one.
  void setLevelling(std::optional<float> targetLufs);
  std::optional<float> levelling() const;
  void rememberLoudnessIn(StationLoudness* memory) { loudness_ = memory; }
  // Puts what the levelling of the stream open has measured into memory (once it has
  // played 10 s); play() and stop() do it for the station they leave, a close calls it
  // for the one it leaves playing.
  void rememberLoudness();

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

  // The network is back or the machine woke: a station off the air tries again at once.
  void reconnectNow();
  // The machine goes to sleep: the connection is ended cleanly and none is made until
  // reconnectNow(); what the time shift holds stays.
  void holdConnection();
  // The station open lost its connection and the library is trying again.
  bool isOffAir() const { return offAir_; }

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
  // repeats the last one. again: it is heard once more, the sound having been moved
  // back in what is kept to where it had been heard already.
  void titleHeard(const QString& title, bool again);
  void groupChanged(const QString& group);
  // The station's own name, or the listed one when it sends none.
  void stationNameChanged(const QString& name);
  void bitrateChanged(const QString& bitrate);
  // The station open is off the air: text is "reconnecting... M:SS", every second
  // while it lasts; empty once audio comes again (or the stream is stopped). The
  // session stays Playing: the user has not stopped it and the sound comes back by
  // itself.
  void offAirChanged(const QString& text);
  // The station could not be opened, or it ended (code 0). text is the user's
  // message, with the code on its second line. A slot may show it in a modal box: a
  // connection's worker waits until it returns; the end of a stream was posted, and
  // nothing waits for it.
  void failed(int code, const QString& text);
  // What checkAddress found: "plays: MP3, 128 kbit/s, Station", or why it does not.
  void addressChecked(int check, bool plays, const QString& text);
  // Every second while a stream is open, when what is kept or where what is heard lies
  // has changed, and right after each move.
  void timeShiftChanged(playback::TimeShift shift);
  // The stream had paused longer than the time shift keeps: it went on from the
  // oldest point kept, lost that much.
  void shiftClipped(playback::Milliseconds lost);
  // A move asked for has been made: what is heard now lies at position, from the
  // oldest point kept.
  void moved(playback::Milliseconds position);
  // Before recordingEnded, so that whatever shows the end sees the state after it.
  void recordingChanged(bool recording);
  // A recording or save has begun writing file.
  void recordingFileBegun(const QString& file);
  // saveKept began this save; its end comes as a recordingEnded of the same record,
  // unless the stream is freed first (savesCut).
  void saveBegun(std::uint32_t record);
  void recordingEnded(const playback::RecordingEnd& end);
  // The saves under way ended with their stream, without a recordingEnded.
  void savesCut();

 private:
  friend struct SessionCore;

  // Opens the station, or the loop in its place when there is one, on a new worker.
  void start(const stations::Station& station, std::vector<std::int16_t> loop);
  // UI thread: what the workers and callbacks report.
  void showConnecting();
  void showServerStatus(const QString& status);
  void showFailure(int code);
  void showTitles(const QStringList& titles);
  void pollProgress();
  // Shows how long the station has been off the air; false when it is not.
  bool showOffAir(std::uint32_t stream);
  void showHeaders();
  void setState(State state);
  void releaseLibrary();
  void pollTimeShift();
  // The levelling's start gain for a station, from memory.
  std::optional<float> startGainFor(const QString& address) const;
  // Notes how far the station has been heard (heard: the moment the live point was
  // where what is heard now is); true when that had been heard already.
  bool heardAgain(std::chrono::steady_clock::time_point heard);
  void shiftTo(Milliseconds behind);
  // A recording or save of the stream open: a file begun, or its end.
  void showRecordingFile(std::uint32_t record);
  void showRecordingEnd(std::uint32_t record);
  // Ends the recording of the stream about to be freed, as stopRecording does.
  void endRecordingOfStream();

  // Shared with the workers and the library's callbacks; see session.cpp.
  std::shared_ptr<SessionCore> core_;
  // UI thread only.
  QTimer progressPoll_;
  bool offAir_ = false;
  QString offAirText_;
  QTimer shiftPoll_;
  TimeShift shownShift_;
  // The furthest point heard of the station open, as the moment the live point was
  // there: what is heard short of it is heard again.
  std::chrono::steady_clock::time_point furthestHeard_;
  int device_ = -1;
  QString listedName_;
  // The address of the station asked for last, and when its stream was heard from.
  QString address_;
  std::chrono::steady_clock::time_point openedAt_{};
  StationLoudness* loudness_ = nullptr;  // not owned
  // The name shown for the station open.
  QString stationName_;
  // What recordings are named after: the listed name, the user's own, or the name
  // shown where the station was played by its address, which is no name.
  QString recordingName() const { return listedByAddress_ ? stationName_ : listedName_; }
  bool listedByAddress_ = false;
  // The recording of the stream open (0: none) and the saves under way.
  std::uint32_t recording_ = 0;
  std::vector<std::uint32_t> saves_;
  State state_ = State::Idle;
  bool released_ = false;
  int lastCheck_ = 0;
};

}  // namespace playback
