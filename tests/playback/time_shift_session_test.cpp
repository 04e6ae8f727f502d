// The session over what the library keeps of a station, with a scripted library:
// pause and resume, moves within what is kept, recordings and saves and how they end.

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <string>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/session.h"
#include "player/playback/time_shift.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;
using playback::Milliseconds;
using playback::Session;
using playback::State;
using playback::TimeShift;
using namespace std::chrono_literals;

namespace {

const char16_t kAlpha[] = u"http://alpha.test/live";
constexpr int kWaitMs = 5000;

// Searching backwards from position 0 can match at the very start only, so a call that holds the
// prefix further on is not found.
std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& call : sa::Calls())
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

}  // namespace

// Most tests call playing() for a session that already plays, act on it, and then compare the
// calls the scripted library logged with the signals the session sent. What the library would do
// by itself, such as ending a recording or announcing a title, is set off through the sa
// functions. Its effect may arrive later, so those checks wait with QTRY macros.
class TimeShiftSessionTest : public QObject {
  Q_OBJECT

 private:
  // Kept by the test object, since playing() hands out a reference that has to stay valid until
  // cleanup().
  std::unique_ptr<Session> session_;
  HSTREAM stream_ = 0;

  // A session playing Alpha, its library keeping kept and hearing it behind live.
  Session& playing(Milliseconds kept = 0ms, Milliseconds behind = 0ms) {
    session_ = std::make_unique<Session>();
    session_->startOutput();
    // Named once the first poll has read the stream's headers and titles: titles
    // announced after that come from the syncs alone.
    QSignalSpy named(session_.get(), &Session::stationNameChanged);
    session_->play({QStringLiteral("Alpha FM"), QString::fromStdU16String(kAlpha), std::nullopt});
    // A QTRY macro that fails returns without a value, which a function returning a reference
    // cannot do. The lambda gives it a void function to return from.
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT(session_->state() == State::Playing && !session_->isConnecting(), kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!named.isEmpty(), kWaitMs);
    }();
    stream_ = sa::LastStream();
    // Set only now because the shift belongs to a stream handle, which exists once the station has
    // been opened.
    sa::SetShift(stream_, static_cast<QWORD>(kept.count()), static_cast<QWORD>(behind.count()));
    // Drops the calls made while connecting, so that a test can compare the whole log with what it
    // caused itself.
    sa::ClearCalls();
    return *session_;
  }

 private slots:
  void init() { sa::Reset(); }
  void cleanup() {
    // The session goes first, while the scripted library still knows the streams it uses.
    session_.reset();
    sa::Reset();
  }

  void pauseKeepsTheStreamAndPlayGoesOn() {
    Session& session = playing(60s);
    QSignalSpy states(&session, &Session::stateChanged);
    QVERIFY(session.pause());
    QCOMPARE(session.state(), State::Paused);
    QVERIFY(session.isPaused());
    // One pause call is the whole log, so the stream is neither stopped nor freed.
    QCOMPARE(sa::Calls(), std::vector<std::string>{"BASS_ChannelPause " + std::to_string(stream_)});
    QVERIFY(!sa::IsFreed(stream_));
    // A second pause changes nothing and says so with false, as a second resume does below.
    QVERIFY(!session.pause());

    QVERIFY(session.resume());
    QCOMPARE(session.state(), State::Playing);
    // Still the one address opened at the start: resuming goes on with the same stream instead of
    // connecting again.
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(states.size(), 2);
    QVERIFY(!session.resume());
  }

  void pauseWhileConnectingStops() {
    // playing() cannot be used here, as it waits for a station that plays, and this one hangs
    // while it is opened.
    sa::Station hanging;
    hanging.hang = true;
    sa::SetStation(kAlpha, hanging);
    Session session;
    session.startOutput();
    session.play({QStringLiteral("Alpha"), QString::fromStdU16String(kAlpha), std::nullopt});
    // The pause has to come while the open hangs; earlier, the worker might not have reached the
    // library yet.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    // There is no stream to hold yet, so pausing succeeds by giving up the connection: the state
    // becomes Idle, not Paused.
    QVERIFY(session.pause());
    QCOMPARE(session.state(), State::Idle);
    QVERIFY(!session.isConnecting());
    sa::ReleaseHangingOpens(true);
    // The released open ends on a worker after the pause, so the count of live streams means
    // something only once the workers are done. It then shows that the late connection left no
    // stream behind.
    QVERIFY(session.waitForWorkers(std::chrono::milliseconds(kWaitMs)));
    QCOMPARE(sa::LiveStreams(), 0);
  }

  // Moves stay within what is kept, each reported with where it went.
  void movesStayWithinWhatIsKept_data() {
    QTest::addColumn<int>("behindSeconds");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("expectedBehindSeconds");
    // With 60 s kept, a move by -10 adds 10 s to the distance behind live, and a position counts
    // from the oldest point, so "to 15" is 60 - 15 = 45 s behind. Results outside 0 to 60 are held
    // at the ends: 55 + 60 = 115 becomes 60, and 5 - 60 = -55 becomes 0.
    QTest::newRow("back 10 s") << 0 << "by -10" << 10;
    QTest::newRow("forward 10 s") << 30 << "by 10" << 20;
    QTest::newRow("back past the oldest point") << 55 << "by -60" << 60;
    QTest::newRow("forward past live") << 5 << "by 60" << 0;
    QTest::newRow("to a position") << 0 << "to 15" << 45;
    QTest::newRow("to a position past live") << 0 << "to 99" << 0;
    QTest::newRow("live") << 42 << "live" << 0;
  }
  void movesStayWithinWhatIsKept() {
    QFETCH(int, behindSeconds);
    QFETCH(QString, move);
    QFETCH(int, expectedBehindSeconds);
    Session& session = playing(60s, std::chrono::seconds(behindSeconds));
    QSignalSpy moved(&session, &Session::moved);
    const QStringList words = move.split(' ');
    if (words[0] == "by") session.moveBy(std::chrono::seconds(words[1].toInt()));
    if (words[0] == "to") session.moveTo(std::chrono::seconds(words[1].toInt()));
    if (words[0] == "live") session.goLive();
    const Milliseconds expected = std::chrono::seconds(expectedBehindSeconds);
    // The library gets one call with the limited distance behind live in milliseconds, such as
    // 45000 for "to 15".
    QCOMPARE(sa::Calls(), std::vector<std::string>{"BASS_ChannelSetShift " + std::to_string(expected.count())});
    QCOMPARE(session.timeShift(), (TimeShift{60s, expected}));
    QCOMPARE(moved.size(), 1);
    // The signal carries the position from the oldest point, not the distance behind live: 45 s
    // behind is reported as 15 s.
    QCOMPARE(moved[0][0].value<Milliseconds>(), 60s - expected);
  }

  void nothingMovesOrRecordsWithoutAStation() {
    Session session;
    session.startOutput();
    // Without a stream the moves do not reach the library, and the shift stays at its default
    // value.
    session.moveBy(-10s);
    session.goLive();
    QVERIFY(CallsStartingWith("BASS_ChannelSetShift").empty());
    QCOMPARE(session.timeShift(), TimeShift{});
    QVERIFY(!session.startRecording("/tmp", false).begun);
    QVERIFY(!session.saveKept("/tmp", std::nullopt).begun);
    QVERIFY(sa::Recordings().empty());
  }

  void theShiftIsReportedAsItChanges() {
    Session& session = playing(10s);
    QSignalSpy changes(&session, &Session::timeShiftChanged);
    // Changed in the library without a call to the session, which has to notice it by itself;
    // hence the wait.
    sa::SetShift(stream_, 12'000, 2'000);
    QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), kWaitMs);
    QCOMPARE(changes.last()[0].value<TimeShift>(), (TimeShift{12s, 2s}));
    session.stop();
    // The reset is sent before stop() returns, so no wait is needed.
    QCOMPARE(changes.last()[0].value<TimeShift>(), TimeShift{});
  }

  void aRecordingIsNamedAfterTheStationAndEndsWithIt() {
    Session& session = playing(60s);
    QSignalSpy changed(&session, &Session::recordingChanged);
    QSignalSpy ended(&session, &Session::recordingEnded);
    QSignalSpy begun(&session, &Session::recordingFileBegun);
    QVERIFY(session.startRecording("/music", true).begun);
    QVERIFY(session.isRecording());
    const std::vector<sa::Recording> recordings = sa::Recordings();
    QCOMPARE(recordings.size(), std::size_t{1});
    QCOMPARE(recordings[0].folder, std::string("/music"));
    QCOMPARE(recordings[0].name, std::string("Alpha FM"));
    // A recording starts at the point being heard, so it reaches back 0 ms; the true passed above
    // arrives as the split flag.
    QCOMPARE(recordings[0].behindMs, QWORD{0});
    QCOMPARE(recordings[0].flags, DWORD{BASS_RECORD_SPLIT});
    // The file's name is known only once the library has begun the file, after startRecording()
    // has returned.
    sa::BeginRecordingFile(recordings[0].handle, "/music/Alpha FM 2027-01-02 10.00.00.mp3");
    QTRY_COMPARE(begun.size(), 1);
    QCOMPARE(begun[0][0].toString(), QString("/music/Alpha FM 2027-01-02 10.00.00.mp3"));

    // Another station (or Stop) ends the recording of this one, whole.
    session.stop();
    QVERIFY(!session.isRecording());
    QCOMPARE(CallsStartingWith("BASS_RecordStop"),
             std::vector<std::string>{"BASS_RecordStop " + std::to_string(recordings[0].handle)});
    // One change for the beginning and one for the end.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(ended.size(), 1);
    const auto end = ended[0][0].value<playback::RecordingEnd>();
    QCOMPARE(end.error, 0);
    // This flag tells a recording's end from that of a save, as both come through the same signal.
    QVERIFY(!end.save);
    QCOMPARE(end.file, QString("/music/Alpha FM 2027-01-02 10.00.00.mp3"));
  }

  // The user's name for the station names its recordings, not the one it sends; a
  // station played by its address has no name of the user's, and takes the sent one.
  void aRecordingTakesTheListedNameOverTheSentOne() {
    sa::Station named;
    named.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Stream 128k"})}};
    sa::SetStation(kAlpha, named);
    Session& session = playing(60s);
    QVERIFY(session.startRecording("/music", false).begun);
    QVERIFY(session.saveKept("/music", std::nullopt).begun);
    session.stop();
    // Created after the stop, so it holds only names announced for the second play.
    QSignalSpy sent(&session, &Session::stationNameChanged);
    // The name given equals the address, which marks the station as one without a listed name.
    session.play({QString::fromStdU16String(kAlpha), QString::fromStdU16String(kAlpha), std::nullopt});
    // The sent name has to be known before the recording starts, as it is the one to be used.
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty() && sent.last()[0].toString() == "Alpha Stream 128k", kWaitMs);
    QVERIFY(session.startRecording("/music", false).begun);
    const std::vector<sa::Recording> recordings = sa::Recordings();
    // In order: the recording and the save under the listed name, then the recording under the
    // sent one.
    QCOMPARE(recordings.size(), std::size_t{3});
    QCOMPARE(recordings[0].name, std::string("Alpha FM"));
    QCOMPARE(recordings[1].name, std::string("Alpha FM"));
    QCOMPARE(recordings[2].name, std::string("Alpha Stream 128k"));
  }

  void aFailedWriteEndsTheRecordingWithWords() {
    Session& session = playing(60s);
    QSignalSpy ended(&session, &Session::recordingEnded);
    QVERIFY(session.startRecording("/music", false).begun);
    const HRECORD record = sa::Recordings()[0].handle;
    sa::BeginRecordingFile(record, "/music/a.mp3");
    // The library ends this recording itself, so the session learns of it through a notice and not
    // from a call of its own.
    sa::EndRecording(record, BASS_ERROR_WRITE);
    QTRY_COMPARE(ended.size(), 1);
    const auto end = ended[0][0].value<playback::RecordingEnd>();
    QCOMPARE(end.error, BASS_ERROR_WRITE);
    QVERIFY(end.text.contains("the disk is full"));
    QVERIFY(end.text.contains("\"/music/a.mp3\""));
    QVERIFY(!session.isRecording());
    // Playback goes on.
    QCOMPARE(session.state(), State::Playing);
  }

  void aRecordingThatCannotBeginSaysWhy() {
    Session& session = playing(60s);
    // Armed beforehand, since the failure applies to the next recording begun. The refusal comes
    // back in the result of startRecording() and names the folder.
    sa::FailNextRecording(BASS_ERROR_CREATE);
    const playback::RecordingStart start = session.startRecording("/no/such", false);
    QVERIFY(!start.begun);
    QVERIFY(start.refusal.contains("Cannot record into \"/no/such\""));
    QVERIFY(!session.isRecording());
  }

  // A save starts at the title heard, or that many minutes before what is heard.
  void savesWriteWhatWasKept() {
    Session& session = playing(30min, 20s);
    QSignalSpy ended(&session, &Session::recordingEnded);
    QVERIFY(session.saveKept("/music", std::nullopt).begun);
    // The 320 s reach the library as given; the 20 s the listener is behind are not added. Without
    // a length, as in the save above, the flag for the title's start is set instead.
    QVERIFY(session.saveKept("/music", Milliseconds{320'000}).begun);
    const std::vector<sa::Recording> saves = sa::Recordings();
    QCOMPARE(saves.size(), std::size_t{2});
    QCOMPARE(saves[0].flags, DWORD{BASS_RECORD_SAVE | BASS_RECORD_FROM_TITLE});
    QCOMPARE(saves[1].flags, DWORD{BASS_RECORD_SAVE});
    QCOMPARE(saves[1].behindMs, QWORD{320'000});
    // Saves running do not count as a recording, so the two can be told apart in the session's
    // state.
    QVERIFY(!session.isRecording());
    sa::BeginRecordingFile(saves[1].handle, "/music/b.mp3");
    sa::EndRecording(saves[1].handle, BASS_OK);
    // Only the second save was ended, so one end is reported while the first save is still open.
    QTRY_COMPARE(ended.size(), 1);
    const auto end = ended[0][0].value<playback::RecordingEnd>();
    QVERIFY(end.save);
    QCOMPARE(end.file, QString("/music/b.mp3"));
    QCOMPARE(end.error, 0);
  }

  // Titles heard once more, back in what is kept, say so; from the live point on they are new.
  void titlesHeardAgainAfterAMoveBack() {
    Session& session = playing(60s);
    QSignalSpy heard(&session, &Session::titleHeard);
    const auto announce = [this](const std::string& title) {
      // The tag is set before the sync fires, because the session reads the title from the tag
      // when the sync tells it to.
      sa::SetTag(stream_, BASS_TAG_META, "StreamTitle='" + title + "';");
      sa::FireSync(stream_, BASS_SYNC_META, 0);
    };
    // Gives the title and whether it was heard before. The list must not be empty, so each use
    // follows a wait for a signal.
    const auto last = [&heard] { return std::pair{heard.last()[0].toString(), heard.last()[1].toBool()}; };
    announce("A");
    QTRY_VERIFY(!heard.isEmpty());
    QCOMPARE(last(), (std::pair<QString, bool>{"A", false}));
    // Emptied so that the next wait is met by a new signal and not by the one already checked.
    heard.clear();
    session.moveBy(-30s);
    // The same title again is still reported after the move, now with the flag set.
    announce("A");
    QTRY_VERIFY(!heard.isEmpty());
    QCOMPARE(last(), (std::pair<QString, bool>{"A", true}));
    heard.clear();
    session.goLive();
    announce("B");
    QTRY_VERIFY(!heard.isEmpty());
    QCOMPARE(last(), (std::pair<QString, bool>{"B", false}));
  }

  void aLongPauseIsReported() {
    Session& session = playing(60s);
    QSignalSpy clipped(&session, &Session::shiftClipped);
    // The sync's data is the length in milliseconds, which the signal passes on as a duration:
    // 90'000 is 90 s.
    sa::FireSync(stream_, BASS_SYNC_SHIFT_CLIPPED, 90'000);
    QTRY_COMPARE(clipped.size(), 1);
    QCOMPARE(clipped[0][0].value<Milliseconds>(), 90s);
  }
};

// Supplies a main() with the application whose event loop the waits above run. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TimeShiftSessionTest)
#include "time_shift_session_test.moc"
