// The window's MPRIS object on a private session bus, seen from a second connection
// as a desktop sees it: what it says, what its methods do to the window, and the
// PropertiesChanged signals it sends.

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/control/sleep_timer.h"
#include "player/desktop_bus/desktop_bus.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/widgets.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

namespace {

// Rows 0, 1 and 2 have the paths /a, /b and /c, by which the tests tell the opened stations apart.
// The opens go to the scripted library, so nothing has to listen at these addresses.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1,Beta\r\nhttp://127.0.0.1:1/b\r\n"
    "#EXTINF:-1,Gamma\r\nhttp://127.0.0.1:1/c\r\n";

// The name and the path come from the player's own header, while the standard interfaces below are
// spelled out, as a desktop knows them.
const QString kService = QString::fromLatin1(desktop_bus::kServiceName);
const QString kPath = QString::fromLatin1(desktop_bus::kObjectPath);
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// One PropertiesChanged signal: the interface it speaks for and the new values by property name.
struct Change {
  QString interface;
  QVariantMap properties;
};

}  // namespace

// Receives PropertiesChanged on the desktop's connection.
class ChangeRecorder : public QObject {
  Q_OBJECT

 public:
  // UI thread only.
  std::vector<Change> changes;

  // Gives the whole map of each signal that carried the property, in the order of arrival. The
  // interface is not looked at, so a name used by two interfaces would be mixed.
  std::vector<QVariantMap> of(const QString& property) const {
    std::vector<QVariantMap> found;
    for (const Change& change : changes) {
      if (change.properties.contains(property)) found.push_back(change.properties);
    }
    return found;
  }

 public slots:
  // The third argument, the names of properties invalidated without a value, is not kept. The
  // parameter types must match the SLOT text in initTestCase(), which is checked at run time.
  void changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
    changes.push_back({interface, properties});
  }
};

// Window and desktop share one process and one thread, so calls are sent asynchronously and events
// are run until the answer comes. The connection and the recorders last for the whole run; the
// folder is new for each test, and each test makes its window with start().
class MprisTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  // Shared by the tests, so what it recorded is cleared in init().
  RecordingDesktop desktop_;
  // The desktop's own connection: calls travel over the bus to the window's.
  QDBusConnection client_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
  // Connected once in initTestCase() and emptied before each test; a test can also empty it to
  // leave out the changes of its start.
  ChangeRecorder recorder_;

  std::filesystem::path folder() const { return dir_->Path(); }

  // The list is written first because the window reads its folder as it is made. The caller owns
  // the window, and some tests let it go early to read what it leaves behind.
  std::unique_ptr<MainWindow> start() {
    fileio::WriteWholeFile(folder() / "favorites.m3u", kStations);
    // The name is taken before the window's constructor returns.
    return std::make_unique<MainWindow>(folder(), desktop_);
  }

  // The window answers on the UI thread, so the call must not block it.
  QDBusPendingCall send(const QString& interface, const QString& method, const QVariantList& args = {}) {
    // The argument types in the list become the D-Bus signature, so callers write uint or
    // qlonglong where the method takes that type.
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(args);
    return client_.asyncCall(message);
  }

  // Runs events for up to five seconds. A call still unfinished then gives an invalid message,
  // which is neither a reply nor an error, so comparisons of its type fail. A finished call can be
  // waited for again and gives the same reply.
  static QDBusMessage wait(const QDBusPendingCall& call) {
    QElapsedTimer waited;
    waited.start();
    while (!call.isFinished() && waited.elapsed() < 5000) QTest::qWait(5);
    return call.reply();
  }

  // For methods that answer when they are done, the effect on the window is there on return, which
  // lets tests read the window without waiting.
  QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args = {}) {
    return wait(send(interface, method, args));
  }

  // An error gives an invalid QVariant, which equals none of the expected values. Get answers with
  // the value inside a D-Bus variant, which is taken off here.
  QVariant get(const QString& interface, const QString& property) {
    const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, property});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }

  // A map inside a variant arrives still marshalled, and qdbus_cast turns it into a QVariantMap.
  QVariantMap currentMetadata() { return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata"))); }

  // The value goes in a QDBusVariant because Set takes a variant as its third argument. The
  // property is one of the Player interface, and the answer is dropped, so tests check the effect.
  void set(const QString& property, const QVariant& value) {
    call(kProperties, QStringLiteral("Set"), {kPlayer, property, QVariant::fromValue(QDBusVariant(value))});
  }

  // Lets signals already sent arrive.
  void settle() {
    // The bus keeps the order of one sender's messages, so signals sent before this answer have
    // arrived with it. The wait after it lets through changes the window had still queued.
    call(kProperties, QStringLiteral("Get"), {kRoot, QStringLiteral("Identity")});
    QTest::qWait(50);
  }

  // Goes to the stream opened last. The tag is set before the sync fires, as the player reads it
  // then.
  static void sendTitle(const char* title) {
    sa::SetTag(sa::LastStream(), BASS_TAG_META, std::string("StreamTitle='") + title + "';");
    sa::FireSync(sa::LastStream(), BASS_SYNC_META, 0);
  }

 public slots:
  // Positions are in microseconds, as in MPRIS.
  void seeked(qlonglong position) { seeked_.push_back(position); }

 private:
  // Not cleared in init(): the test that connects the slot empties it itself.
  std::vector<qlonglong> seeked_;

 private slots:
  void initTestCase() {
    QVERIFY2(client_.isConnected(), "run under dbus-run-session");
    // Connected before a window exists. The match is by service name, so it holds for each window
    // that takes the name later.
    QVERIFY(client_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), &recorder_,
                            SLOT(changed(QString, QVariantMap, QStringList))));
  }

  void init() {
    sa::Reset();
    // Replaces the folder of the test before, whose window is gone by then, as windows are local
    // to their tests.
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.messages.clear();
    desktop_.notices.clear();
    // Off unless a test turns it on; it decides whether a failure the desktop caused is shown as a
    // notice.
    desktop_.notificationService = false;
    recorder_.changes.clear();
  }

  void rootAndPlayerPropertiesSayWhatThePlayerIs_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // The streams and the playlists that point at them, as the launcher lists them.
    const QStringList mimeTypes{"audio/mpeg",
                                "audio/aac",
                                "audio/aacp",
                                "audio/ogg",
                                "audio/opus",
                                "audio/flac",
                                "audio/x-mpegurl",
                                "audio/mpegurl",
                                "application/x-mpegurl",
                                "application/vnd.apple.mpegurl",
                                "audio/x-scpls",
                                "application/xspf+xml"};
    QTest::newRow("Identity") << kRoot << "Identity" << QVariant(QString("Quillon"));
    QTest::newRow("DesktopEntry") << kRoot << "DesktopEntry" << QVariant(QString("io.github.quillon.Quillon"));
    QTest::newRow("CanRaise") << kRoot << "CanRaise" << QVariant(true);
    QTest::newRow("CanQuit") << kRoot << "CanQuit" << QVariant(true);
    QTest::newRow("HasTrackList") << kRoot << "HasTrackList" << QVariant(false);
    QTest::newRow("SupportedUriSchemes") << kRoot << "SupportedUriSchemes" << QVariant(QStringList{"http", "https"});
    QTest::newRow("SupportedMimeTypes") << kRoot << "SupportedMimeTypes" << QVariant(mimeTypes);
    QTest::newRow("PlaybackStatus") << kPlayer << "PlaybackStatus" << QVariant(QString("Stopped"));
    // The folder holds no settings yet, so this is the volume a new player starts with, 48 of 100
    // as a fraction.
    QTest::newRow("Volume") << kPlayer << "Volume" << QVariant(0.48);
    // The integer type counts as well as the value, as MPRIS positions are 64-bit.
    QTest::newRow("Position") << kPlayer << "Position" << QVariant(qlonglong{0});
    QTest::newRow("Rate") << kPlayer << "Rate" << QVariant(1.0);
    QTest::newRow("MinimumRate") << kPlayer << "MinimumRate" << QVariant(1.0);
    QTest::newRow("MaximumRate") << kPlayer << "MaximumRate" << QVariant(1.0);
    // These hold while nothing plays, so a desktop keeps its buttons enabled from the start.
    for (const char* can : {"CanControl", "CanPlay", "CanPause", "CanGoNext", "CanGoPrevious"}) {
      QTest::newRow(can) << kPlayer << can << QVariant(true);
    }
    // Nothing is kept yet to move in; seekAndPositionMoveInWhatIsKept() sees this turn true.
    QTest::newRow("CanSeek") << kPlayer << "CanSeek" << QVariant(false);
  }

  void rootAndPlayerPropertiesSayWhatThePlayerIs() {
    QFETCH(QString, interface);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Each row gets a window of its own, so the values are those of a fresh start.
    const auto window = start();
    QCOMPARE(get(interface, property), expected);
  }

  void playStopAndPlayPauseFollowWhatIsHeard() {
    const auto window = start();
    Widgets(*window).stationList->selectRow(1);
    call(kPlayer, "Play");
    // Play answers before the station is heard, so the state is waited for.
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://127.0.0.1:1/b"});
    QCOMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Playing")));
    // Play while playing changes nothing.
    call(kPlayer, "Play");
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});

    call(kPlayer, "Stop");
    QVERIFY(!SessionOf(*window).isPlaying());
    QCOMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Stopped")));
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    // Nothing is heard after the Stop, so PlayPause opens the station again: the second open.
    call(kPlayer, "PlayPause");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // Pause keeps the station open; Play and PlayPause go on with it, opening nothing.
    call(kPlayer, "Pause");
    QVERIFY(!SessionOf(*window).isPlaying());
    QCOMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Paused")));
    QCOMPARE(ControllerOf(*window).offersStop(), false);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    call(kPlayer, "PlayPause");
    QCOMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Paused")));
    call(kPlayer, "PlayPause");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // The first Play and the PlayPause after the Stop opened the station; the two pauses and the
    // two times it went on added nothing.
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{2});
    call(kPlayer, "Stop");

    // Nothing selected: the station played last plays again.
    Widgets(*window).stationList->selectRow(-1);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    QCOMPARE(sa::OpenedUrls().back(), std::u16string(u"http://127.0.0.1:1/b"));
    settle();
    std::vector<QString> statuses;
    for (const QVariantMap& change : recorder_.of("PlaybackStatus"))
      statuses.push_back(change["PlaybackStatus"].toString());
    // Nine changes in the order of the calls. The Play sent while playing is not among them, and
    // neither is a status for the time spent connecting.
    QCOMPARE(statuses, (std::vector<QString>{"Playing", "Stopped", "Playing", "Paused", "Playing", "Paused", "Playing",
                                             "Stopped", "Playing"}));
  }

  // Positions count from the oldest point kept; Seek and SetPosition move within it
  // and each move is announced with Seeked.
  void seekAndPositionMoveInWhatIsKept() {
    const auto window = start();
    // Seeked has an argument of its own and is no property change, so recorder_ does not see it.
    QVERIFY(client_.connect(kService, kPath, kPlayer, QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong))));
    seeked_.clear();
    Widgets(*window).stationList->selectRow(0);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // 120 s are kept and the listener is 30 s behind the live end, so the position from the oldest
    // point is 120 - 30 = 90 s, or 90'000'000 microseconds.
    sa::SetShift(sa::LastStream(), 120'000, 30'000);
    QTRY_COMPARE(get(kPlayer, "CanSeek"), QVariant(true));
    QCOMPARE(get(kPlayer, "Position"), QVariant(qlonglong{90'000'000}));

    // Seek is relative: 90 s less 10 s is 80 s.
    call(kPlayer, "Seek", {qlonglong{-10'000'000}});
    QCOMPARE(get(kPlayer, "Position"), QVariant(qlonglong{80'000'000}));
    // SetPosition must name the track it means, so a desktop's late call cannot move a newer one.
    const QString track = qdbus_cast<QDBusObjectPath>(currentMetadata()["mpris:trackid"]).path();
    // SetPosition is absolute: 5 s after the oldest point kept.
    call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong{5'000'000}});
    QCOMPARE(get(kPlayer, "Position"), QVariant(qlonglong{5'000'000}));
    // Another track's position, and one before the oldest point, are not taken.
    call(kPlayer, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/io/github/quillon/Quillon/track/999")), qlonglong{60'000'000}});
    call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong{-1}});
    // From 5 s this asks for 505 s, beyond the live end, and is cut to the 120 s kept, whereas the
    // position of -1 above was ignored.
    call(kPlayer, "Seek", {qlonglong{500'000'000}});
    QCOMPARE(get(kPlayer, "Position"), QVariant(qlonglong{120'000'000}));
    // Three moves were announced and not five, which shows that the two SetPosition calls in
    // between were ignored; the final position alone would not tell.
    QTRY_COMPARE(seeked_, (std::vector<qlonglong>{80'000'000, 5'000'000, 120'000'000}));

    call(kPlayer, "Stop");
    QTRY_COMPARE(get(kPlayer, "CanSeek"), QVariant(false));
    settle();
    std::vector<bool> canSeek;
    for (const QVariantMap& change : recorder_.of("CanSeek")) canSeek.push_back(change["CanSeek"].toBool());
    // One change when something is kept and one at the Stop; the seeks between them announce no
    // CanSeek.
    QCOMPARE(canSeek, (std::vector<bool>{true, false}));
  }

  // What MPRIS has no call for: a script records the station, stops, and saves what is kept.
  // A script starts the sleep timer, reads what is left, cancels it; started again, it
  // stops the station at its time and MPRIS says Stopped (over a clock moved by hand).
  // Lines in and out as alarms.txt has them; what cannot be read or removed is refused.
  void aScriptAddsAndRemovesAlarms() {
    const QString alarms = QStringLiteral("io.github.quillon.Quillon.Alarms");
    const auto window = start();
    QCOMPARE(get(alarms, "Alarms"), QVariant(QStringList()));
    // Zero says that no alarm is due; otherwise this is a time in seconds since the epoch.
    QCOMPARE(get(alarms, "Next"), QVariant(qlonglong(0)));
    QCOMPARE(get(alarms, "Ringing"), QVariant(false));
    const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    // The line has the right form, but its hour is out of range.
    QCOMPARE(call(alarms, "Add", {QStringLiteral("on 25:00 Mon 40 http://a.test/ A")}).errorName(), invalid);
    // Both lines would do alone; together in one argument they are refused, as Add takes a single
    // line.
    QCOMPARE(call(alarms, "Add", {QStringLiteral("on 06:45 Mon 40 http://a.test/ A\non 07:00 Tue 40 http://b.test/ B")})
                 .errorName(),
             invalid);
    const QString line = QStringLiteral("on 06:45 Mon,Sun 40 http://127.0.0.1:1/a Alpha");
    QCOMPARE(call(alarms, "Add", {line}).type(), QDBusMessage::ReplyMessage);
    // The line comes back exactly as it was given, so a script can compare and store it.
    QCOMPARE(get(alarms, "Alarms"), QVariant(QStringList{line}));
    const qlonglong next = get(alarms, "Next").toLongLong();
    const qlonglong now = QDateTime::currentSecsSinceEpoch();
    // From Sunday to Monday is one day and from Monday to Sunday six, so the next ring is within
    // the week whatever day the test runs.
    QVERIFY2(next > now && next <= now + 7 * 24 * 3600, qPrintable(QString::number(next - now)));
    // Alarms are counted from 0, so with one alarm the number 1 is already out of range.
    QCOMPARE(call(alarms, "Remove", {1u}).errorName(), invalid);
    QCOMPARE(call(alarms, "Remove", {0u}).type(), QDBusMessage::ReplyMessage);
    // The alarm is gone, and the refused calls left nothing behind.
    QCOMPARE(get(alarms, "Alarms"), QVariant(QStringList()));
  }

  void aScriptSetsTheSleepTimerAndTheStationStops() {
    const QString sleep = QStringLiteral("io.github.quillon.Quillon.SleepTimer");
    const auto window = start();
    // The window's own timer, found by its object name, as the bus commands act on that one and
    // the test has to move its clock.
    auto* timer = window->findChild<control::SleepTimer*>(QStringLiteral("sleepTimer"));
    QVERIFY(timer);
    auto now = std::chrono::steady_clock::now();
    timer->setClock([&now] { return now; });
    // A sleep of no minutes is refused and starts nothing, as the next two lines check.
    QCOMPARE(call(sleep, "Start", {0u}).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(get(sleep, "Active"), QVariant(false));
    // A value no running timer has: -1 tells "not running" from a timer with 0 s left.
    QCOMPARE(get(sleep, "Remaining"), QVariant(-1));
    call(sleep, "Start", {1u});
    QCOMPARE(get(sleep, "Active"), QVariant(true));
    // Start takes minutes and Remaining gives seconds: 1 becomes 60.
    QCOMPARE(get(sleep, "Remaining"), QVariant(60));
    call(sleep, "Cancel");
    QCOMPARE(get(sleep, "Active"), QVariant(false));

    Widgets(*window).stationList->selectRow(0);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    call(sleep, "Start", {1u});
    now += std::chrono::seconds(45);
    timer->tick();
    // 45 of the 60 s have gone. The timer is already in its last 30 s, yet a fading station still
    // counts as Playing.
    QCOMPARE(get(sleep, "Remaining"), QVariant(15));
    QCOMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Playing")));
    now += std::chrono::seconds(15);
    // The clock has reached the full 60 s, and this tick stops the station.
    timer->tick();
    QTRY_COMPARE(get(kPlayer, "PlaybackStatus"), QVariant(QString("Stopped")));
    QCOMPARE(get(sleep, "Active"), QVariant(false));
  }

  void aScriptRecordsAndSavesThroughTheRecorder() {
    const QString recorder = QStringLiteral("io.github.quillon.Quillon.Recorder");
    const auto window = start();
    // No station plays yet, so the call must answer with an error and its reason.
    const QDBusMessage refused = call(recorder, "Start");
    QCOMPARE(refused.type(), QDBusMessage::ErrorMessage);
    QVERIFY(refused.errorMessage().contains("Nothing is playing"));
    Widgets(*window).stationList->selectRow(0);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // 600'000 ms are ten minutes, enough for the five asked for further down.
    sa::SetShift(sa::LastStream(), 600'000, 0);

    QCOMPARE(call(recorder, "Start").arguments().value(0).toString(), QString());
    QCOMPARE(get(recorder, "Recording"), QVariant(true));
    QCOMPARE(sa::Recordings().size(), std::size_t{1});
    // The library names the file after the recording has started, so LastFile follows later than
    // the answer to Start.
    sa::BeginRecordingFile(sa::Recordings()[0].handle, "/music/Alpha 2027-01-02 10.00.00.mp3");
    QTRY_COMPARE(get(recorder, "LastFile"), QVariant(QString("/music/Alpha 2027-01-02 10.00.00.mp3")));
    call(recorder, "Stop");
    QCOMPARE(get(recorder, "Recording"), QVariant(false));
    QVERIFY(!sa::Recordings()[0].active);

    // A save answers once its file is written.
    const QDBusPendingCall lastMinutes = send(recorder, "SaveLastMinutes", {uint{5}});
    // Sent while the first save is still open: two answers are now outstanding, and each must go
    // to its own call.
    const QDBusPendingCall title = send(recorder, "SaveTitle");
    // The recording stopped above stays in the list, so two saves make three.
    QTRY_COMPARE(sa::Recordings().size(), std::size_t{3});
    const std::vector<sa::Recording> saves = sa::Recordings();
    QCOMPARE(saves[1].flags, DWORD{BASS_RECORD_SAVE});
    // Five minutes of 60'000 ms each.
    QCOMPARE(saves[1].behindMs, QWORD{300'000});
    QCOMPARE(saves[2].flags, DWORD{BASS_RECORD_SAVE | BASS_RECORD_FROM_TITLE});
    // Gives an answer sent too early the time to arrive; without it the next check would pass in
    // any case.
    QTest::qWait(100);
    QVERIFY(!lastMinutes.isFinished() && !title.isFinished());
    // The save asked for last ends first, so answers given in the order of the calls would fail
    // below.
    sa::BeginRecordingFile(saves[2].handle, "/music/Alpha - Title.mp3");
    sa::EndRecording(saves[2].handle, BASS_OK);
    QCOMPARE(wait(title).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(wait(title).arguments().value(0).toString(), QString());
    QCOMPARE(get(recorder, "LastFile"), QVariant(QString("/music/Alpha - Title.mp3")));
    QVERIFY(!lastMinutes.isFinished());
    sa::BeginRecordingFile(saves[1].handle, "/music/Alpha 2027-01-02 10.05.00.mp3");
    sa::EndRecording(saves[1].handle, BASS_OK);
    QCOMPARE(wait(lastMinutes).arguments().value(0).toString(), QString());
    QCOMPARE(get(recorder, "LastFile"), QVariant(QString("/music/Alpha 2027-01-02 10.05.00.mp3")));
    settle();
    std::vector<bool> recording;
    for (const QVariantMap& change : recorder_.of("Recording")) recording.push_back(change["Recording"].toBool());
    // The two saves do not count as recording, so the property changes at Start and at Stop and
    // not again.
    QCOMPARE(recording, (std::vector<bool>{true, false}));
    // The window says what was saved, and of nothing that failed.
    QCOMPARE(desktop_.messages.size(), std::size_t{2});
    for (const ShownMessage& shown : desktop_.messages) QVERIFY(shown.message.text.startsWith("Saved \""));
  }

  // What the Recorder says can be trusted: Recording is false once a full disk has
  // ended the recording, even while the window's box says so; a save that fails
  // answers an error and LastFile names no older file; a save of no minutes is refused;
  // a save cut by Stop answers at once.
  void theRecorderSaysWhatReallyHappened() {
    const QString recorder = QStringLiteral("io.github.quillon.Quillon.Recorder");
    const auto window = start();
    Widgets(*window).stationList->selectRow(0);
    call(kPlayer, "Play");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    sa::SetShift(sa::LastStream(), 600'000, 0);
    QCOMPARE(call(recorder, "Start").arguments().value(0).toString(), QString());
    const HRECORD recording = sa::Recordings()[0].handle;
    sa::BeginRecordingFile(recording, "/full/Alpha 1.mp3");
    QTRY_COMPARE(get(recorder, "LastFile"), QVariant(QString("/full/Alpha 1.mp3")));

    QVariant recordingInBox;
    // Runs while the message is being shown and asks over the bus at that moment, so the state
    // must be cleared before the box opens and not after it closes.
    desktop_.onMessage = [&](const Message&) { recordingInBox = get(recorder, "Recording"); };
    sa::EndRecording(recording, BASS_ERROR_WRITE);  // what the library reports when the disk is full
    QTRY_COMPARE(desktop_.messages.size(), std::size_t{1});
    // The callback refers to locals of this test, and the failures below show messages of their
    // own.
    desktop_.onMessage = nullptr;
    QVERIFY(desktop_.messages[0].message.text.contains("the disk is full"));
    QCOMPARE(recordingInBox, QVariant(false));

    const QDBusMessage none = call(recorder, "SaveLastMinutes", {uint{0}});
    QCOMPARE(none.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(none.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // The refused save did not reach the library; the one entry is the recording that ended.
    QCOMPARE(sa::Recordings().size(), std::size_t{1});

    // A way for a save to fail, and the words its error must contain.
    struct Failure {
      const char* file;  // begun before the failure, or none
      int error;
      const char* words;
    };
    // The first fails after its file was begun, which LastFile then names; the second before there
    // is a file, which must leave LastFile empty and not at the first one's name.
    for (const Failure& failure : {Failure{"/full/Alpha 2.mp3", BASS_ERROR_WRITE, "the disk is full"},
                                   Failure{nullptr, BASS_ERROR_CREATE, "could not be made"}}) {
      const QDBusPendingCall save = send(recorder, "SaveLastMinutes", {uint{5}});
      // The size rules out the recording made first, and active rules out the save that failed in
      // the round before, so the handle is the new save's.
      QTRY_VERIFY(sa::Recordings().size() > 1 && sa::Recordings().back().active);
      const HRECORD handle = sa::Recordings().back().handle;
      if (failure.file != nullptr) sa::BeginRecordingFile(handle, failure.file);
      sa::EndRecording(handle, failure.error);
      const QDBusMessage answer = wait(save);
      QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
      QCOMPARE(answer.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
      QVERIFY2(answer.errorMessage().contains(failure.words), qPrintable(answer.errorMessage()));
      // A null file makes a null QString, which compares equal to the empty text the property
      // gives.
      QCOMPARE(get(recorder, "LastFile"), QVariant(QString(failure.file)));
    }

    const QDBusPendingCall cut = send(recorder, "SaveTitle");
    // The save must be running in the library before the Stop, or nothing would be cut.
    QTRY_VERIFY(sa::Recordings().back().active);
    call(kPlayer, "Stop");
    // The test does not end this save in the library, so the answer has to come from the Stop.
    QCOMPARE(wait(cut).type(), QDBusMessage::ErrorMessage);
    settle();
    std::vector<bool> recordingChanges;
    for (const QVariantMap& change : recorder_.of("Recording"))
      recordingChanges.push_back(change["Recording"].toBool());
    QCOMPARE(recordingChanges, (std::vector<bool>{true, false}));
    std::vector<QString> lastFiles;
    for (const QVariantMap& change : recorder_.of("LastFile")) lastFiles.push_back(change["LastFile"].toString());
    // One change for each begun file and one for the save that failed without a file. The save cut
    // by Stop began none, and the property was empty already.
    QCOMPARE(lastFiles, (std::vector<QString>{"/full/Alpha 1.mp3", "/full/Alpha 2.mp3", ""}));
  }

  void nextAndPreviousWrapAroundTheList() {
    const auto window = start();
    Widgets(*window).stationList->selectRow(2);
    call(kPlayer, "Next");
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // From row 2, the last, Next wraps to 0; Previous from there wraps back to 2.
    QCOMPARE(Widgets(*window).stationList->selectedRow(), 0);
    call(kPlayer, "Previous");
    // Read without waiting: the selection moves inside the call, while the station opens later.
    QCOMPARE(Widgets(*window).stationList->selectedRow(), 2);
    // The open of /c must be seen before the next Previous, which could otherwise replace it
    // before it reached the library and leave it out of the list below.
    QTRY_COMPARE(sa::OpenedUrls().size(), std::size_t{2});
    call(kPlayer, "Previous");
    QCOMPARE(Widgets(*window).stationList->selectedRow(), 1);
    QTRY_COMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{u"http://127.0.0.1:1/a", u"http://127.0.0.1:1/c",
                                                                u"http://127.0.0.1:1/b"}));
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    // Three stations were opened, and the two replaced ones have been let go.
    QCOMPARE(sa::LiveStreams(), 1);
    QTRY_COMPARE(currentMetadata().value("xesam:url").toString(), QString("http://127.0.0.1:1/b"));
  }

  void volumeGoesBothWays() {
    const auto window = start();
    QScrollBar* bar = Widgets(*window).volumeBar;
    set("Volume", 0.73);
    // The bus has the volume as a fraction and the bar in whole percent: 0.73 is 73.
    QCOMPARE(bar->value(), 73);
    QCOMPARE(ControllerOf(*window).volume(), 73);
    set("Volume", 7.0);  // beyond the range: the loudest
    QCOMPARE(bar->value(), 100);
    bar->setValue(20);
    QCOMPARE(get(kPlayer, "Volume"), QVariant(0.2));
    bar->setValue(20);  // no change, no signal
    settle();
    std::vector<double> announced;
    for (const QVariantMap& change : recorder_.of("Volume")) announced.push_back(change["Volume"].toDouble());
    // Three changes, the one beyond the range announced as the 1.0 it became. Setting the bar to
    // the 20 it already shows adds none.
    QCOMPARE(announced, (std::vector<double>{0.73, 1.0, 0.2}));
  }

  // One change from the desktop reaches the bar, the label, the stream, the bus and
  // the settings once each: the controller's volume is the one they all follow.
  void aVolumeFromTheDesktopReachesEachFollowerOnce() {
    {
      // The window lives in this block alone, because its end writes the settings that are read
      // after it.
      const auto window = start();
      ControllerOf(*window).playOrStop();
      QTRY_VERIFY(SessionOf(*window).isPlaying());
      settle();
      // What the start of the window and the station announced is dropped here, so the counts
      // below belong to the one change.
      recorder_.changes.clear();
      const MainWindowWidgets widgets = Widgets(*window);
      QSignalSpy bar(widgets.volumeBar, &QScrollBar::valueChanged);
      QSignalSpy controller(&ControllerOf(*window), &control::PlayerController::volumeChanged);
      set("Volume", 0.61);
      settle();
      // The bar moves to follow the controller; if that move came back as a new volume, this would
      // count more than one.
      QCOMPARE(controller.count(), 1);
      QCOMPARE(bar.count(), 1);
      QCOMPARE(widgets.volumeBar->value(), 61);
      QCOMPARE(widgets.volumeLabel->text(), QString("Volume: 61%"));
      QCOMPARE(sa::Volume(sa::LastStream()), 0.61f);
      QCOMPARE(recorder_.of("Volume").size(), std::size_t{1});
      QCOMPARE(get(kPlayer, "Volume"), QVariant(0.61));
    }
    // The window is gone by now, and the file holds the volume in whole percent.
    const std::string saved = fileio::ReadWholeFile(folder() / "radio_config.cfg");
    QVERIFY2(saved.find("VOLUME=61\r\n") != std::string::npos, saved.c_str());
  }

  void openUriPlaysAnAddressThatStaysOutOfTheList() {
    const auto window = start();
    call(kPlayer, "OpenUri", {QString("http://127.0.0.1:1/elsewhere")});
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://127.0.0.1:1/elsewhere"});
    // The address is played and not added: the list keeps its three rows.
    QCOMPARE(Widgets(*window).stationList->rowCount(), 3);
    // No list entry names this address, so the address itself serves as the name, here and as the
    // artist below.
    QTRY_COMPARE(Widgets(*window).stationLabel->text(), QString("http://127.0.0.1:1/elsewhere"));
    const QVariantMap metadata = currentMetadata();
    QCOMPARE(metadata.value("xesam:url").toString(), QString("http://127.0.0.1:1/elsewhere"));
    QCOMPARE(metadata.value("xesam:artist").toStringList(), QStringList{"http://127.0.0.1:1/elsewhere"});
  }

  // A playlist file's address plays its first station, as `quillon FILE` does; a file
  // that is missing plays nothing and says so, in a notice: the desktop asked.
  void openUriOfAPlaylistFilePlaysItsStation() {
    const auto window = start();
    fileio::WriteWholeFile(folder() / "my list.pls",
                           "[playlist]\nFile1=http://127.0.0.1:1/from-pls\nTitle1=From PLS\nNumberOfEntries=1\n");
    // The space in the file's name becomes %20 in the address, so the player has to decode it to
    // find the file.
    const QString uri =
        QUrl::fromLocalFile(QString::fromStdString((folder() / "my list.pls").string())).toString(QUrl::FullyEncoded);
    QVERIFY(uri.contains("%20"));
    call(kPlayer, "OpenUri", {uri});
    QTRY_VERIFY(SessionOf(*window).isPlaying());
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://127.0.0.1:1/from-pls"});
    QCOMPARE(Widgets(*window).stationList->rowCount(), 3);

    // With a notification service there, the failure goes out as a notice and opens no message
    // box, which would hold up the user for something the desktop asked.
    desktop_.notificationService = true;
    call(kPlayer, "OpenUri",
         {QUrl::fromLocalFile(QString::fromStdString((folder() / "none.pls").string())).toString()});
    // Still the one open from the first playlist.
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QVERIFY(desktop_.messages.empty());
    QCOMPARE(desktop_.notices.size(), std::size_t{1});
    QVERIFY2(desktop_.notices[0].text.contains("none.pls"), qPrintable(desktop_.notices[0].text));
  }

  void eachNewTitleIsOneChangeWithATrackOfItsOwn() {
    sa::Station station;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio"})}};
    // Scripted before the station is opened, so its first answer already carries the name Alpha
    // Radio.
    sa::SetStation(u"http://127.0.0.1:1/a", station);
    const auto window = start();
    Widgets(*window).stationList->selectRow(0);
    call(kPlayer, "Play");
    // The name the station sends is waited for, so that the changes it brings are over before the
    // recorder is emptied.
    QTRY_COMPARE(Widgets(*window).stationLabel->text(), QString("Alpha Radio"));
    settle();
    recorder_.changes.clear();

    sendTitle("Band - Song");
    QTRY_COMPARE(Widgets(*window).titleLabel->text(), QString("Band - Song"));
    // Read between the two titles, while the first one's track is still the current one.
    const QVariantMap first = currentMetadata();
    sendTitle("Band - Song");  // a repeat changes nothing
    sendTitle("Other - Tune");
    QTRY_COMPARE(Widgets(*window).titleLabel->text(), QString("Other - Tune"));
    settle();

    const std::vector<QVariantMap> changes = recorder_.of("Metadata");
    // Counts the signals of every property: two titles gave two signals, and nothing else was
    // announced along with them.
    QCOMPARE(recorder_.changes.size(), std::size_t{2});
    QCOMPARE(changes.size(), std::size_t{2});
    // The map lies inside the signal's own map and arrives marshalled, so it is converted before
    // it is read.
    const auto metadataOf = [](const QVariantMap& change) { return qdbus_cast<QVariantMap>(change["Metadata"]); };
    QCOMPARE(metadataOf(changes[0]).value("xesam:title").toString(), QString("Band - Song"));
    QCOMPARE(metadataOf(changes[1]).value("xesam:title").toString(), QString("Other - Tune"));
    // The station's own name in the user's list; the frame shows the name it sends.
    QCOMPARE(first.value("xesam:artist").toStringList(), QStringList{"Alpha"});
    QCOMPARE(first.value("xesam:url").toString(), QString("http://127.0.0.1:1/a"));
    const auto track = [](const QVariantMap& metadata) {
      return qvariant_cast<QDBusObjectPath>(metadata.value("mpris:trackid")).path();
    };
    QVERIFY(track(first).startsWith("/io/github/quillon/Quillon/track/"));
    // A new title is a new track, by which a desktop and SetPosition tell one from the other.
    QVERIFY(track(first) != track(metadataOf(changes[1])));
  }

  void raiseShowsTheWindowFromTheTray() {
    const auto window = start();
    window->show();
    window->setWindowState(Qt::WindowMinimized);
    // Minimising hides the window in the tray, which takes more than one event, so it is waited
    // for.
    QTRY_VERIFY(!window->isVisible());
    // The platform's own news of the minimised window, queued meanwhile, arrives before
    // the desktop asks: a desktop raises a window it has seen go.
    QTest::qWait(50);
    call(kRoot, "Raise");
    QVERIFY(window->isVisible());
    // Showing alone is not enough: the minimised state has to be taken off too.
    QVERIFY(!window->isMinimized());
  }

  // A later start's Find stations: the window's own interface opens that window, and
  // leaves the player's own in the tray.
  void findStationsOpensItsWindowOverTheTray() {
    // Its directory answers nothing, and is never the internet's.
    qputenv("QUILLON_DIRECTORY_SERVERS", "https://127.0.0.1:9");
    const auto window = start();
    const auto findWindow = [] {
      // The window is looked for by its title among the top-level ones, as the test has no other
      // hold on it.
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("Find stations")) return widget;
      }
      // The cast gives both returns of the lambda the same type, QWidget*, which its deduced
      // return type needs.
      return static_cast<QWidget*>(nullptr);
    };
    // It is not there before the call, so the window found afterwards is the call's doing.
    QVERIFY(findWindow() == nullptr);
    const QDBusMessage reply = call(QStringLiteral("io.github.quillon.Quillon.Window"), "FindStations");
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QVERIFY(findWindow() != nullptr && findWindow()->isVisible());
    // The player's window is not shown in this test, and opening the other one must not bring it
    // up.
    QVERIFY(!window->isVisible());
  }

  void quitClosesAndWritesTheSettings() {
    {
      // Ends with the block, so that the window has written its settings and let go of the bus
      // name before both are checked.
      const auto window = start();
      window->show();
      Widgets(*window).stationList->selectRow(2);
      set("Volume", 0.31);
      call(kRoot, "Quit");
      // Quit takes the window off the screen before its object is destroyed.
      QVERIFY(!window->isVisible());
    }
    // The whole file is compared, so its order and line ends count too. The volume 0.31 is stored
    // as 31, and LAST is the selected row counted from 0.
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=31\r\nLAST=2\r\nDevice=1\r\n"));
    // Asked through the desktop's connection, as the name's release has to travel over the bus;
    // hence the wait.
    QTRY_VERIFY(!client_.interface()->isServiceRegistered(kService).value());
  }
};

// Makes the QApplication the windows need and runs the private slots. The classes with Q_OBJECT
// are declared in this source file, so their moc output is included after them.
QTEST_MAIN(MprisTest)
#include "mpris_test.moc"
