// The playback session alone, without a window, over a scripted audio library: what
// it shows while a station connects, buffers, plays, stalls, fails and ends; requests
// that overtake each other; the volume and the output device.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/session.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;
using playback::Session;
using playback::State;

namespace {

// The addresses are UTF-16 so that they compare directly with what sa::OpenedUrls() returns. A
// test scripts an address with sa::SetStation before play(); an address left unscripted simply
// opens and plays, which is how kBeta mostly serves as the second station.
const char16_t kAlpha[] = u"http://alpha.test/live";
const char16_t kBeta[] = u"http://beta.test/live";

// An upper limit and not a delay: the waits that use it return as soon as their condition holds.
constexpr int kWaitMs = 5000;

stations::Station Station(const char16_t* address, const QString& name = "Alpha",
                          std::optional<QString> group = std::nullopt) {
  return {name, QString::fromStdU16String(address), std::move(group)};
}

// An open of such a station blocks until the test lets it go: sa::ReleaseHangingOpens(true) makes
// it succeed, and without an argument it fails with a timeout. Tests first wait for
// sa::HangingOpens() to reach 1, so that what they do next meets an open really under way.
sa::Station Hanging(std::vector<std::string> headers = {}) {
  sa::Station station;
  station.headers = std::move(headers);
  station.hang = true;
  return station;
}

// What a window would show: the session's texts as they last came, and each failure.
struct Shown {
  // An unset QString equals an empty one, so a check for an empty text cannot tell "cleared" from
  // "never sent". A test that needs the difference puts an old text here first.
  QString status;
  QString detail;
  QString title;
  QString group;
  // Keeps repeats, where title holds just the latest text; the number of entries shows how often a
  // title was announced.
  QStringList heard;
  QList<std::pair<int, QString>> failures;

  // Without a context object these connections are direct: a text is stored before the session's
  // emit returns, so a check right after stop() needs no event loop. Signals emitted before this
  // object exists are missed, so build it before play().
  explicit Shown(Session& session) {
    QObject::connect(&session, &Session::statusTextChanged, [this](const QString& text) { status = text; });
    QObject::connect(&session, &Session::detailTextChanged, [this](const QString& text) { detail = text; });
    QObject::connect(&session, &Session::titleChanged, [this](const QString& text) { title = text; });
    QObject::connect(&session, &Session::groupChanged, [this](const QString& text) { group = text; });
    QObject::connect(&session, &Session::titleHeard, [this](const QString& text) { heard << text; });
    QObject::connect(&session, &Session::failed, [this](int code, const QString& text) {
      failures.append({code, text});
    });
  }
};

}  // namespace

// Each test scripts the library, starts a session, and then plays the server's part with sa::
// calls (tags, states, syncs). The news travels from worker or sync threads to the UI thread, so
// results that arrive later are awaited with the QTRY macros, which run the event loop; a plain
// QCOMPARE after one of them asserts that the rest has arrived too.
class SessionTest : public QObject {
  Q_OBJECT

 private:
  // A member and not a local, so that cleanup() can destroy the session before the library is
  // reset, even when a failed check has left the test early. Tests also reset it themselves to
  // look at what destruction leaves behind.
  std::unique_ptr<Session> session_;

  Session& start() {
    session_ = std::make_unique<Session>();
    const playback::OutputStart start = session_->startOutput();
    // QVERIFY expands to a plain return on failure, which a function returning a reference cannot
    // contain; the lambda gives it a void function to return from. The failure is still recorded,
    // but the calling test runs on.
    [&] { QVERIFY(start.deviceOpened && !start.wrongLibrary && !start.wrongEffects); }();
    return *session_;
  }

  // Plays and waits until the worker has ended.
  static void playAndSettle(Session& session, const stations::Station& station) {
    QVERIFY(session.play(station));
    // This wait ends for a station that fails as well as for one that opens. By then a failure has
    // already been delivered, because the worker counts as connecting until its failed signal has
    // been handled.
    QTRY_VERIFY_WITH_TIMEOUT(!session.isConnecting(), kWaitMs);
  }

 private slots:
  // Qt Test runs this before each test function and again before each data row, so no scripted
  // station or failing device carries over from one row to the next.
  void init() { sa::Reset(); }

  void cleanup() {
    // The session goes first: its destructor still frees streams and the device through the
    // scripted library, whose records the reset then wipes.
    session_.reset();
    sa::Reset();
  }

  void startOutputOpensTheDefaultDevice() {
    sa::SetDeviceNames({"No sound", "Default", "Caf\xC3\xA9 Headphones"});
    Session& session = start();
    // Device numbers are positions in the name list: 0 is "No sound", 1 is "Default". The third
    // name is given as UTF-8 bytes and has to come back decoded.
    QCOMPARE(session.device(), 1);
    QCOMPARE(session.deviceNames(), (QStringList{"No sound", "Default", QString::fromUtf8("Caf\xC3\xA9 Headphones")}));
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
    session_.reset();
    QVERIFY(sa::OpenDevices().empty());
  }

  void startOutputReportsWhatIsWrong() {
    // The first figure is the library's version, the second that of its effects. Here 0x0203 in
    // the high half is refused as the library; below, 0x0204 passes, and the effects' 0x0100 is
    // refused without keeping the device from opening.
    sa::SetVersions(0x02030000, 0x02040000);
    QVERIFY(Session().startOutput().wrongLibrary);
    sa::Reset();
    sa::SetVersions(0x02040000, 0x01000000);
    {
      // The block ends this session before the reset that follows, as the temporary above ended
      // with its own statement.
      Session session;
      const playback::OutputStart start = session.startOutput();
      QVERIFY(start.wrongEffects);
      QVERIFY(start.deviceOpened);
    }
    sa::Reset();
    // Device 1 is the one startOutput opens by default. BASS_ERROR_DRIVER is 3, hence the code in
    // the expected text.
    sa::FailInit(1, BASS_ERROR_DRIVER);
    const playback::OutputStart start = Session().startOutput();
    QVERIFY(!start.deviceOpened);
    QCOMPARE(start.deviceError, QString("Can't initialize device\r\n(error code: 3)"));
  }

  void playShowsTheGroupConnectsAndStops() {
    Session& session = start();
    Shown shown(session);
    QSignalSpy states(&session, &Session::stateChanged);
    // Set before play(), so no stream exists yet to receive it: the session has to remember 30 and
    // hand it on as 0.3 when the stream starts.
    session.setVolume(30);
    playAndSettle(session, Station(kAlpha, "Alpha", QString("Group Title: Jazz")));
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{kAlpha});
    const HSTREAM stream = sa::LastStream();
    QCOMPARE(session.stream(), stream);
    QCOMPARE(shown.group, QString("Group Title: Jazz"));
    // The whole list is compared, so a sync added to the session or dropped from it has to be
    // changed here too.
    QCOMPARE(sa::SyncTypes(stream),
             (std::vector<DWORD>{BASS_SYNC_META, BASS_SYNC_OGG_CHANGE, BASS_SYNC_HLS_SEGMENT, BASS_SYNC_STALL,
                                 BASS_SYNC_END, BASS_SYNC_RECONNECT, BASS_SYNC_SHIFT_CLIPPED, BASS_SYNC_RECORD_FILE,
                                 BASS_SYNC_RECORD_END}));
    // The station starts at the session's volume, never at full volume.
    QCOMPARE(sa::VolumeAtPlay(stream), 0.3f);
    QTRY_VERIFY(session.isPlaying());
    QTRY_COMPARE(session.state(), State::Playing);

    session.stop();
    QVERIFY(sa::IsFreed(stream));
    QVERIFY(!session.isPlaying());
    QCOMPARE(shown.status, QString());
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.detail, QString());
    QCOMPARE(shown.group, QString("Group Title: Jazz"));
    // The handle outlives the stream: stop() frees the stream, yet stream() still returns its
    // number. A nonzero stream() therefore does not mean that something plays; isPlaying() tells
    // that.
    QCOMPARE(session.stream(), stream);
    QCOMPARE(session.state(), State::Idle);
    // Connecting, Playing and Idle, one change for each; a repeated report of the same state would
    // raise the count.
    QCOMPARE(states.size(), 3);
  }

  void stationWithoutAddressStartsNothing() {
    Session& session = start();
    Shown shown(session);
    // play() refuses the empty address, but the group is announced all the same, so the window can
    // show a group entry that has nothing to play.
    QVERIFY(!session.play({"Empty", QString(), QString("Group Title: Kept")}));
    QVERIFY(!session.isConnecting());
    QVERIFY(sa::OpenedUrls().empty());
    QCOMPARE(shown.group, QString("Group Title: Kept"));
  }

  void connectingShowsTheServersStatusLineThenTheFailure() {
    sa::SetStation(kAlpha, Hanging({"ICY 200 OK", "icy-name:Alpha"}));
    Session& session = start();
    Shown shown(session);
    // Planted so that the empty title checked below proves that play() sent a clearing text, and
    // not that no title signal came.
    shown.title = "old title";
    QVERIFY(session.play(Station(kAlpha)));
    QCOMPARE(session.state(), State::Connecting);
    // The line arrives while the open still hangs, so it comes from the headers as they are
    // received and not from the opened stream. Of the two header lines the first is the one shown.
    QTRY_COMPARE(shown.detail, QString("ICY 200 OK"));
    QCOMPARE(shown.status, QString("connecting..."));
    QCOMPARE(shown.title, QString());
    QTRY_COMPARE(sa::HangingOpens(), 1);
    // Released without true, the open fails with BASS_ERROR_TIMEOUT, which is 40, the code in the
    // expected text.
    sa::ReleaseHangingOpens();
    QTRY_COMPARE(shown.failures.size(), 1);
    QCOMPARE(shown.failures[0],
             std::make_pair(int(BASS_ERROR_TIMEOUT), QString("Can't play the stream\r\n(error code: 40)")));
    QCOMPARE(shown.status, QString("not playing"));
    // This has to be awaited: the failure is shown while its worker still counts as connecting, so
    // the flag may drop a moment after the signal.
    QTRY_VERIFY(!session.isConnecting());
    QCOMPARE(session.stream(), std::uint32_t{0});
    QCOMPARE(session.state(), State::Idle);
  }

  void failedOpenShowsTheLibrarysCode() {
    sa::Station failing;
    failing.headers = {"HTTP/1.1 503 Service Unavailable", "Server: x"};
    failing.error = BASS_ERROR_FILEOPEN;
    sa::SetStation(kAlpha, failing);
    Session& session = start();
    Shown shown(session);
    playAndSettle(session, Station(kAlpha));
    QCOMPARE(shown.failures.size(), 1);
    QCOMPARE(shown.failures[0].first, int(BASS_ERROR_FILEOPEN));
    QCOMPARE(shown.status, QString("not playing"));
    // The server's answer stays in the detail although the open failed; "not playing" replaces the
    // status text alone.
    QCOMPARE(shown.detail, QString("HTTP/1.1 503 Service Unavailable"));
  }

  void aFailureKeepsItsWorkerConnectingUntilItHasBeenShown() {
    sa::Station failing;
    failing.error = BASS_ERROR_FILEOPEN;
    sa::SetStation(kAlpha, failing);
    Session& session = start();
    // Starts false, so the test fails as well when the failed signal does not come at all.
    bool connectingWhileShown = false;
    connect(&session, &Session::failed, this, [&] { connectingWhileShown = session.isConnecting(); });
    playAndSettle(session, Station(kAlpha));
    QVERIFY(connectingWhileShown);
  }

  void laterRequestSupersedesOneUnderWay() {
    sa::SetStation(kAlpha, Hanging({"HTTP/1.0 200 OK"}));
    Session& session = start();
    Shown shown(session);
    QVERIFY(session.play(Station(kAlpha)));
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QTRY_COMPARE(shown.detail, QString("HTTP/1.0 200 OK"));
    QVERIFY(session.play(Station(kBeta, "Beta")));
    // isConnecting() is no help here, since the first station's open still hangs; a nonzero
    // stream() is the sign that the second station's stream was adopted.
    QTRY_VERIFY(session.stream() != 0);
    const HSTREAM adopted = session.stream();
    sa::ReleaseHangingOpens(true);
    QTRY_COMPARE(sa::Streams().size(), std::size_t{2});
    // The superseded worker frees its stream after the open returns, on its own thread. Without
    // this wait the check for the freed stream could run too early.
    QVERIFY(session.waitForWorkers(std::chrono::milliseconds(kWaitMs)));
    // sa::Streams() also lists freed streams. The station that hung opens after the other one, so
    // its stream is the last entry.
    const HSTREAM discarded = sa::Streams().back();
    QVERIFY(discarded != adopted);
    QVERIFY(sa::IsFreed(discarded));
    QCOMPARE(session.stream(), adopted);
    // With no syncs set on it, the discarded stream had no way to report anything to the session.
    QVERIFY(sa::SyncTypes(discarded).empty());
    QVERIFY(shown.failures.isEmpty());
  }

  // Stop while a station connects (the desktop's Stop): nothing connects any more,
  // the stream it opens after all is freed, nothing it reports is shown, and Play
  // works at once; a failure it meets afterwards shows no box.
  void stopDropsAStationStillConnecting_data() {
    QTest::addColumn<bool>("opensAfterAll");
    QTest::newRow("it opens") << true;
    QTest::newRow("it fails") << false;
  }

  void stopDropsAStationStillConnecting() {
    QFETCH(bool, opensAfterAll);
    sa::SetStation(kAlpha, Hanging({"HTTP/1.0 200 OK"}));
    Session& session = start();
    Shown shown(session);
    QList<State> states;
    connect(&session, &Session::stateChanged, [&states](State state) { states << state; });
    QVERIFY(session.play(Station(kAlpha)));
    QTRY_COMPARE(sa::HangingOpens(), 1);
    session.stop();
    // The open still hangs at this point: stop() gives the worker up without waiting for it, and
    // the state is Idle at once.
    QVERIFY(!session.isConnecting());
    QCOMPARE(session.state(), State::Idle);
    sa::ReleaseHangingOpens(opensAfterAll);
    QVERIFY(session.waitForWorkers(std::chrono::milliseconds(kWaitMs)));
    // Delivers whatever the worker may have queued for the UI thread, so that the silence checked
    // below is real and not just news still waiting.
    QCoreApplication::processEvents();
    QCOMPARE(session.state(), State::Idle);
    QCOMPARE(session.stream(), HSTREAM{0});
    QCOMPARE(sa::LiveStreams(), 0);
    QVERIFY(shown.failures.isEmpty());
    // Exactly two changes: the worker that ends after the stop adds none, whether its open
    // succeeded or failed.
    QCOMPARE(states, QList<State>({State::Connecting, State::Idle}));

    playAndSettle(session, Station(kBeta, "Beta"));
    QVERIFY(session.isPlaying());
  }

  // The station dialog's check: what a station that plays says of itself, and why
  // one does not, in words; the stream is freed either way and nothing plays.
  void checkAddressSaysWhatPlaysOrWhyNot_data() {
    QTest::addColumn<bool>("hangs");
    QTest::addColumn<int>("error");
    QTest::addColumn<std::string>("headers");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QString>("text");
    // Shows how the words are put together: audio/mpeg becomes "MP3", icy-br:128 becomes "128
    // kbit/s" and icy-name adds "Jazz FM", joined by commas. With no headers, as in the next row,
    // the text is just "plays".
    QTest::newRow("icy") << false << 0
                         << sa::Lines({"ICY 200 OK", "Content-Type: audio/mpeg", "icy-br:128", "icy-name:Jazz FM"})
                         << true << "plays: MP3, 128 kbit/s, Jazz FM";
    QTest::newRow("no headers") << false << 0 << std::string() << true << "plays";
    QTest::newRow("refused") << false << BASS_ERROR_FILEOPEN << std::string() << false
                             << "does not play: the address cannot be opened (no such server, refused, or the "
                                "server answered with an error)";
    QTest::newRow("not audio") << false << BASS_ERROR_FILEFORM << std::string() << false
                               << "does not play: the server sends no sound Quillon can play";
    QTest::newRow("hangs") << true << 0 << std::string() << false << "does not play: the server did not answer in time";
  }

  void checkAddressSaysWhatPlaysOrWhyNot() {
    QFETCH(bool, hangs);
    QFETCH(int, error);
    QFETCH(std::string, headers);
    QFETCH(bool, plays);
    QFETCH(QString, text);
    sa::Station station;
    station.hang = hangs;
    station.error = error;
    // With empty headers the tag is left out altogether, so the station has no ICY tags instead of
    // an empty block.
    if (!headers.empty()) station.tags = {{BASS_TAG_ICY, headers}};
    sa::SetStation(kAlpha, station);
    Session& session = start();
    QSignalSpy checked(&session, &Session::addressChecked);
    const int check = session.checkAddress(QString::fromStdU16String(kAlpha));
    if (hangs) {
      QTRY_COMPARE(sa::HangingOpens(), 1);
      sa::ReleaseHangingOpens();
    }
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, kWaitMs);
    // The answer carries the number checkAddress() returned, so a caller with several checks under
    // way can tell whose answer it is.
    QCOMPARE(checked.at(0).at(0).toInt(), check);
    QCOMPARE(checked.at(0).at(1).toBool(), plays);
    QCOMPARE(checked.at(0).at(2).toString(), text);
    // There is no waiting here: the stream opened for the check must be gone by the time the
    // answer is delivered. The session's own stream and state stay untouched by a check.
    QCOMPARE(sa::LiveStreams(), 0);
    QCOMPARE(session.stream(), HSTREAM{0});
    QCOMPARE(session.state(), State::Idle);
  }

  void progressPollShowsBufferingThenStationBitrateAndTitle() {
    sa::Station station;
    station.stateAfterPlay = BASS_ACTIVE_STALLED;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio", "icy-br:128"})},
                    {BASS_TAG_META, "StreamTitle='Band - Song';StreamUrl='';"}};
    sa::SetStation(kAlpha, station);
    Session& session = start();
    Shown shown(session);
    QSignalSpy names(&session, &Session::stationNameChanged);
    QSignalSpy bitrates(&session, &Session::bitrateChanged);
    playAndSettle(session, Station(kAlpha));
    const HSTREAM stream = sa::LastStream();
    // The figure is the part of the buffer still missing, and the status shows the part filled:
    // 100 - 37 = 63, hence "buffering... 63%".
    sa::SetBufferingFigure(stream, 37);
    QTRY_COMPARE(shown.status, QString("buffering... 63%"));
    sa::SetState(stream, BASS_ACTIVE_PLAYING);
    // The name the station sends, "Alpha Radio", replaces the listed "Alpha" that the session was
    // given.
    QTRY_COMPARE(shown.status, QString("Alpha Radio"));
    QCOMPARE(shown.detail, QString("bitrate: 128"));
    QCOMPARE(shown.title, QString("Band - Song"));
    QCOMPARE(shown.heard, QStringList{"Band - Song"});
    QCOMPARE(names.size(), 1);
    QCOMPARE(bitrates.size(), 1);

    // The poll has stopped: a stall shows nothing until the stall sync restarts it.
    sa::SetState(stream, BASS_ACTIVE_STALLED);
    sa::SetBufferingFigure(stream, 50);
    // Long enough for a poll still running to show "buffering... 50%"; the unchanged status proves
    // that none is.
    QTest::qWait(200);
    QCOMPARE(shown.status, QString("Alpha Radio"));
    // A stall sync carries 1 when the stream resumes and 0 when it stalls. The resume must not
    // restart the poll; the 0 fired further down does.
    sa::FireSync(stream, BASS_SYNC_STALL, 1);
    QTest::qWait(200);
    QCOMPARE(shown.status, QString("Alpha Radio"));
    sa::FireSync(stream, BASS_SYNC_STALL, 0);
    QTRY_COMPARE(shown.status, QString("buffering... 50%"));
    sa::SetState(stream, BASS_ACTIVE_PLAYING);
    QTRY_COMPARE(shown.status, QString("Alpha Radio"));

    // Every title sync reads the title afresh, and a repeat is heard again.
    sa::SetTag(stream, BASS_TAG_META, "StreamTitle='Next; Song';");
    sa::FireSync(stream, BASS_SYNC_META, 0);
    QTRY_COMPARE(shown.title, QString("Next; Song"));
    sa::FireSync(stream, BASS_SYNC_OGG_CHANGE, 0);
    // Four in all: "Band - Song" at the end of each of the two buffering phases, then "Next; Song"
    // once for the META sync and once for the OGG sync.
    QTRY_COMPARE(shown.heard.size(), 4);
  }

  // Off the air, the frame says "reconnecting..." and for how long in place of the
  // station's name, with no failure box; the session stays Playing (what the desktop is
  // told: the user has not stopped it, and the sound comes back by itself). Once audio
  // comes again, the name is back.
  void offAirShowsReconnectingInPlaceUntilBack() {
    sa::Station station;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio"})}};
    sa::SetStation(kAlpha, station);
    Session& session = start();
    Shown shown(session);
    QStringList notices;
    QObject::connect(&session, &Session::offAirChanged, [&notices](const QString& text) { notices << text; });
    playAndSettle(session, Station(kAlpha));
    const HSTREAM stream = sa::LastStream();
    QTRY_COMPARE(shown.status, QString("Alpha Radio"));

    // The time off the air is in milliseconds and is shown in whole seconds, rounded down: 12500
    // gives 0:12, and 75000 gives 1:15.
    sa::SetOffAir(stream, 12500);
    sa::FireSync(stream, BASS_SYNC_RECONNECT, 0);
    QTRY_COMPARE(shown.status, QString("reconnecting... 0:12"));
    QVERIFY(session.isOffAir());
    // A stalled stream would normally show "buffering... 50%"; while the station is off the air,
    // "reconnecting..." takes precedence. No further sync is fired here, so the session must read
    // the growing time by itself.
    sa::SetState(stream, BASS_ACTIVE_STALLED);
    sa::SetBufferingFigure(stream, 50);
    sa::SetOffAir(stream, 75000);
    QTRY_COMPARE(shown.status, QString("reconnecting... 1:15"));
    QCOMPARE(session.state(), State::Playing);
    QVERIFY(shown.failures.isEmpty());

    sa::ClearCalls();
    session.reconnectNow();
    session.holdConnection();
    const std::vector<std::string> calls = sa::Calls();
    // reconnectNow() is the call that ends in 0, holdConnection() the one that ends in 1. Calls
    // were cleared just before, so each must appear exactly once.
    QCOMPARE(std::count(calls.begin(), calls.end(), "BASS_StreamReconnect " + std::to_string(stream) + " 0"), 1);
    QCOMPARE(std::count(calls.begin(), calls.end(), "BASS_StreamReconnect " + std::to_string(stream) + " 1"), 1);

    // The time is cleared before the sync is fired, so that the session finds the station back on
    // the air when it looks. The stream is still stalled, so buffering shows before the name.
    sa::SetOffAir(stream, 0);
    sa::FireSync(stream, BASS_SYNC_RECONNECT, 1);
    QTRY_COMPARE(shown.status, QString("buffering... 50%"));
    sa::SetState(stream, BASS_ACTIVE_PLAYING);
    QTRY_COMPARE(shown.status, QString("Alpha Radio"));
    QVERIFY(!session.isOffAir());
    // The empty text tells listeners that the station is back. Buffering texts do not go through
    // this signal, and a notice sent twice would lengthen the list.
    QCOMPARE(notices, (QStringList{"reconnecting... 0:12", "reconnecting... 1:15", QString()}));
  }

  void whatStationsSendIsShownDecoded_data() {
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("title");
    const QByteArray noName = sa::Lines({"HTTP/1.1 200 OK"}).c_str();
    // The text after the colon is kept as sent, with its leading space: " Radio Import" is cut
    // before " Import" and leaves " Radio".
    QTest::newRow("name cut before Import")
        << QByteArray::fromStdString(sa::Lines({"ICY 200 OK", "icy-name: Radio Import"})) << QByteArray() << " Radio"
        << ""
        << "";
    QTest::newRow("name in UTF-8") << QByteArray::fromStdString(sa::Lines({"ICY 200 OK", "icy-name:Caf\xC3\xA9"}))
                                   << QByteArray() << QString::fromUtf8("Caf\xC3\xA9") << ""
                                   << "";
    QTest::newRow("no name shows the listed one")
        << QByteArray::fromStdString(sa::Lines({"ICY 200 OK", "icy-br:64"})) << QByteArray() << "Listed"
        << "bitrate: 64"
        << "";
    // A lone E9 byte is not valid UTF-8, so the title has to be read as Latin-1, where it is an
    // accented e. The name in UTF-8 above spells the same letter as C3 A9.
    QTest::newRow("title in Latin-1") << QByteArray() << QByteArray("StreamTitle='Caf\xE9 & Co';") << "Listed"
                                      << "" << QString::fromUtf8("Caf\xC3\xA9 & Co");
    QTest::newRow("metadata without a title") << QByteArray() << QByteArray("StreamUrl='x';") << "Listed"
                                              << ""
                                              << "";
  }

  void whatStationsSendIsShownDecoded() {
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, metadata);
    QFETCH(QString, status);
    QFETCH(QString, detail);
    QFETCH(QString, title);
    sa::Station station;
    if (!headers.isEmpty()) station.tags.push_back({BASS_TAG_ICY, headers.toStdString()});
    if (!metadata.isEmpty()) station.tags.push_back({BASS_TAG_META, metadata.toStdString()});
    sa::SetStation(kAlpha, station);
    Session& session = start();
    Shown shown(session);
    playAndSettle(session, Station(kAlpha, "Listed"));
    // The status is the text to wait for; the detail and title of the same station have to be
    // there once it shows.
    QTRY_COMPARE(shown.status, status);
    QCOMPARE(shown.detail, detail);
    QCOMPARE(shown.title, title);
  }

  void headersFallBackToHttpAndOggAndHlsTitles() {
    sa::Station withHttp;
    // With no ICY headers the name is taken from the HTTP ones, and with no stream metadata the
    // title is built from the Ogg comments as artist, dash, title.
    withHttp.tags = {{BASS_TAG_HTTP, sa::Lines({"HTTP/1.1 200 OK", "icy-name:Via HTTP"})},
                     {BASS_TAG_OGG, sa::Lines({"ARTIST=Band", "TITLE=Song"})}};
    sa::SetStation(kAlpha, withHttp);
    sa::Station bare;
    // The title of an HLS segment is what follows the comma; the duration before it is dropped.
    // This station sends no headers, so the listed name "Beta" is shown.
    bare.tags = {{BASS_TAG_HLS_EXTINF, "10.0,Segment Title"}};
    sa::SetStation(kBeta, bare);
    Session& session = start();
    Shown shown(session);
    playAndSettle(session, Station(kAlpha));
    QTRY_COMPARE(shown.status, QString("Via HTTP"));
    QCOMPARE(shown.title, QString("Band - Song"));

    session.stop();
    playAndSettle(session, Station(kBeta, "Beta"));
    QTRY_COMPARE(shown.title, QString("Segment Title"));
    QCOMPARE(shown.status, QString("Beta"));
  }

  void endedStreamIsReportedWithCodeZero() {
    Session& session = start();
    Shown shown(session);
    playAndSettle(session, Station(kAlpha));
    QTRY_COMPARE(session.state(), State::Playing);
    // The stream ends by itself, without stop(). Since no library call failed, the code is 0, but
    // the box text and the return to Idle are those of a failure.
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(shown.failures.size(), 1);
    QCOMPARE(shown.failures[0], std::make_pair(0, QString("Can't play the stream\r\n(error code: 0)")));
    QCOMPARE(shown.status, QString("not playing"));
    QCOMPARE(session.state(), State::Idle);
    QVERIFY(!session.isPlaying());
  }

  // The library calls every stream's syncs on one dispatcher thread. The end of one
  // stream opens a modal box; while it is open, another stream's titles still come.
  void aBoxForOneStreamHoldsUpNoOtherStreamsNews() {
    Session& first = start();
    // This session does not call startOutput(): it plays on the device the first one opened, which
    // belongs to the library and not to one session.
    Session second;
    Shown secondShown(second);
    playAndSettle(first, Station(kAlpha));
    QTRY_COMPARE(first.state(), State::Playing);
    const HSTREAM alpha = sa::LastStream();
    playAndSettle(second, Station(kBeta, "Beta"));
    QTRY_COMPARE(second.state(), State::Playing);
    const HSTREAM beta = sa::LastStream();

    // What the first stream shows, in order: its title comes before its end.
    QStringList firstShown;
    connect(&first, &Session::titleChanged, this, [&](const QString& title) { firstShown << "title " + title; });
    bool boxShown = false;
    bool heardWhileOpen = false;
    connect(&first, &Session::failed, this, [&](int code) {
      firstShown << "failed " + QString::number(code);
      boxShown = true;
      // The box: a nested event loop until it is closed, as a modal box runs one.
      sa::SetTag(beta, BASS_TAG_META, "StreamTitle='Beta Song';");
      sa::FireSync(beta, BASS_SYNC_META, 0);
      // True only if the second session's title arrives before this handler returns, that is,
      // while the box is still open. If news waited for the first session's handler, this would
      // run out after 2 seconds.
      heardWhileOpen = QTest::qWaitFor([&] { return secondShown.title == "Beta Song"; }, 2000);
    });
    sa::SetTag(alpha, BASS_TAG_META, "StreamTitle='Last Song';");
    sa::FireSync(alpha, BASS_SYNC_META, 0);
    // Fired directly after the title sync, without running the event loop in between, so both may
    // be waiting together and must still be shown in the order they happened.
    sa::EndStream(alpha);
    QTRY_VERIFY(boxShown);
    QVERIFY(heardWhileOpen);
    QCOMPARE(firstShown, (QStringList{"title Last Song", "failed 0"}));
  }

  // News of a stream that is no longer the one open (stopped since, or ended while
  // another connects) is not shown.
  void newsOfAStreamNoLongerOpenIsNotShown() {
    Session& session = start();
    Shown shown(session);
    playAndSettle(session, Station(kAlpha));
    QTRY_COMPARE(session.state(), State::Playing);
    const HSTREAM alpha = sa::LastStream();
    sa::SetTag(alpha, BASS_TAG_META, "StreamTitle='Late Song';");
    // Both reach the UI thread after the stop.
    sa::FireSync(alpha, BASS_SYNC_META, 0);
    sa::FireSync(alpha, BASS_SYNC_END, 0);
    session.stop();
    // Runs the event loop so that both pieces of news are really delivered and dropped, and are
    // not just still queued when the checks run.
    QTest::qWait(200);
    QCOMPARE(shown.title, QString());
    QVERIFY(shown.failures.isEmpty());
    QCOMPARE(session.state(), State::Idle);
  }

  void volumeGoesToTheStreamNowOpenAndToTheNext() {
    Session& session = start();
    session.setVolume(20);
    playAndSettle(session, Station(kAlpha));
    const HSTREAM stream = sa::LastStream();
    QCOMPARE(sa::Volume(stream), 0.2f);
    session.setVolume(75);
    // Read back at once, so setVolume() has to reach the open stream before it returns.
    QCOMPARE(sa::Volume(stream), 0.75f);
    session.stop();
    playAndSettle(session, Station(kBeta));
    QCOMPARE(sa::VolumeAtPlay(sa::LastStream()), 0.75f);
  }

  // Levelling on: each stream opened gets the levelling effect, last in its chain;
  // switched off, it is taken off the stream open; switched on again, put back.
  void levellingFollowsTheSwitch() {
    Session& session = start();
    session.setLevelling(-18.0f);
    sa::ClearCalls();
    playAndSettle(session, Station(kAlpha));
    // Reads the calls afresh each time and counts from the ClearCalls above, so the figures add
    // up: 1 after the open, 2 once the effect is put back.
    const auto count = [](const std::string& call) {
      const std::vector<std::string> calls = sa::Calls();
      return std::count(calls.begin(), calls.end(), call);
    };
    QCOMPARE(count("BASS_ChannelSetFX 9 0"), 1);
    session.setLevelling(std::nullopt);
    const std::vector<std::string> calls = sa::Calls();
    QCOMPARE(std::count_if(calls.begin(), calls.end(),
                           [](const std::string& call) { return call.starts_with("BASS_ChannelRemoveFX"); }),
             1);
    session.setLevelling(-20.0f);
    QCOMPARE(count("BASS_ChannelSetFX 9 0"), 2);
    session.setLevelling(-16.0f);
    // A new target changes the effect there, no second one.
    QCOMPARE(count("BASS_ChannelSetFX 9 0"), 2);
    session.stop();
    session.setLevelling(std::nullopt);
    playAndSettle(session, Station(kBeta));
    // Still 2: levelling was switched off while nothing was open, and the next stream has to
    // respect that and get no effect.
    QCOMPARE(count("BASS_ChannelSetFX 9 0"), 2);
  }

  void volumeMovedWhileStationsOpenEndsOnTheLatestStream() {
    // Whichever of the worker and the UI thread applies last, the stream heard ends
    // at the volume set last.
    Session& session = start();
    // Which thread applies its volume last depends on timing, so one pass proves little; many
    // rounds give both orders a chance to occur. From the second round on, an earlier stream is
    // open as well.
    for (int round = 0; round < 50; ++round) {
      session.setVolume(10);
      QVERIFY(session.play(Station(round % 2 == 0 ? kAlpha : kBeta)));
      session.setVolume(90);
      QTRY_VERIFY(!session.isConnecting());
      QCOMPARE(sa::Volume(session.stream()), 0.9f);
    }
  }

  void deviceChange_data() {
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("device");
    QTest::newRow("nothing playing, to speakers") << false << 2;
    QTest::newRow("nothing playing, to no sound") << false << 0;
    QTest::newRow("playing, to speakers") << true << 2;
    QTest::newRow("playing, to no sound") << true << 0;
  }

  void deviceChange() {
    QFETCH(bool, playing);
    QFETCH(int, device);
    Session& session = start();
    session.setVolume(40);
    HSTREAM stream = 0;
    if (playing) {
      playAndSettle(session, Station(kAlpha));
      stream = sa::LastStream();
    }
    sa::ClearCalls();
    QVERIFY(session.setDevice(device));
    QCOMPARE(session.device(), device);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{device});
    const std::string to = std::to_string(device);
    // The order matters. The new device is opened first, so a failure leaves the old one as it
    // was; the stream moves before BASS_Free, which would free it with the old device; the last
    // call makes the new device current again after BASS_SetDevice 1 selected the old one for
    // freeing. The list is the same with nothing playing.
    QCOMPARE(sa::Calls(),
             (std::vector<std::string>{"BASS_SetConfig 9 1", "BASS_Init " + to, "BASS_ChannelSetDevice " + to,
                                       "BASS_SetDevice 1", "BASS_Free 1", "BASS_SetDevice " + to}));
    if (playing) {
      QVERIFY(!sa::IsFreed(stream));
      QCOMPARE(sa::DeviceOf(stream), device);
      // The move must carry the volume along: 40 is still 0.4 on the new device, and the stream
      // goes on playing without a new open.
      QCOMPARE(sa::Volume(stream), 0.4f);
      QCOMPARE(BASS_ChannelIsActive(stream), DWORD{BASS_ACTIVE_PLAYING});
    }
    // The next station opens on the new device.
    session.stop();
    playAndSettle(session, Station(kBeta));
    QCOMPARE(sa::DeviceOf(sa::LastStream()), device);
    session_.reset();
    QCOMPARE(sa::OpenDevices(), std::vector<int>{});
  }

  void deviceThatFailsKeepsTheStationOnTheOldOne() {
    sa::FailInit(2, BASS_ERROR_DRIVER);
    Session& session = start();
    playAndSettle(session, Station(kAlpha));
    const HSTREAM stream = sa::LastStream();
    QVERIFY(!session.setDevice(2));
    QCOMPARE(session.device(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
    QCOMPARE(sa::DeviceOf(stream), 1);
    QVERIFY(!sa::IsFreed(stream));
    // Choosing the device already open changes nothing.
    sa::ClearCalls();
    QVERIFY(session.setDevice(1));
    // Not a single library call: reopening the same device would interrupt the station for
    // nothing.
    QVERIFY(sa::Calls().empty());
  }

  void deviceChangesWhileConnectingOpenOnTheNewDevice() {
    sa::SetStation(kAlpha, Hanging());
    Session& session = start();
    Shown shown(session);
    QVERIFY(session.play(Station(kAlpha)));
    QTRY_COMPARE(sa::HangingOpens(), 1);
    // Each open the release of the old device aborted starts again on the new one, the
    // second and third time as the first.
    std::size_t opens = 1;
    for (int device : {2, 1, 2}) {
      QVERIFY(session.setDevice(device));
      ++opens;
      QTRY_COMPARE(sa::OpenedUrls().size(), opens);
      QTRY_COMPARE(sa::HangingOpens(), 1);
    }
    sa::ReleaseHangingOpens(true);
    QTRY_VERIFY(!session.isConnecting());
    // An open aborted by a device change is a restart and not a failure, so none of the three may
    // raise a box.
    QVERIFY(shown.failures.isEmpty());
    QCOMPARE(session.stream(), sa::LastStream());
    QCOMPARE(sa::DeviceOf(sa::LastStream()), 2);
  }

  void destroyingWhileConnectingEndsAtOnceAndReportsNothing() {
    sa::SetStation(kAlpha, Hanging());
    Session& session = start();
    Shown shown(session);
    QVERIFY(session.play(Station(kAlpha)));
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QElapsedTimer clock;
    clock.start();
    session_.reset();
    // The open would hang until released, and nothing releases it here, so a quick return means
    // that the destructor aborted it. No hanging open may remain afterwards.
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(sa::HangingOpens(), 0);
    QCoreApplication::processEvents();
    QVERIFY(shown.failures.isEmpty());
  }
};

// Q_OBJECT in a .cpp file needs its generated moc code included in that same file, after the
// class, or the test does not link.
QTEST_MAIN(SessionTest)
#include "session_test.moc"
