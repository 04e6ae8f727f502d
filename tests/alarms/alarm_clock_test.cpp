// The alarm clock over the controller, a station list of two and a scripted audio
// library, with its wall clock and its ramp's clock moved by hand: when it goes off
// (and when it lets an alarm go), the rise from silence, the player's own tone for a
// station that cannot be played, and the user taking over.

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/alarms/alarm_clock.h"
#include "player/control/player_controller.h"
#include "player/control/sleep_timer.h"
#include "player/playback/session.h"
#include "player/stations/station_list_model.h"
#include "tests/player_support/controlled_player.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;
using alarms::Alarm;
using alarms::AlarmClock;
using control::PlayerController;
using playback::State;
using namespace std::chrono_literals;

namespace {

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://alpha.test/live\r\n"
    "#EXTINF:-1,Beta\r\nhttp://beta.test/live\r\n";

constexpr int kWaitMs = 5000;

std::u16string Url(const char* name) {
  const std::string url = std::string("http://") + name + ".test/live";
  return std::u16string(url.begin(), url.end());
}

// 2027-01-04 is a Monday.
QDateTime Monday(int h, int m, int s = 0) {
  return QDateTime(QDate(2027, 1, 4), QTime(h, m, s), QTimeZone("Europe/Berlin"));
}

Alarm SevenOnWorkdays(const char* station = "Beta") {
  Alarm alarm;
  alarm.time = QTime(7, 0);
  alarm.days = 0x1f;
  alarm.station = QString::fromLatin1(station);
  alarm.address = QStringLiteral("http://%1.test/live").arg(QString::fromLatin1(station).toLower());
  alarm.volume = 60;
  return alarm;
}

}  // namespace

class AlarmClockTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<player_test::ControlledPlayer> player_;
  std::unique_ptr<AlarmClock> clock_;
  QDateTime wall_;
  std::chrono::steady_clock::time_point steady_;

  AlarmClock& start(std::vector<Alarm> alarms, QDateTime from) {
    player_ = std::make_unique<player_test::ControlledPlayer>(kStations, -1);
    player_->controller.setVolume(20);
    clock_ = std::make_unique<AlarmClock>(player_->controller, player_->stations,
                                          player_->dir.Path() / alarms::kAlarmsFileName);
    clock_->setZone(QTimeZone("Europe/Berlin"));
    wall_ = from;
    steady_ = std::chrono::steady_clock::now();
    clock_->setClocks([this] { return wall_; }, [this] { return steady_; });
    clock_->setAlarms(std::move(alarms));
    return *clock_;
  }

  // The wall clock moves to `to` and the clock looks.
  void at(const QDateTime& to) {
    wall_ = to;
    clock_->check();
  }
  void rampFor(std::chrono::seconds span) {
    steady_ += span;
    clock_->rampTick();
  }
  void settle() const { player_->settle(); }

 private slots:
  void init() { sa::Reset(); }

  void cleanup() {
    clock_.reset();
    player_.reset();
    sa::Reset();
  }

  // A sleep timer still running when the alarm rings is cancelled: its fade would hold
  // the rise down, and it would stop the station that wakes the user.
  void aRingingAlarmCancelsTheSleepTimer() {
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 55));
    control::SleepTimer timer(player_->controller);
    timer.setClock([this] { return steady_; });
    clock.setSleepTimer(&timer);
    timer.start(std::chrono::seconds(60));
    steady_ += std::chrono::seconds(40);
    timer.tick();
    at(Monday(7, 0, 4));
    settle();
    QVERIFY(clock.ringing());
    QVERIFY(!timer.isActive());
    rampFor(15s);
    timer.tick();
    QCOMPARE(sa::Volume(sa::LastStream()), 0.15f);
  }

  // Silence at first, 60 % after a minute; the volume set is the alarm's; it rings until
  // the user stops, and the next station is heard at the volume set.
  void goesOffRisingFromSilenceAndRingsUntilStopped() {
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 55));
    QCOMPARE(clock.nextFire()->toUTC(), Monday(7, 0).toUTC());
    at(Monday(6, 59, 59));
    QVERIFY(sa::OpenedUrls().empty());
    at(Monday(7, 0, 4));
    settle();
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{Url("beta")});
    QCOMPARE(player_->selected, 1);
    QCOMPARE(player_->controller.volume(), 60);
    QCOMPARE(sa::VolumeAtPlay(sa::LastStream()), 0.0f);
    QVERIFY(clock.ringing());
    rampFor(15s);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.15f);
    rampFor(15s);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.3f);
    rampFor(40s);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.6f);
    // Seen again within the same minute: once only.
    at(Monday(7, 0, 9));
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QVERIFY(clock.ringing());
    player_->controller.playOrStop();
    QVERIFY(!clock.ringing());
    QCOMPARE(player_->session.state(), State::Idle);
    QCOMPARE(clock.nextFire()->toUTC(), Monday(7, 0).addDays(1).toUTC());
  }

  void whetherAnAlarmGoesOff_data() {
    QTest::addColumn<QDateTime>("lastLook");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("goesOff");
    QTest::newRow("looked just before and after") << Monday(6, 59, 57) << Monday(7, 0, 2) << true << true;
    QTest::newRow("off") << Monday(6, 59, 57) << Monday(7, 0, 2) << false << false;
    QTest::newRow("not yet") << Monday(6, 0) << Monday(6, 59, 59) << true << false;
    QTest::newRow("the machine woke 9 minutes late") << Monday(0, 30) << Monday(7, 9) << true << true;
    QTest::newRow("the machine woke 11 minutes late: let go") << Monday(0, 30) << Monday(7, 11) << true << false;
    QTest::newRow("the clock put back over it") << Monday(7, 5) << Monday(6, 55) << true << false;
    QTest::newRow("a Saturday") << Monday(6, 59).addDays(5) << Monday(7, 1).addDays(5) << true << false;
  }

  void whetherAnAlarmGoesOff() {
    QFETCH(QDateTime, lastLook);
    QFETCH(QDateTime, now);
    QFETCH(bool, enabled);
    QFETCH(bool, goesOff);
    Alarm alarm = SevenOnWorkdays();
    alarm.enabled = enabled;
    AlarmClock& clock = start({alarm}, lastLook);
    const std::optional<QDateTime> nextBefore = clock.nextFire();
    QSignalSpy wentOff(&clock, &AlarmClock::wentOff);
    QSignalSpy nextChanged(&clock, &AlarmClock::nextChanged);
    at(now);
    settle();
    QCOMPARE(wentOff.count(), goesOff ? 1 : 0);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{goesOff ? 1u : 0u});
    // The next time says so whenever it moves, an alarm let go as much as one gone off.
    QCOMPARE(nextChanged.count(), clock.nextFire() != nextBefore ? 1 : 0);
  }

  // After the clock was put back, the minute comes again and the alarm with it.
  void theClockPutBackBeforeItShowsTheMinuteAgain() {
    start({SevenOnWorkdays()}, Monday(6, 59, 58));
    at(Monday(7, 0, 3));
    settle();
    player_->controller.playOrStop();
    at(Monday(6, 59, 58));
    at(Monday(7, 0, 3));
    settle();
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{2});
  }

  void aStationThatCannotBePlayedGivesWayToTheOwnTone_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("ends within the ramp") << false;
  }

  void aStationThatCannotBePlayedGivesWayToTheOwnTone() {
    QFETCH(bool, refused);
    if (refused) {
      sa::Station dead;
      dead.error = BASS_ERROR_FILEOPEN;
      sa::SetStation(Url("beta"), dead);
    }
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 58));
    QSignalSpy failures(&player_->session, &playback::Session::failed);
    at(Monday(7, 0, 3));
    settle();
    if (!refused) {
      QTRY_COMPARE(player_->session.state(), State::Playing);
      sa::EndStream(sa::LastStream());
    }
    QTRY_VERIFY_WITH_TIMEOUT(clock.playsOwnTone(), kWaitMs);
    settle();
    QTRY_COMPARE(player_->session.state(), State::Playing);
    const std::vector<std::string> calls = sa::Calls();
    QVERIFY(std::find(calls.begin(), calls.end(), "BASS_StreamCreateLoop 88200") != calls.end());
    QCOMPARE(player_->controller.whatPlays().listed, QString("Alarm tone"));
    QCOMPARE(failures.count(), 1);
    // The tone rises with the ramp as the station would have.
    rampFor(30s);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.3f);
    // The tone failing too plays nothing more: one tone at a time.
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(player_->session.state(), State::Idle);
    QCOMPARE(sa::Streams().size(), std::size_t{refused ? 1u : 2u});
  }

  // An hour on, a station that ends is no alarm's any more: no tone.
  void aStationEndingAnHourOnIsLeftEnded() {
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 58));
    at(Monday(7, 0, 3));
    settle();
    QTRY_COMPARE(player_->session.state(), State::Playing);
    rampFor(61min);
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(player_->session.state(), State::Idle);
    QVERIFY(!clock.ringing());
    QCOMPARE(sa::Streams().size(), std::size_t{1});
    QCOMPARE(sa::Volume(sa::LastStream()), 0.6f);
  }

  // Whoever listens is awake: a station heard plays on, at its own volume.
  void aStationHeardIsLeftPlaying() {
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 58));
    player_->controller.playRow(0);
    settle();
    QSignalSpy wentOff(&clock, &AlarmClock::wentOff);
    at(Monday(7, 0, 3));
    QCOMPARE(wentOff.count(), 1);
    QVERIFY(!clock.ringing());
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{Url("alpha")});
    QCOMPARE(player_->controller.volume(), 20);
  }

  // A volume moved during the rise is what the user wants to hear, at once.
  void theUserMovingTheVolumeEndsTheRise() {
    AlarmClock& clock = start({SevenOnWorkdays()}, Monday(6, 59, 58));
    at(Monday(7, 0, 3));
    settle();
    rampFor(10s);
    player_->controller.setVolume(30);
    QVERIFY(!clock.ringing());
    QCOMPARE(sa::Volume(sa::LastStream()), 0.3f);
    rampFor(10s);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.3f);
  }

  // A station gone from the list plays from the address the alarm kept.
  void aStationGoneFromTheListPlaysFromItsAddress() {
    Alarm gone = SevenOnWorkdays("Gamma");
    start({gone}, Monday(6, 59, 58));
    at(Monday(7, 0, 3));
    settle();
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{Url("gamma")});
    QCOMPARE(player_->controller.whatPlays().listed, QString("Gamma"));
  }

  // Kept in the file: a new clock over it has the same alarms.
  void theAlarmsSurviveARestart() {
    Alarm off = SevenOnWorkdays("Alpha");
    off.enabled = false;
    start({SevenOnWorkdays(), off}, Monday(6, 0));
    AlarmClock again(player_->controller, player_->stations, player_->dir.Path() / alarms::kAlarmsFileName);
    QCOMPARE(again.load(), QString());
    QCOMPARE(again.alarms(), clock_->alarms());
  }
};

QTEST_GUILESS_MAIN(AlarmClockTest)

#include "alarm_clock_test.moc"
