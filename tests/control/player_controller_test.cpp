// The player's controller alone, over a station list of three and a scripted audio
// library: what each command plays, the Play button's face, what plays, the volume,
// and failures that come back as texts.

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/control/player_controller.h"
#include "player/control/sleep_timer.h"
#include "player/playback/session.h"
#include "player/stations/station_list_model.h"
#include "tests/player_support/controlled_player.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;
using control::PlayerController;
using control::PlayFace;
using playback::State;

namespace {

// Alpha is row 0, Beta row 1 and Gamma row 2, the numbers the tests select and play by. Each host
// is the name in lower case, which lets Url() rebuild an address from the name, so the two must
// change together.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Alpha\r\nhttp://alpha.test/live\r\n"
    "#EXTINF:-1,Beta\r\nhttp://beta.test/live\r\n"
    "#EXTINF:-1,Gamma\r\nhttp://gamma.test/live\r\n";

// Widens byte by byte, which holds for ASCII names; the scripted library reports opened addresses
// as UTF-16.
std::u16string Url(const char* name) {
  const std::string url = std::string("http://") + name + ".test/live";
  return std::u16string(url.begin(), url.end());
}

}  // namespace

// The scripted library keeps its state in globals, so it is reset around each test, and a test
// builds its own player with start() once init() has run.
class PlayerControllerTest : public QObject {
  Q_OBJECT

 private:
  // Empty outside a test. The controller that start() hands out by reference lives inside it and
  // dies with it.
  std::unique_ptr<player_test::ControlledPlayer> player_;

  // The argument is the row selected at the start, -1 for none. A station's script must be set
  // before the command that opens its address, not necessarily before this call.
  PlayerController& start(int selected = 0) {
    player_ = std::make_unique<player_test::ControlledPlayer>(kStations, selected);
    return player_->controller;
  }

  void settle() const { player_->settle(); }

 private slots:
  void init() { sa::Reset(); }

  void cleanup() {
    // The player goes before the reset, so it lets go of its streams while the library state they
    // belong to still stands.
    player_.reset();
    sa::Reset();
  }

  void playStopAndTheButtonsFace() {
    PlayerController& controller = start(1);
    QSignalSpy faces(&controller, &PlayerController::faceChanged);
    controller.playOrStop();
    // Read before settle(): the face turns with the press itself and does not wait for the station
    // to open.
    QCOMPARE(controller.face(), PlayFace::Stop);
    settle();
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{Url("beta")});
    QCOMPARE(controller.lastStation()->name, QString("Beta"));
    QCOMPARE(controller.whatPlays().listed, QString("Beta"));
    // Paused, the button offers Play, which goes on.
    QVERIFY(player_->session.pause());
    QCOMPARE(controller.face(), PlayFace::Play);
    controller.playOrStop();
    // No wait here: going on after a pause takes effect inside the call.
    QCOMPARE(player_->session.state(), State::Playing);
    QCOMPARE(controller.face(), PlayFace::Stop);
    controller.playOrStop();
    QCOMPARE(controller.face(), PlayFace::Play);
    QCOMPARE(player_->session.state(), State::Idle);
    // Play turns the face to Stop, the pause to Play, going on to Stop again and the last press to
    // Play: four changes.
    QCOMPARE(faces.count(), 4);
  }

  // The face follows the commands and not the stream, so a station that ends by itself leaves the
  // session idle under a Stop button.
  void theFaceKeepsStopAfterAnEndAndNoSelectionLeavesThePictureOfStop() {
    PlayerController& controller = start(0);
    controller.playOrStop();
    settle();
    QTRY_COMPARE(player_->session.state(), State::Playing);
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(player_->session.state(), State::Idle);
    QCOMPARE(controller.face(), PlayFace::Stop);
    // With no row to play, the next press opens nothing and leaves the mixed face, which
    // offersStop() still counts as Stop.
    player_->selected = -1;
    controller.playOrStop();
    QCOMPARE(controller.face(), PlayFace::PlayCaptionStopPicture);
    QVERIFY(controller.offersStop());
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
  }

  void aPressWhileConnectingOnlyAsksForABeep() {
    sa::Station hanging;
    // The open does not return, which holds the session in its connecting state for the second
    // press.
    hanging.hang = true;
    sa::SetStation(Url("alpha"), hanging);
    PlayerController& controller = start(0);
    QSignalSpy beeps(&controller, &PlayerController::stillConnecting);
    controller.playOrStop();
    // The open must have reached the library before the second press, or that press would not meet
    // a connecting session.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    controller.playOrStop();
    // The spy was there before the first press too, so a count of one also shows that the first
    // press did not beep.
    QCOMPARE(beeps.count(), 1);
    // The desktop's Stop drops it.
    controller.stopFromDesktop();
    QVERIFY(!player_->session.isConnecting());
    QCOMPARE(controller.face(), PlayFace::Play);
  }

  // The selection -1 means none. Steps wrap over three rows: from 2, one forward is 3, which
  // becomes 0; from 0, one back is -1, which becomes 2.
  void stepsWrapAtTheEnds_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("played");
    QTest::newRow("next") << 0 << 1 << 1;
    QTest::newRow("next from the last") << 2 << 1 << 0;
    QTest::newRow("previous from the first") << 0 << -1 << 2;
    QTest::newRow("next from none: the first") << -1 << 1 << 0;
    // Plain wrapping would not do here: -1 - 1 is -2, which is row 1 modulo 3 and not the last, so
    // no selection is a case of its own.
    QTest::newRow("previous from none: the last") << -1 << -1 << 2;
  }

  void stepsWrapAtTheEnds() {
    QFETCH(int, selected);
    QFETCH(int, step);
    QFETCH(int, played);
    PlayerController& controller = start(selected);
    controller.step(step);
    settle();
    // A step moves the selection as well as playing, so the next step counts from the new row.
    QCOMPARE(player_->selected, played);
    // In the order of the rows in kStations, as the expected row indexes it.
    const char* names[] = {"alpha", "beta", "gamma"};
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{Url(names[played])});
  }

  void theDesktopsPlayFallsBackOnTheStationAskedForLast() {
    PlayerController& controller = start(-1);
    // This address is not in the list and no row is selected, so the last station is all the
    // desktop's Play can fall back on. Stopping must not clear it.
    controller.playAddress("http://elsewhere.test/");
    settle();
    QCOMPARE(controller.lastStation()->address, QString("http://elsewhere.test/"));
    controller.stopFromDesktop();
    // Nothing selected: the station asked for last plays again.
    controller.playFromDesktop();
    settle();
    QCOMPARE(sa::OpenedUrls().back(), std::u16string(u"http://elsewhere.test/"));
    // Nothing while one plays.
    controller.playFromDesktop();
    // One open for playAddress() and one for the first Play from the desktop; the second Play adds
    // none.
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{2});
    // Pause from the desktop pauses; its Play goes on.
    QTRY_COMPARE(player_->session.state(), State::Playing);
    controller.pauseFromDesktop();
    QCOMPARE(player_->session.state(), State::Paused);
    controller.playFromDesktop();
    QCOMPARE(player_->session.state(), State::Playing);
  }

  void aStationThatCannotBeReadComesBackAsAText() {
    PlayerController& controller = start(1);
    std::filesystem::create_directory(player_->dir.Path() / "stations");
    QSignalSpy failures(&controller, &PlayerController::failed);
    controller.playOrStop();
    // The failure is counted straight after the call, with no settling: it is announced before
    // playOrStop() returns.
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures[0][0].toString().contains("File not found"));
    // The face shows Stop although nothing opened, as it does after a stream that ended by itself.
    QCOMPARE(controller.face(), PlayFace::Stop);
    controller.playRow(1);
    QCOMPARE(failures.count(), 2);
    // Both attempts failed before the audio library was asked for an address.
    QVERIFY(sa::OpenedUrls().empty());
  }

  void theVolumeIsClampedAndAnnouncedOncePerChange() {
    PlayerController& controller = start();
    QSignalSpy changes(&controller, &PlayerController::volumeChanged);
    controller.setVolume(0);
    controller.setVolume(0);
    controller.setVolume(140);
    controller.moveVolume(+PlayerController::kVolumeStep);
    controller.moveVolume(-PlayerController::kVolumeStep);
    // Five calls, three changes: 0 is new, the second 0 is a repeat, 140 is clamped to 100, a step
    // up from 100 is clamped back to 100 and says nothing, and a step down gives 95.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes[0][0].toInt(), 0);
    QCOMPARE(changes[1][0].toInt(), 100);
    QCOMPARE(changes[2][0].toInt(), 95);
    controller.playOrStop();
    settle();
    // The level in force when the stream started to play, so the station is not heard at full
    // volume first: 95 of 100 is 0.95.
    QCOMPARE(sa::VolumeAtPlay(sa::LastStream()), 0.95f);
  }

  // Muted, nothing is heard (the stream and the desktop see 0) while the volume set stays
  // for the bar and the settings; the next station opens silent; setting a level ends it.
  void aMuteSilencesAndKeepsTheVolumeSet() {
    PlayerController& controller = start();
    controller.setVolume(40);
    controller.playOrStop();
    settle();
    // Both spies are attached after the volume was set to 40, so their counts begin with the first
    // mute.
    QSignalSpy heard(&controller, &PlayerController::heardVolumeChanged);
    QSignalSpy set(&controller, &PlayerController::volumeChanged);
    controller.toggleMute();
    QVERIFY(controller.muted());
    QCOMPARE(controller.volume(), 40);
    QCOMPARE(controller.heardVolume(), 0);
    QCOMPARE(sa::Volume(sa::LastStream()), 0.0f);
    controller.playRow(1);
    settle();
    // The mute belongs to the controller and not to one stream, so the station opened meanwhile
    // starts at 0 as well.
    QCOMPARE(sa::VolumeAtPlay(sa::LastStream()), 0.0f);
    controller.toggleMute();
    QCOMPARE(sa::Volume(sa::LastStream()), 0.4f);
    controller.toggleMute();
    // The step counts from the volume kept, 40 + 5 = 45, and not from the 0 that is heard.
    controller.moveVolume(+PlayerController::kVolumeStep);
    QVERIFY(!controller.muted());
    QCOMPARE(sa::Volume(sa::LastStream()), 0.45f);
    // Heard are 0 at the mute, 40 at its end, 0 at the second mute and 45 at the step; the change
    // of station while muted announces nothing.
    QCOMPARE(heard.count(), 4);
    QCOMPARE(heard[0][0].toInt(), 0);
    QCOMPARE(heard[1][0].toInt(), 40);
    QCOMPARE(heard[3][0].toInt(), 45);
    // The step alone changed the volume set; the three toggles left it as it was.
    QCOMPARE(set.count(), 1);
  }

  // A click in the list: another station plays in place of the one heard; the one that
  // plays or connects stops; the one paused goes on. A double click never stops.
  void clicksOnTheList_data() {
    // The state Alpha, row 0, is brought into before the click. The column after is "idle" or
    // "playing " and a name, and opened counts Alpha's first open too: another station while one
    // plays makes 2.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("opened");
    QTest::newRow("another station while one plays") << "playing" << 1 << false << "playing Beta" << 2;
    QTest::newRow("the station that plays") << "playing" << 0 << false << "idle" << 1;
    QTest::newRow("the station that connects") << "connecting" << 0 << false << "idle" << 1;
    QTest::newRow("the station paused") << "paused" << 0 << false << "playing Alpha" << 1;
    QTest::newRow("a station while none plays") << "idle" << 2 << false << "playing Gamma" << 1;
    QTest::newRow("double, on the station that plays") << "playing" << 0 << true << "playing Alpha" << 1;
    QTest::newRow("double, on another station") << "playing" << 2 << true << "playing Gamma" << 2;
  }

  void clicksOnTheList() {
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QString, after);
    QFETCH(int, opened);
    PlayerController& controller = start(0);
    if (before == "connecting") {
      sa::Station hanging;
      hanging.hang = true;
      sa::SetStation(Url("alpha"), hanging);
    }
    if (before != "idle") controller.playOrStop();
    if (before == "connecting") {
      // This open stays hanging until after the click, so the wait is for its arrival in the
      // library and not for its end.
      QTRY_COMPARE(sa::HangingOpens(), 1);
    } else {
      settle();
    }
    if (before == "paused") QVERIFY(player_->session.pause());
    if (doubleClick) {
      controller.doubleClickRow(row);
    } else {
      controller.clickRow(row);
    }
    // The open that hung returns after the click has dropped it; its late result must not bring
    // the station back.
    sa::ReleaseHangingOpens();
    settle();
    // The clicked row ends up selected even where the click stopped its station.
    QCOMPARE(player_->selected, row);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t(opened));
    if (after == "idle") {
      QCOMPARE(player_->session.state(), State::Idle);
      QCOMPARE(controller.face(), PlayFace::Play);
      return;
    }
    QTRY_COMPARE(player_->session.state(), State::Playing);
    QCOMPARE(controller.face(), PlayFace::Stop);
    // Cuts off the eight characters of "playing ", so "playing Beta" leaves "Beta".
    QCOMPARE(controller.whatPlays().listed, after.mid(QStringLiteral("playing ").size()));
  }

  // A title heard of the station playing can be heard or saved again from its start
  // while it is kept; one of another station, or beyond what is kept, cannot.
  void aTitleHeardIsKeptWhileTheTimeShiftHoldsIt() {
    PlayerController& controller = start(0);
    controller.playOrStop();
    settle();
    QTRY_COMPARE(player_->session.state(), State::Playing);
    const HSTREAM stream = sa::LastStream();
    QTRY_COMPARE(controller.whatPlays().sent, QString("Alpha"));
    // In milliseconds: 60 s of the stream are kept and the listener is 0 behind the live end.
    sa::SetShift(stream, 60'000, 0);
    sa::SetTag(stream, BASS_TAG_META, "StreamTitle='Kept Song';");
    // The player reads the tag when this sync fires, so the tag has to be set first.
    sa::FireSync(stream, BASS_SYNC_META, 0);
    QTRY_COMPARE(controller.whatPlays().title, QString("Kept Song"));
    const QDateTime heardAt = QDateTime::currentDateTimeUtc();
    QTest::qWait(300);
    // The answer is how far the title's start lies behind the live end. At least the 300 ms waited
    // above have passed, and 3 s leaves room for a slow machine.
    const auto start = controller.keptTitleStart("Alpha", "Kept Song", heardAt);
    QVERIFY(start.has_value());
    QVERIFY2(*start >= playback::Milliseconds{300} && *start < playback::Milliseconds{3000},
             qPrintable(QString::number(start->count())));
    QVERIFY(!controller.keptTitleStart("Beta", "Kept Song", heardAt));
    // Moved 60 s back, the title would be at least 60.3 s old, more than the 60 s kept.
    QVERIFY(!controller.keptTitleStart("Alpha", "Kept Song", heardAt.addSecs(-60)));
    // Now 100 ms are kept, less than the age of a title first heard over 300 ms ago.
    sa::SetShift(stream, 100, 0);
    QVERIFY(!controller.keptTitleStart("Alpha", "Kept Song", heardAt));
  }

  void whatPlaysFollowsTheStation() {
    sa::Station station;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio"})},
                    {BASS_TAG_META, "StreamTitle='Band - Song';"}};
    sa::SetStation(Url("alpha"), station);
    PlayerController& controller = start(0);
    controller.playOrStop();
    settle();
    QTRY_COMPARE(controller.whatPlays().title, QString("Band - Song"));
    QCOMPARE(controller.whatPlays().listed, QString("Alpha"));
    QCOMPARE(controller.whatPlays().sent, QString("Alpha Radio"));
    // The name the station sends goes before the name in the list.
    QCOMPARE(controller.whatPlays().status, QString("Alpha Radio"));
    controller.playOrStop();
    QCOMPARE(controller.whatPlays().title, QString());
  }

  // The sleep timer over a clock moved by hand: the stream plays at the volume set until
  // the last 30 s, fades over them, and stops; the volume set stays, for the next one.
  void sleepTimerFadesTheLast30SecondsAndStops() {
    PlayerController& controller = start(0);
    controller.setVolume(60);
    controller.playOrStop();
    settle();
    auto now = std::chrono::steady_clock::now();
    control::SleepTimer timer(controller);
    // Set before start(), so the end is counted on the same clock as the ticks. The clock is
    // captured by reference, and moving it moves the timer's time.
    timer.setClock([&now] { return now; });
    timer.start(std::chrono::seconds(60));
    QCOMPARE(timer.text(), QString("sleep in 1:00"));
    // The seconds add up from call to call: 29, then 16, then 14, then 1 make the full 60. The
    // tick is made by hand, as the real time hardly moves.
    const auto at = [&](int seconds) {
      now += std::chrono::seconds(seconds);
      timer.tick();
    };
    at(29);
    // 31 s are left, one more than the fade takes, so the level is still the full 0.6.
    QCOMPARE(sa::Volume(sa::LastStream()), 0.6f);
    QCOMPARE(timer.text(), QString("sleep in 0:31"));
    // Paused, it runs on: it is the listener's time.
    QVERIFY(player_->session.pause());
    at(16);
    // 45 s have gone and 15 of the last 30 are left: 0.6 * 15 / 30 = 0.3.
    QCOMPARE(sa::Volume(sa::LastStream()), 0.3f);
    QCOMPARE(controller.volume(), 60);
    // Unlike a mute, the fade touches the stream alone, so the volume heard is still reported as
    // 60.
    QCOMPARE(controller.heardVolume(), 60);
    at(14);
    // One second is left: 0.6 * 1 / 30 = 0.02.
    QCOMPARE(sa::Volume(sa::LastStream()), 0.02f);
    at(1);
    QVERIFY(!timer.isActive());
    QCOMPARE(player_->session.state(), State::Idle);
    QCOMPARE(controller.volume(), 60);
    controller.playOrStop();
    settle();
    // The fade ends with the timer: the next station starts at the volume set and not at the last
    // faded level.
    QCOMPARE(sa::VolumeAtPlay(sa::LastStream()), 0.6f);
  }

  void sleepTimerCancelledOrAtTheEndOfTheTitle() {
    PlayerController& controller = start(0);
    controller.setVolume(50);
    controller.playOrStop();
    settle();
    auto now = std::chrono::steady_clock::now();
    control::SleepTimer timer(controller);
    timer.setClock([&now] { return now; });
    timer.start(std::chrono::seconds(40));
    now += std::chrono::seconds(25);
    timer.tick();
    // 25 of the 40 s have gone and 15 are left, half of the fade: 0.5 * 15 / 30 = 0.25.
    QCOMPARE(sa::Volume(sa::LastStream()), 0.25f);
    timer.cancel();
    // Cancelling gives the full level back at once, without waiting for a tick.
    QCOMPARE(sa::Volume(sa::LastStream()), 0.5f);
    // Well past the end the cancelled timer had, so a tick that still minded it would stop the
    // station.
    now += std::chrono::seconds(60);
    timer.tick();
    QCOMPARE(player_->session.state(), State::Playing);

    // The session's signal is emitted by the test itself, which stands in for a title sent by the
    // station.
    emit player_->session.titleChanged(QStringLiteral("Band - First"));
    timer.startAtEndOfTitle();
    QCOMPARE(timer.text(), QString("sleep after this title"));
    // Nobody knows when a title will end, so there is no time left to tell.
    QVERIFY(!timer.remaining());
    // Stations repeat their titles. The timer has to compare the texts, as a count of signals
    // would stop the station here.
    emit player_->session.titleChanged(QStringLiteral("Band - First"));
    QCOMPARE(player_->session.state(), State::Playing);
    emit player_->session.titleChanged(QStringLiteral("Band - Second"));
    QVERIFY(!timer.isActive());
    QCOMPARE(player_->session.state(), State::Idle);
  }
};

// The class with Q_OBJECT is declared in this source file, so its moc output is included after it.
QTEST_MAIN(PlayerControllerTest)
#include "player_controller_test.moc"
