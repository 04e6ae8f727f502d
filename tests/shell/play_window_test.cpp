// Playback as the window offers it, over a scripted audio library: the audio start-up
// and the saved device, the Play button's states, where a station's address comes
// from, playing at start, the failure box, the volume bar and the device list.

#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/file_access.h"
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

// Runs a real MainWindow against a scripted audio library and a desktop that records message boxes
// and beeps. A test first scripts devices, stations or failures, then builds the window with
// start, presses Play through the controller and compares the recorded library calls, the labels
// and the boxes. What start-up uses must be scripted before start, and a station before the press
// that opens it. Connecting goes on in a worker, so tests wait for it to end before they read the
// result. The script and the recorder outlive a single test, and init and cleanup put them back.
const char16_t kAlpha[] = u"http://alpha.test/live";
const char16_t kBeta[] = u"http://beta.test/live";
const char16_t kGamma[] = u"http://gamma.test/live";

// The order gives the rows the tests select: 0 is Alpha, 1 is Beta, 2 is Gamma. LAST=1 in the
// settings therefore means Beta, and each group-title is what the group label should show.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://alpha.test/live\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttp://beta.test/live\r\n"
    "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://gamma.test/live\r\n";

// An upper limit only: the waits end as soon as their condition holds.
constexpr int kWaitMs = 5000;

// How many of calls begin with prefix.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
  // rfind with position 0 can match only at the start of the call, so this tests for a prefix
  // without searching the whole string.
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

// The value the last call of function set option to, or "unset".
std::string LastConfig(const std::vector<std::string>& calls, const std::string& function, DWORD option) {
  // The blank after the number keeps option 1 from matching option 15, and the one after the
  // function keeps BASS_SetConfig from matching BASS_SetConfigPtr.
  const std::string prefix = function + " " + std::to_string(option) + " ";
  std::string value = "unset";
  for (const std::string& call : calls) {
    // Goes on to the end instead of stopping at the first match, so a later call replaces the
    // value of an earlier one.
    if (call.rfind(prefix, 0) == 0) value = call.substr(prefix.size());
  }
  return value;
}

// Opening such a station stays pending, counted by sa::HangingOpens, until ReleaseHangingOpens
// lets it go or the window is closed.
sa::Station Hanging() {
  sa::Station station;
  station.hang = true;
  return station;
}

}  // namespace

// Qt Test runs each private slot as a test, with the slot of the same name ending in _data
// supplying its rows. One object serves the whole run, so members keep their values from test to
// test unless init resets them.
class PlayWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;
  // Declared last so that it is destroyed first, while the desktop it was given and the folder it
  // works in still exist.
  std::unique_ptr<MainWindow> window_;

  std::filesystem::path folder() const { return dir_->Path(); }

  // Makes the parent folder first, so a name such as "stations/One" also creates the stations
  // folder. Tests rely on this to make that folder appear.
  void write(const std::filesystem::path& name, const std::string& bytes) const {
    std::filesystem::create_directories((folder() / name).parent_path());
    fileio::WriteWholeFile(folder() / name, bytes);
  }

  // Both files must be on disk before the window is constructed, since it loads them then. A
  // favorites.m3u that the test wrote itself is kept, and empty settings mean no settings file at
  // all. Call it once in a test: a second call would build the new window before the old one is
  // destroyed.
  MainWindow& start(const std::string& settings = "") {
    if (!std::filesystem::exists(folder() / "favorites.m3u")) write("favorites.m3u", kStations);
    if (!settings.empty()) write("radio_config.cfg", settings);
    window_ = std::make_unique<MainWindow>(folder(), desktop_);
    return *window_;
  }

  static MainWindowWidgets w(const MainWindow& window) { return Widgets(window); }

  // Presses Play and waits until the worker has ended.
  static void playAndSettle(MainWindow& window) {
    ControllerOf(window).playOrStop();
    // On a time-out the macro fails the test but returns only from this helper, so the caller's
    // next lines still run.
    QTRY_VERIFY_WITH_TIMEOUT(!SessionOf(window).isConnecting(), kWaitMs);
  }

  // Selects a row and presses Play without waiting. The press goes by the current state, so with a
  // station playing it stops that one and doesn't start the chosen row.
  static void choose(MainWindow& window, int row) {
    w(window).stationList->selectRow(row);
    ControllerOf(window).playOrStop();
  }

  static bool showsStop(const MainWindow& window) { return ControllerOf(window).offersStop(); }

 private slots:
  // Runs before every test and every data row. The recorder is emptied by hand because it lives as
  // long as the test object, and onMessage is dropped because a test's handler may capture that
  // test's local variables by reference.
  void init() {
    dir_ = std::make_unique<test_support::TempDir>();
    sa::Reset();
    desktop_.messages.clear();
    desktop_.beeps = 0;
    desktop_.onMessage = nullptr;
  }

  // Runs after a failed test as well. The window goes first, so that its shutdown still meets the
  // script it was started with, and only then is the script reset.
  void cleanup() {
    window_.reset();
    sa::Reset();
  }

  // ---- Audio start-up and shutdown --------------------------------------------

  void startUpOpensTheDefaultOutputAndListsDevices() {
    // A name's position is its device number, so "Default" is device 1. The bytes \xC3\xA9 are
    // UTF-8 for an accented e, which must come through to the list unchanged.
    sa::SetDeviceNames({"No sound", "Default", "Speakers", "Caf\xC3\xA9 Headphones"});
    MainWindow& window = start();
    DeviceBox* devices = w(window).deviceBox;
    QCOMPARE(devices->count(), 4);
    QCOMPARE(devices->itemText(0), QString("No sound"));
    QCOMPARE(devices->itemText(3), QString::fromUtf8("Caf\xC3\xA9 Headphones"));
    QCOMPARE(devices->currentIndex(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
    QCOMPARE(w(window).volumeLabel->text(), QString("Volume: 48%"));
    QVERIFY(desktop_.messages.empty());

    // The stream options: float effects, no proxy, a 5 s buffer, playlist links
    // followed; the add-ons that play Opus, AAC, FLAC and HLS; the effect chain of ten
    // bands and a reverb; and the time shift: 30 minutes of a station (no setting), 4 MiB
    // of it in memory and the rest in a cache folder.
    const std::vector<std::string> calls = sa::Calls();
    QCOMPARE(LastConfig(calls, "BASS_SetConfig", BASS_CONFIG_FLOATDSP), std::string("1"));
    QCOMPARE(LastConfig(calls, "BASS_SetConfigPtr", BASS_CONFIG_NET_PROXY), std::string("null"));
    QCOMPARE(LastConfig(calls, "BASS_SetConfig", BASS_CONFIG_BUFFER), std::string("5000"));
    QCOMPARE(LastConfig(calls, "BASS_SetConfig", BASS_CONFIG_NET_PLAYLIST), std::string("1"));
    for (const char* plugin : {"bass_opus.dll", "bass_aac.dll", "bassflac.dll", "basshls.dll"}) {
      QCOMPARE(Count(calls, std::string("BASS_PluginLoad ") + plugin), 1);
    }
    // The blank at the end matters here as well: without it a longer effect number with the same
    // first digits would be counted too.
    QCOMPARE(Count(calls, "BASS_ChannelSetFX " + std::to_string(BASS_FX_DX8_PARAMEQ) + " "), 10);
    QCOMPARE(Count(calls, "BASS_ChannelSetFX " + std::to_string(BASS_FX_DX8_REVERB) + " "), 1);
    // Every effect is made before any is set.
    const auto starts = [](const char* prefix) {
      return [prefix](const std::string& c) { return c.rfind(prefix, 0) == 0; };
    };
    const auto lastMade = std::find_if(calls.rbegin(), calls.rend(), starts("BASS_ChannelSetFX "));
    const auto firstSet = std::find_if(calls.begin(), calls.end(), starts("BASS_FXSetParameters "));
    QVERIFY(firstSet != calls.end());
    // base() of the reverse iterator points one past the last effect made. With the eleven effects
    // made at calls 3 to 13 it points at 14, so the first setting may be call 14 or later. Both
    // iterators must come from the one saved list, as each sa::Calls() may return its own copy.
    QVERIFY(lastMade.base() <= firstSet);
    // 30 minutes are 1800 seconds, and the 4 MiB on the next line are counted in KiB, 4096.
    QCOMPARE(LastConfig(calls, "BASS_SetConfig", BASS_CONFIG_SHIFT_SECONDS), std::string("1800"));
    QCOMPARE(LastConfig(calls, "BASS_SetConfig", BASS_CONFIG_SHIFT_MEMORY), std::string("4096"));
    // The record holds only the word "text" for this pointer, so the test shows that a folder was
    // set but not which one.
    QCOMPARE(LastConfig(calls, "BASS_SetConfigPtr", BASS_CONFIG_SHIFT_FOLDER), std::string("text"));

    // Destroying the window must close the output device, not just leave it idle.
    window_.reset();
    QVERIFY(sa::OpenDevices().empty());
  }

  void timeShiftLengthComesFromTheSettings() {
    // The setting is in minutes and the library's option in seconds: 5 becomes 300.
    start("[MAIN]\r\nTimeShiftMinutes=5\r\n");
    QCOMPARE(LastConfig(sa::Calls(), "BASS_SetConfig", BASS_CONFIG_SHIFT_SECONDS), std::string("300"));
  }

  void wrongEffectsVersionIsReportedAndStartUpGoesOn() {
    // The first version is the audio library's and the second that of the effects add-on. The high
    // half 0x0203 reads as 2.3, below the 2.4 that the message asks for.
    sa::SetVersions(0x02040000, 0x02030000);
    MainWindow& window = start();
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    const ShownMessage& box = desktop_.messages[0];
    QCOMPARE(box.message.text, QString("An incorrect version of BASS_FX.DLL was loaded (2.4 is required)"));
    QCOMPARE(box.message.title, QString("Incorrect BASS_FX.DLL"));
    QCOMPARE(box.message.icon, Message::Icon::Error);
    QCOMPARE(box.owner, &window);
    // The three devices are those the script offers when no names are set. Seeing them listed
    // shows that start-up went on after the box.
    QCOMPARE(w(window).deviceBox->count(), 3);
  }

  // The number in "selected" serves both as the row in the list and as the device that must be
  // open. With three devices the valid numbers are 0 to 2, so 7, -1 and "abc" all fall back to the
  // default, 1.
  void savedDevice_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("selected");
    QTest::newRow("no key keeps the default output") << "[MAIN]\r\nVOLUME=48\r\n" << 1;
    QTest::newRow("a listed device is opened again") << "[MAIN]\r\nDevice=2\r\n" << 2;
    QTest::newRow("the no-sound device") << "[MAIN]\r\nDevice=0\r\n" << 0;
    QTest::newRow("a device no longer listed") << "[MAIN]\r\nDevice=7\r\n" << 1;
    QTest::newRow("nothing selected last time") << "[MAIN]\r\nDevice=-1\r\n" << 1;
    QTest::newRow("not a number") << "[MAIN]\r\nDevice=abc\r\n" << 1;
  }

  void savedDevice() {
    QFETCH(QString, settings);
    QFETCH(int, selected);
    MainWindow& window = start(settings.toStdString());
    QCOMPARE(w(window).deviceBox->currentIndex(), selected);
    // Compares the whole list of open devices, so a default output left open beside the saved one
    // would fail.
    QCOMPARE(sa::OpenDevices(), std::vector<int>{selected});
  }

  void savedDeviceThatFailsKeepsTheDefault() {
    // Has to come before start, because the window tries the saved device while it is being
    // constructed.
    sa::FailInit(2, BASS_ERROR_DRIVER);
    MainWindow& window = start("[MAIN]\r\nDevice=2\r\n");
    QCOMPARE(w(window).deviceBox->currentIndex(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
  }

  // ---- The Play command -----------------------------------------------------

  void playConnectsAndStopStops() {
    MainWindow& window = start();
    w(window).volumeBar->setValue(30);
    playAndSettle(window);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{kAlpha});
    const HSTREAM stream = sa::LastStream();
    QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    QVERIFY(showsStop(window));
    QCOMPARE(w(window).groupLabel->text(), QString("Group Title: Jazz"));
    // The station starts at the bar's volume, not at full volume.
    QCOMPARE(sa::VolumeAtPlay(stream), 0.3f);

    // Puts text in both labels so that the checks after Stop prove they were cleared, even if the
    // station had sent nothing.
    w(window).titleLabel->setText("title");
    w(window).bitrateLabel->setText("bitrate");
    ControllerOf(window).playOrStop();
    QVERIFY(sa::IsFreed(stream));
    QCOMPARE(w(window).stationLabel->text(), QString());
    QCOMPARE(w(window).titleLabel->text(), QString());
    QCOMPARE(w(window).bitrateLabel->text(), QString());
    QCOMPARE(w(window).playButton->text(), QString("&Play"));
    QVERIFY(!showsStop(window));
    // Stop clears the station, title and bitrate labels but leaves the group, as the row is still
    // selected.
    QCOMPARE(w(window).groupLabel->text(), QString("Group Title: Jazz"));
  }

  void pressWhileConnectingOnlyBeeps() {
    sa::SetStation(kAlpha, Hanging());
    MainWindow& window = start();
    ControllerOf(window).playOrStop();
    // Waits until the worker is really inside the open, so the presses that follow are sure to
    // meet a connection under way.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QTRY_COMPARE(w(window).stationLabel->text(), QString("connecting..."));
    ControllerOf(window).playOrStop();
    choose(window, 1);
    // One beep for the plain press and one for choosing row 1. Neither may start a second open or
    // end the first.
    QCOMPARE(desktop_.beeps, 2);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(sa::HangingOpens(), 1);
    // Lets the pending open succeed. The session must then own that stream, which shows that the
    // refused presses did no harm to the attempt.
    sa::ReleaseHangingOpens(true);
    QTRY_VERIFY(!SessionOf(window).isConnecting());
    QCOMPARE(SessionOf(window).stream(), sa::LastStream());
  }

  // Only a stream that is actually playing is stopped by a press. In the three other states the
  // same press drops the old stream and connects to the selected station.
  void stationStates_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("connectsAnew");
    QTest::newRow("playing stops") << int(BASS_ACTIVE_PLAYING) << false;
    QTest::newRow("stalled connects anew") << int(BASS_ACTIVE_STALLED) << true;
    QTest::newRow("paused connects anew") << int(BASS_ACTIVE_PAUSED) << true;
    QTest::newRow("stopped connects anew") << int(BASS_ACTIVE_STOPPED) << true;
  }

  void stationStates() {
    QFETCH(int, state);
    QFETCH(bool, connectsAnew);
    MainWindow& window = start();
    playAndSettle(window);
    // The handle is kept because after a new connection LastStream names another stream, and the
    // old one must be freed in either case.
    const HSTREAM first = sa::LastStream();
    sa::SetState(first, static_cast<DWORD>(state));
    choose(window, 2);
    QTRY_VERIFY(!SessionOf(window).isConnecting());
    QVERIFY(sa::IsFreed(first));
    if (connectsAnew) {
      QCOMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{kAlpha, kGamma}));
      QCOMPARE(SessionOf(window).stream(), sa::LastStream());
      QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    } else {
      QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{kAlpha});
      QCOMPARE(w(window).playButton->text(), QString("&Play"));
      // The clicked station stays selected; the next press plays it.
      playAndSettle(window);
      QCOMPARE(sa::OpenedUrls().back(), std::u16string(kGamma));
      QCOMPARE(w(window).groupLabel->text(), QString("Group Title: Pop"));
    }
  }

  void endedStreamIsReportedAndConnectsAnew() {
    MainWindow& window = start();
    playAndSettle(window);
    // The stream ends by itself after a good start, so there is no library error to report and the
    // box shows code 0.
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(desktop_.messages.size(), std::size_t{1});
    QCOMPARE(desktop_.messages[0].message.text, QString("Can't play the stream\r\n(error code: 0)"));
    QCOMPARE(w(window).stationLabel->text(), QString("not playing"));
    // The caption stays "&Stop", and pressing it connects again.
    QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    // Though the caption offers Stop, nothing is playing, so this press opens the address a second
    // time.
    playAndSettle(window);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{2});
  }

  void failureBoxIsOwnedByTheWindowAndPlayBeepsWhileItIsOpen() {
    sa::Station failing;
    // The two texts come from different places: the box gives the library's error number, 2, while
    // the bitrate label quotes the status line without "HTTP/1.1".
    failing.headers = {"HTTP/1.1 503 Service Unavailable", "Server: x"};
    failing.error = BASS_ERROR_FILEOPEN;
    sa::SetStation(kAlpha, failing);
    MainWindow& window = start();
    // Until the box is closed its worker still counts as connecting.
    desktop_.onMessage = [&](const Message&) {
      QCOMPARE(w(window).stationLabel->text(), QString("not playing"));
      // Pressed from inside the box's handler, while the box is still open. This is the one beep
      // counted further down.
      ControllerOf(window).playOrStop();
    };
    playAndSettle(window);
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    const ShownMessage& box = desktop_.messages[0];
    QCOMPARE(box.message.text, QString("Can't play the stream\r\n(error code: 2)"));
    // The box and the frame name the station; the frame says why in words.
    QCOMPARE(box.message.title, QString("Alpha - Error"));
    QCOMPARE(box.message.icon, Message::Icon::None);
    QCOMPARE(box.owner, &window);
    QCOMPARE(desktop_.beeps, 1);
    QCOMPARE(w(window).bitrateLabel->text(), QString("Alpha: the server answered \"503 Service Unavailable\""));
    QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    // Stream 0 means the session holds none after the failure.
    QCOMPARE(SessionOf(window).stream(), std::uint32_t{0});
  }

  void noSelectionRestoresPlay() {
    MainWindow& window = start();
    // Row -1 clears the selection, so the press has no station to play and must end without a box,
    // a beep or an open.
    w(window).stationList->selectRow(-1);
    ControllerOf(window).playOrStop();
    QCOMPARE(w(window).playButton->text(), QString("&Play"));
    // Only the caption goes back; the picture stays that of Stop.
    QCOMPARE(ControllerOf(window).face(), control::PlayFace::PlayCaptionStopPicture);
    QVERIFY(sa::OpenedUrls().empty());
    QCOMPARE(desktop_.beeps, 0);
    QVERIFY(desktop_.messages.empty());
  }

  void unreadableAddressesReachTheErrorBox_data() {
    QTest::addColumn<bool>("folderAtStart");
    QTest::addColumn<QString>("message");
    // The list came from favorites.m3u; the folder appeared since, without the file.
    QTest::newRow("station file missing") << false << "File not found";
    // The list came from the folder, which is gone: the playlist's lists are empty.
    QTest::newRow("folder gone") << true << "List index out of bounds (1)";
  }

  // The list is read at start and the address only on the press, so changing the stations folder
  // in between makes the two disagree. Both rows must end in an error box and leave the program
  // usable.
  void unreadableAddressesReachTheErrorBox() {
    QFETCH(bool, folderAtStart);
    QFETCH(QString, message);
    if (folderAtStart) {
      write("stations/One", "http://one.test/\r\n");
      write("stations/Two", "http://two.test/\r\n");
    }
    // LAST=1 selects the second row, the one whose address can't be read.
    MainWindow& window = start("[MAIN]\r\nLAST=1\r\n");
    if (folderAtStart) {
      std::filesystem::remove_all(folder() / "stations");
    } else {
      std::filesystem::create_directory(folder() / "stations");
    }
    ControllerOf(window).playOrStop();
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    const Message& box = desktop_.messages[0].message;
    QVERIFY2(box.text.contains(message), qPrintable(box.text));
    // The name is read from the list because it depends on the row: Beta from favorites.m3u, or a
    // file name from the folder.
    const QString listed = w(window).stationList->model()->index(1, 0).data().toString();
    QCOMPARE(box.title, listed + " - Quillon");
    QVERIFY2(w(window).bitrateLabel->text().startsWith(listed + ": "), qPrintable(w(window).bitrateLabel->text()));
    QCOMPARE(box.icon, Message::Icon::Error);
    QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    QVERIFY(sa::OpenedUrls().empty());
    // The address fails before any worker starts, so unlike a failed connection there is nothing
    // to wait for and no address was opened.
    QVERIFY(!SessionOf(window).isConnecting());
    // The program goes on: the next press, with the station there, plays.
    const QString name = w(window).stationList->model()->index(1, 0).data().toString();
    // Writes a file named after the listed station and, where the folder was removed, makes the
    // folder again.
    write("stations/" + name.toStdString(), "http://back.test/\r\n");
    playAndSettle(window);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://back.test/"});
  }

  void stationFolderGivesTheAddress() {
    MainWindow& window = start();
    write("stations/Beta", "http://from.file/\r\nsecond line\r\n");
    write("stations/Gamma", "\r\n");
    w(window).stationList->selectRow(1);
    playAndSettle(window);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://from.file/"});
    QCOMPARE(w(window).groupLabel->text(), QString());
    // An empty first line starts nothing and keeps "&Stop".
    ControllerOf(window).playOrStop();
    // The press before this one stopped Beta, so the next is a true Play press, and the count of
    // opened addresses must stay at one.
    w(window).stationList->selectRow(2);
    ControllerOf(window).playOrStop();
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(w(window).playButton->text(), QString("&Stop"));
    QVERIFY(!SessionOf(window).isConnecting());
  }

  void playLastPlaysTheSavedStationAtStart_data() {
    QTest::addColumn<QString>("playLast");
    QTest::addColumn<bool>("plays");
    QTest::newRow("1") << "1" << true;
    // 257 is 256 + 1, so its low 8 bits are 1 and the station plays. The row with 2 shows that the
    // value must equal 1, not merely differ from 0.
    QTest::newRow("257 keeps the low 8 bits") << "257" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("0") << "0" << false;
  }

  void playLastPlaysTheSavedStationAtStart() {
    QFETCH(QString, playLast);
    QFETCH(bool, plays);
    MainWindow& window = start("[MAIN]\r\nLAST=1\r\nPlayLast=" + playLast.toStdString() + "\r\n");
    // No press is made, as start alone must begin the connection. For the rows that don't play,
    // this holds at once.
    QTRY_VERIFY(!SessionOf(window).isConnecting());
    QCOMPARE(sa::OpenedUrls(), plays ? std::vector<std::u16string>{kBeta} : std::vector<std::u16string>{});
  }

  void statusTextsReachTheirLabels() {
    sa::Station station;
    station.headers = {"ICY 200 OK"};
    // Each tag feeds one label: icy-name the station, icy-br the bitrate and StreamTitle the
    // title.
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio", "icy-br:128"})},
                    {BASS_TAG_META, "StreamTitle='Band & Song';"}};
    sa::SetStation(kAlpha, station);
    MainWindow& window = start();
    playAndSettle(window);
    // Only this label is waited for, so the other two must be filled by the time it changes.
    QTRY_COMPARE(w(window).stationLabel->text(), QString("Alpha Radio"));
    QCOMPARE(w(window).bitrateLabel->text(), QString("bitrate: 128"));
    // The ampersand must arrive as it is, neither doubled nor dropped.
    QCOMPARE(w(window).titleLabel->text(), QString("Band & Song"));
  }

  // ---- Volume and output devices ------------------------------------------------

  void volumeBarSetsTheVolume() {
    MainWindow& window = start();
    // Set before there is a stream, so only the caption can follow; the later change to 75 must
    // also reach the playing stream, as 0.75.
    w(window).volumeBar->setValue(20);
    QCOMPARE(w(window).volumeLabel->text(), QString("Volume: 20%"));
    playAndSettle(window);
    const HSTREAM stream = sa::LastStream();
    w(window).volumeBar->setValue(75);
    QCOMPARE(sa::Volume(stream), 0.75f);
    QCOMPARE(w(window).volumeLabel->text(), QString("Volume: 75%"));
    QCOMPARE(ControllerOf(window).volume(), 75);
  }

  void volumeCaptionEndsBeforeTheVolumeBar() {
    MainWindow& window = start();
    // 100% is the longest caption the bar can give, so if it fits, the shorter ones fit as well.
    w(window).volumeBar->setValue(100);
    const QLabel* caption = w(window).volumeLabel;
    QCOMPARE(caption->text(), QString("Volume: 100%"));
    QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) < w(window).volumeBar->x(),
             qPrintable(QString::number(caption->fontMetrics().horizontalAdvance(caption->text()))));
    // Subtracting the client origin gives a position inside the client area that doesn't depend on
    // what the window places above it.
    QCOMPARE(w(window).volumeBar->geometry().translated(-ClientOrigin(window)), QRect(75, 0, 121, 19));
  }

  void deviceListMovesPlayback() {
    // Device 3 is "Broken" in the names set next, and it must fail only when chosen, as start-up
    // opens device 1.
    sa::FailInit(3, BASS_ERROR_DRIVER);
    sa::SetDeviceNames({"No sound", "Default", "Speakers", "Broken"});
    MainWindow& window = start();
    playAndSettle(window);
    const HSTREAM stream = sa::LastStream();
    w(window).deviceBox->setCurrentIndex(2);
    ChangeDevice(window);
    // The same stream handle is now on device 2, so playback moved without connecting again.
    QCOMPARE(sa::DeviceOf(stream), 2);
    // A device that cannot be opened puts the list back on the one in use.
    w(window).deviceBox->setCurrentIndex(3);
    ChangeDevice(window);
    QCOMPARE(w(window).deviceBox->currentIndex(), 2);
    // The failed change must leave the stream where it was: 1 to 2 worked, 2 to 3 failed, so both
    // the list and the stream stay on 2.
    QCOMPARE(sa::DeviceOf(stream), 2);
  }

  void closingWhileConnectingEndsAtOnce() {
    sa::SetStation(kAlpha, Hanging());
    MainWindow& window = start();
    ControllerOf(window).playOrStop();
    // Without this wait the window could close before the open began, and the test would not meet
    // the case it is for.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QElapsedTimer clock;
    clock.start();
    window_.reset();
    // Nothing releases the pending open here, so closing the window has to abort it; waiting for
    // the server would never end.
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(sa::HangingOpens(), 0);
    // Delivers whatever the worker may still have queued, so that a late report would show up in
    // the check that follows.
    QCoreApplication::processEvents();
    // The aborted connection was not reported on a window that is gone.
    QVERIFY(desktop_.messages.empty());
  }
};

// Supplies main with an application object and runs the slots. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(PlayWindowTest)
#include "play_window_test.moc"
