// The player's playback logic in the real window, over a scripted audio library:
// the Play command's states, the connection worker, the status messages, the
// progress poll, titles, volume and output devices.

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/file_access.h"
#include "platform/ui/test_hooks.h"
#include "player/playback/connection_worker.h"
#include "player/playback/playback_state.h"
#include "player/playback/status_text.h"
#include "player/shell/Unit1.h"
#include "player/shell/program_state.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace sa = scripted_audio;

namespace {

// One message box as the hook set in init() saw it. No real box opens: the hook stores these
// values and answers IDOK, so a test reads them back afterwards.
struct ShownBox {
  HWND owner;
  QString text;
  QString caption;
  UINT type;
};

// The three addresses repeat those in kStations, in the same order, so list index 0 is Alpha, 1 is
// Beta and 2 is Gamma. Change both together, since tests compare the opened addresses with these.
const char16_t kAlpha[] = u"http://alpha.test/live";
const char16_t kBeta[] = u"http://beta.test/live";
const char16_t kGamma[] = u"http://gamma.test/live";

// Start() writes this as favorites.m3u. The group-title of the played entry comes back in Label2,
// for example "Group Title: Jazz" for Alpha.
const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://alpha.test/live\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttp://beta.test/live\r\n"
    "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://gamma.test/live\r\n";

// Upper limit in milliseconds for the waits that name it. They poll and end as soon as their
// condition holds, so a larger value slows only a failing run.
constexpr int kWaitMs = 5000;

// An open of this station blocks after its headers have been delivered.
// sa::ReleaseHangingOpens(true) lets it succeed; without the argument the open fails and the error
// box shows code 40.
sa::Station Hanging(std::vector<std::string> headers = {}) {
  sa::Station station;
  station.headers = std::move(headers);
  station.hang = true;
  return station;
}

// The headers are still delivered before the open fails, so a test can check that the server's
// status line stays visible next to the error.
sa::Station Failing(int error, std::vector<std::string> headers) {
  sa::Station station;
  station.headers = std::move(headers);
  station.error = error;
  return station;
}

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

}  // namespace

// Each slot scripts the audio library, builds the window with Start(), acts on its controls and
// compares labels, boxes and the library's own record. ConnectThread, CurrentStream and
// MainWindowHandle are globals that outlive a single test, so a test that starts a worker has to
// see it end. A slot named with _data supplies the rows for the slot without that suffix.
class PlayWindowTest : public QObject {
  Q_OBJECT

 private:
  // The window gets this folder as its own. cleanup() destroys the window before the next init()
  // replaces the folder, and the declaration order gives the same sequence when the test object is
  // destroyed.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TForm1> form_;
  std::vector<ShownBox> boxes_;
  int beeps_ = 0;

  std::filesystem::path Folder() const { return dir_->path().toStdString(); }

  // Creates missing parent folders too, so writing "stations/One" also creates the stations
  // folder, whose presence alone changes where the window looks for addresses.
  void Write(const std::filesystem::path& name, const std::string& bytes) const {
    std::filesystem::create_directories((Folder() / name).parent_path());
    fileio::WriteWholeFile(Folder() / name, bytes);
  }

  // Files the window should find at start-up must be written before this call. A favorites.m3u
  // already written by the test is kept, and empty settings leave the folder without a
  // radio_config.cfg. The returned reference dies with form_, so it must not be used after
  // form_.reset().
  TForm1& Start(const std::string& settings = "") {
    if (!std::filesystem::exists(Folder() / "favorites.m3u")) Write("favorites.m3u", kStations);
    if (!settings.empty()) Write("radio_config.cfg", settings);
    form_ = std::make_unique<TForm1>(Folder());
    return *form_;
  }

  // Presses Play and waits until the worker has ended.
  void PlayAndSettle(TForm1& form) {
    form.Button1Click();
    // ConnectThread is non-zero while a worker is connecting. The wait runs the event loop, which
    // lets the window handle the worker's status messages meanwhile. If the press stopped a
    // station instead, the value is already 0 and the wait ends at once.
    QTRY_VERIFY_WITH_TIMEOUT(ConnectThread == 0, kWaitMs);
  }

  // SendMessageW returns only once the window has handled the message, so a test can check the
  // labels on the very next line.
  static void Send(WPARAM code, LPARAM param) { SendMessageW(MainWindowHandle, WM_PLAYER_STATUS, code, param); }
  // Passes a bare pointer into the string. That works because the call is synchronous: the string
  // lives until the window has read it.
  static void Send(WPARAM code, const std::string& text) { Send(code, reinterpret_cast<LPARAM>(text.c_str())); }

  // The tests see 1 after a connect and 0 after a stop. It is separate from the caption and can
  // differ from it, as noSelectionRestoresPlay shows.
  static int ImageIndex(const TForm1& form) { return form.Button1->property(TForm1::kImageIndexProperty).toInt(); }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    sa::Reset();
    boxes_.clear();
    beeps_ = 0;
    // The hooks must be in place before Start(), because building the window can already raise a
    // box, as with a wrong effects version. Answering IDOK at once keeps the test from waiting for
    // a click.
    quillui::SetMessageBoxHook([this](HWND owner, const std::u16string& text, const std::u16string& caption,
                                      UINT type) {
      boxes_.push_back({owner, Q(text), Q(caption), type});
      return IDOK;
    });
    quillui::SetMessageBeepHook([this](UINT) { ++beeps_; });
  }

  void cleanup() {
    // The window goes first, while the scripted library and the hooks it may still call are in
    // place. The hooks are removed last; they capture this test object or, in
    // failureBoxLetsTheWindowGoOn, locals of a test that has ended.
    form_.reset();
    sa::Reset();
    quillui::SetMessageBoxHook({});
    quillui::SetMessageBeepHook({});
  }

  // ---- Audio start-up and shutdown --------------------------------------------

  void startUpOpensTheDefaultOutputAndListsDevices() {
    // The position in this list is the device number: 0 is "No sound", 1 is the default output.
    // The last name is given as UTF-8 bytes to check that it is decoded for the combo box.
    sa::SetDeviceNames({"No sound", "Default", "Speakers", "Caf\xC3\xA9 Headphones"});
    TForm1& form = Start();
    QCOMPARE(form.ComboBox1->count(), 4);
    QCOMPARE(form.ComboBox1->itemText(0), QString("No sound"));
    QCOMPARE(form.ComboBox1->itemText(3), QString::fromUtf8("Caf\xC3\xA9 Headphones"));
    QCOMPARE(form.ComboBox1->currentIndex(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
    QCOMPARE(form.Label1->text(), QString("Volume: 48%"));
    // The log checked below shows that the effects were requested, yet the handles are 0 at this
    // point, when no station has been opened.
    for (HFX band : form.EqBands) QCOMPARE(band, HFX{0});
    QCOMPARE(form.ReverbEffect, HFX{0});
    QVERIFY(boxes_.empty());

    const std::vector<std::string> expected = {
        "BASS_SetConfig 9 1",     "BASS_Init 1",          "BASS_SetConfig 15 0",       "BASS_SetConfigPtr 17 null",
        "BASS_SetConfig 0 5000",  "BASS_SetConfig 21 1",  "BASS_PluginLoad bass_opus.dll",
        "BASS_PluginLoad bass_aac.dll", "BASS_PluginLoad bassflac.dll", "BASS_PluginLoad basshls.dll"};
    const std::vector<std::string> calls = sa::Calls();
    // Guards the iterator arithmetic below, which would run past the end of a shorter log, and
    // demands at least one call after the fixed opening sequence.
    QVERIFY(calls.size() > expected.size());
    QCOMPARE(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    // The effect chain: ten bands and the reverb created first, then their parameters.
    const std::vector<std::string> effects(calls.begin() + expected.size(), calls.end());
    // Eleven creations at indexes 0 to 10 leave twelve parameter calls. That is one more than
    // there are effects, because index 21 is a read of parameters, made with handle 0.
    QCOMPARE(effects.size(), std::size_t{23});
    for (int i = 0; i < 10; ++i) QCOMPARE(effects[i], std::string("BASS_ChannelSetFX 7 1"));
    QCOMPARE(effects[10], std::string("BASS_ChannelSetFX 8 1"));
    QCOMPARE(effects[21], std::string("BASS_FXGetParameters 0"));

    form_.reset();
    QVERIFY(sa::OpenDevices().empty());
  }

  void wrongEffectsVersionIsReportedAndStartUpGoesOn() {
    // The upper two bytes hold the version: 0x0204 is 2.4 and 0x0203 is 2.3. Just one box is
    // expected, so the first figure passes and the second, for BASS_FX, does not.
    sa::SetVersions(0x02040000, 0x02030000);
    TForm1& form = Start();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, QString("An incorrect version of BASS_FX.DLL was loaded (2.4 is required)"));
    QCOMPARE(boxes_[0].caption, QString("Incorrect BASS_FX.DLL"));
    QCOMPARE(boxes_[0].type, MB_ICONERROR);
    QCOMPARE(form.ComboBox1->count(), 3);
  }

  // The scripted library lists three devices unless told otherwise, so 0 to 2 are valid numbers.
  // 7, -1 and "abc" name none of them and end up at 1, the default.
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
    TForm1& form = Start(settings.toStdString());
    QCOMPARE(form.ComboBox1->currentIndex(), selected);
    // The list must hold exactly one device: choosing a saved one may not leave the default output
    // open beside it.
    QCOMPARE(sa::OpenDevices(), std::vector<int>{selected});
  }

  void savedDeviceThatFailsKeepsTheDefault() {
    // Has to be scripted before Start(), as the window tries the saved device while it is being
    // built.
    sa::FailInit(2, BASS_ERROR_DRIVER);
    TForm1& form = Start("[MAIN]\r\nDevice=2\r\n");
    QCOMPARE(form.ComboBox1->currentIndex(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
  }

  // ---- The Play command -----------------------------------------------------

  void playConnectsAndStopStops() {
    TForm1& form = Start();
    form.ScrollBar1->setValue(30);
    PlayAndSettle(form);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{kAlpha});
    const HSTREAM stream = sa::LastStream();
    QCOMPARE(CurrentStream.load(), stream);
    QCOMPARE(form.Button1->text(), QString("&Stop"));
    QCOMPARE(ImageIndex(form), 1);
    QCOMPARE(form.Label2->text(), QString("Group Title: Jazz"));
    // The order counts as well as the set, because the comparison is with the syncs in the order
    // they were placed on the stream.
    QCOMPARE(sa::SyncTypes(stream), (std::vector<DWORD>{BASS_SYNC_META, BASS_SYNC_OGG_CHANGE, BASS_SYNC_HLS_SEGMENT,
                                                        BASS_SYNC_STALL, BASS_SYNC_END}));
    // The station starts at the slider's volume, not at full volume.
    QCOMPARE(sa::VolumeAtPlay(stream), 0.3f);

    // Filled by hand so that the checks after the stop prove the labels were cleared, not merely
    // empty all along.
    form.Label3->setText("title");
    form.Label5->setText("bitrate");
    form.Button1Click();
    QVERIFY(sa::IsFreed(stream));
    QCOMPARE(form.Label4->text(), QString());
    QCOMPARE(form.Label3->text(), QString());
    QCOMPARE(form.Label5->text(), QString());
    QCOMPARE(form.Button1->text(), QString("&Play"));
    QCOMPARE(ImageIndex(form), 0);
    QCOMPARE(form.Label2->text(), QString("Group Title: Jazz"));
    // Stopping frees the stream but leaves its handle here, so a non-zero CurrentStream does not
    // mean that a station is playing.
    QCOMPARE(CurrentStream.load(), stream);
  }

  void pressWhileConnectingOnlyBeeps() {
    sa::SetStation(kAlpha, Hanging());
    TForm1& form = Start();
    form.Button1Click();
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QTRY_COMPARE(form.Label4->text(), QString("connecting..."));
    form.Button1Click();
    form.ListBox1->SetItemIndex(1);
    form.ListBox1Click();
    // One beep for the button and one for the click in the list: both go through the same refusal
    // while a worker is connecting, and neither opens a second address.
    QCOMPARE(beeps_, 2);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(sa::HangingOpens(), 1);
    sa::ReleaseHangingOpens(true);
    QTRY_VERIFY(ConnectThread == 0);
    QCOMPARE(CurrentStream.load(), sa::LastStream());
  }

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
    TForm1& form = Start();
    PlayAndSettle(form);
    const HSTREAM first = sa::LastStream();
    sa::SetState(first, static_cast<DWORD>(state));
    form.ListBox1->SetItemIndex(2);
    form.ListBox1Click();
    QTRY_VERIFY(ConnectThread == 0);
    // The old stream is freed in each row. What differs is whether the same click also opens
    // Gamma, which it does unless Alpha was in the playing state.
    QVERIFY(sa::IsFreed(first));
    if (connectsAnew) {
      QCOMPARE(sa::OpenedUrls(), (std::vector<std::u16string>{kAlpha, kGamma}));
      QCOMPARE(CurrentStream.load(), sa::LastStream());
      QCOMPARE(form.Button1->text(), QString("&Stop"));
    } else {
      QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{kAlpha});
      QCOMPARE(form.Button1->text(), QString("&Play"));
      // The clicked station stays selected; the next press plays it.
      PlayAndSettle(form);
      QCOMPARE(sa::OpenedUrls().back(), std::u16string(kGamma));
      QCOMPARE(form.Label2->text(), QString("Group Title: Pop"));
    }
  }

  void endedStreamIsReportedAndConnectsAnew() {
    TForm1& form = Start();
    PlayAndSettle(form);
    const HSTREAM stream = sa::LastStream();
    sa::EndStream(stream);
    QTRY_COMPARE(boxes_.size(), std::size_t{1});
    // The replace gives the line break the form used in the box, "\r\n". The code is 0 here
    // because the stream came to its end, where a failed open shows the library's error.
    QCOMPARE(boxes_[0].text, QString("Can't play the stream\n(error code: 0)").replace("\n", "\r\n"));
    QCOMPARE(form.Label4->text(), QString("not playing"));
    // The caption stays "&Stop", and pressing it connects again.
    QCOMPARE(form.Button1->text(), QString("&Stop"));
    PlayAndSettle(form);
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{2});
  }

  void failedOpenShowsTheLibrarysCode() {
    sa::SetStation(kAlpha, Failing(BASS_ERROR_FILEOPEN, {"HTTP/1.1 503 Service Unavailable", "Server: x"}));
    TForm1& form = Start();
    PlayAndSettle(form);
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, QString("Can't play the stream\r\n(error code: 2)"));
    QCOMPARE(boxes_[0].caption, QString("Error"));
    QCOMPARE(boxes_[0].type, MB_OK);
    QCOMPARE(boxes_[0].owner, MainWindowHandle.load());
    QCOMPARE(form.Label4->text(), QString("not playing"));
    // Only the first header line is shown, and it stays after the failure; "Server: x" appears
    // nowhere.
    QCOMPARE(form.Label5->text(), QString("HTTP/1.1 503 Service Unavailable"));
    QCOMPARE(form.Button1->text(), QString("&Stop"));
    QCOMPARE(CurrentStream.load(), HSTREAM{0});
  }

  void connectingShowsTheServersStatusLine() {
    sa::SetStation(kAlpha, Hanging({"ICY 200 OK", "icy-name:Alpha"}));
    TForm1& form = Start();
    // Stands for the previous station's title, which must disappear as soon as connecting begins.
    form.Label3->setText("old title");
    form.Button1Click();
    QTRY_COMPARE(form.Label5->text(), QString("ICY 200 OK"));
    QCOMPARE(form.Label4->text(), QString("connecting..."));
    QCOMPARE(form.Label3->text(), QString());
    // The status line arrives before the open starts to hang; only a hanging open can be released.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    sa::ReleaseHangingOpens();
    QTRY_COMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, QString("Can't play the stream\r\n(error code: 40)"));
  }

  void supersededRequestIsDiscarded() {
    // Two workers at once cannot come from the command; the worker still guards
    // against a later request overtaking it.
    sa::SetStation(kAlpha, Hanging({"HTTP/1.0 200 OK"}));
    TForm1& form = Start();
    std::thread slow([] { playback::ConnectThreadProc(kAlpha); });
    // The slow request must already be inside its open before the second thread starts. Otherwise
    // Beta might not be the later request and the roles would swap.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QTRY_COMPARE(form.Label5->text(), QString("HTTP/1.0 200 OK"));
    std::thread later([] { playback::ConnectThreadProc(kBeta); });
    QTRY_VERIFY(CurrentStream != 0);
    const HSTREAM adopted = CurrentStream;
    // A marker in place of a newer worker's value. The overtaken worker must leave it alone when
    // it ends; resetting it to 0 would make a running connection look finished.
    ConnectThread = 42;
    sa::ReleaseHangingOpens(true);
    // The second stream appears only once the released open has succeeded. It is created last, so
    // back() below is the one to be discarded, while Beta's was adopted earlier.
    QTRY_COMPARE(sa::Streams().size(), std::size_t{2});
    slow.join();
    later.join();
    const HSTREAM discarded = sa::Streams().back();
    QVERIFY(discarded != adopted);
    QVERIFY(sa::IsFreed(discarded));
    QCOMPARE(CurrentStream.load(), adopted);
    QCOMPARE(ConnectThread.load(), std::uintptr_t{42});
    QVERIFY(sa::SyncTypes(discarded).empty());
    QVERIFY(boxes_.empty());
    // The marker belongs to no thread, so nothing else would clear it, and the next test would
    // take it for a connection still in progress.
    ConnectThread = 0;
  }

  void noSelectionRestoresPlay() {
    TForm1& form = Start();
    form.ListBox1->SetItemIndex(-1);
    form.Button1Click();
    QCOMPARE(form.Button1->text(), QString("&Play"));
    // Caption and image part ways here: the caption returns to "&Play" while the image index stays
    // at 1, unlike after a stop, which sets it to 0.
    QCOMPARE(ImageIndex(form), 1);
    QVERIFY(sa::OpenedUrls().empty());
    QCOMPARE(beeps_, 0);
    QVERIFY(boxes_.empty());
  }

  void unreadableAddressesReachTheErrorBox_data() {
    QTest::addColumn<bool>("folderAtStart");
    QTest::addColumn<QString>("message");
    // The list came from favorites.m3u; the folder appeared since, without the file.
    QTest::newRow("station file missing") << false << "File not found";
    // The list came from the folder, which is gone: the playlist's lists are empty.
    QTest::newRow("folder gone") << true << "List index out of bounds (1)";
  }

  void unreadableAddressesReachTheErrorBox() {
    QFETCH(bool, folderAtStart);
    QFETCH(QString, message);
    if (folderAtStart) {
      Write("stations/One", "http://one.test/\r\n");
      Write("stations/Two", "http://two.test/\r\n");
    }
    // LAST=1 selects the second station, which is where the 1 in "List index out of bounds (1)"
    // comes from.
    TForm1& form = Start("[MAIN]\r\nLAST=1\r\n");
    if (folderAtStart) {
      std::filesystem::remove_all(Folder() / "stations");
    } else {
      // An empty folder is enough: once it exists, the address is looked up there by station name
      // and no longer in the playlist.
      std::filesystem::create_directory(Folder() / "stations");
    }
    form.Button1Click();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QVERIFY2(boxes_[0].text.contains(message), qPrintable(boxes_[0].text));
    QCOMPARE(form.Button1->text(), QString("&Stop"));
    QVERIFY(sa::OpenedUrls().empty());
    // The address could not be read, so the error was raised before any worker was started.
    QCOMPARE(ConnectThread.load(), std::uintptr_t{0});
    // The program goes on: the next press, with the station there, plays.
    Write("stations/" + form.ListBox1->item(1)->text().toStdString(), "http://back.test/\r\n");
    // The file just written is named after list item 1, so it fits both rows. The caption still
    // reads "&Stop", but no stream is playing, so this press connects.
    PlayAndSettle(form);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://back.test/"});
  }

  void stationFolderGivesTheAddress() {
    TForm1& form = Start();
    Write("stations/Beta", "http://from.file/\r\nsecond line\r\n");
    Write("stations/Gamma", "\r\n");
    form.ListBox1->SetItemIndex(1);
    PlayAndSettle(form);
    QCOMPARE(sa::OpenedUrls(), std::vector<std::u16string>{u"http://from.file/"});
    // No group title is shown when the address comes from the station folder, although Beta has
    // one in the playlist.
    QCOMPARE(form.Label2->text(), QString());
    // An empty first line starts nothing and keeps "&Stop".
    form.Button1Click();
    form.ListBox1->SetItemIndex(2);
    // The press before the selection stopped Beta, so this one is a new attempt to play. Gamma's
    // file begins with an empty line, which is why the count of opened addresses stays at 1.
    form.Button1Click();
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});
    QCOMPARE(form.Button1->text(), QString("&Stop"));
    QCOMPARE(ConnectThread.load(), std::uintptr_t{0});
  }

  void playLastPlaysTheSavedStationAtStart_data() {
    QTest::addColumn<QString>("playLast");
    QTest::addColumn<bool>("plays");
    QTest::newRow("1") << "1" << true;
    // 257 is 256 + 1, so its low 8 bits are 1 and it plays. The next row shows that merely being
    // non-zero is not enough: 2 does not play.
    QTest::newRow("257 keeps the low 8 bits") << "257" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("0") << "0" << false;
  }

  void playLastPlaysTheSavedStationAtStart() {
    QFETCH(QString, playLast);
    QFETCH(bool, plays);
    Start("[MAIN]\r\nLAST=1\r\nPlayLast=" + playLast.toStdString() + "\r\n");
    QTRY_VERIFY(ConnectThread == 0);
    QCOMPARE(sa::OpenedUrls(), plays ? std::vector<std::u16string>{kBeta} : std::vector<std::u16string>{});
  }

  // ---- Status messages and the progress poll ---------------------------------

  void statusMessages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("buffering") << int(PS_BUFFERING) << QByteArray() << "Label4" << "buffering... 63%";
    // The trailing " Import" is dropped from the name, while the leading space is kept.
    QTest::newRow("station") << int(PS_STATION) << QByteArray(" Radio Import") << "Label4" << " Radio";
    QTest::newRow("station in UTF-8") << int(PS_STATION) << QByteArray("Caf\xC3\xA9") << "Label4"
                                      << QString::fromUtf8("Caf\xC3\xA9");
    QTest::newRow("bitrate") << int(PS_BITRATE) << QByteArray("bitrate: 128") << "Label5" << "bitrate: 128";
    QTest::newRow("info") << int(PS_INFO) << QByteArray("info") << "Label5" << "info";
    QTest::newRow("plain title") << int(PS_TITLE_PLAIN) << QByteArray("Plain") << "Label3" << "Plain";
    // The byte E9 alone is not valid UTF-8, so this title has to be read as Latin-1, while the
    // station row above is read as UTF-8.
    QTest::newRow("title in Latin-1") << int(PS_TITLE) << QByteArray("Caf\xE9 & Co") << "Label3"
                                      << QString::fromUtf8("Caf\xC3\xA9 & Co");
    QTest::newRow("server status shows its first line")
        << int(PS_SERVER_STATUS) << QByteArray("HTTP/1.1 200 OK\0icy-name:x\0\0", 29) << "Label5"
        << "HTTP/1.1 200 OK";
    QTest::newRow("null text is empty") << int(PS_TITLE) << QByteArray() << "Label3" << "";
  }

  void statusMessages() {
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    TForm1& form = Start();
    form.findChild<QLabel*>(label)->setText("before");
    // Buffering carries a plain number in the parameter, the other codes a pointer to text. A
    // default QByteArray is null and is sent as 0, which must give an empty label and not leave
    // "before".
    LPARAM param = 63;
    if (code != int(PS_BUFFERING)) param = text.isNull() ? 0 : reinterpret_cast<LPARAM>(text.constData());
    Send(static_cast<WPARAM>(code), param);
    QCOMPARE(form.findChild<QLabel*>(label)->text(), shown);
  }

  void unknownCodesChangeNothing() {
    TForm1& form = Start();
    for (QLabel* label : {form.Label3, form.Label4, form.Label5}) label->setText("kept");
    const std::string text = "x";
    for (WPARAM code : {WPARAM{9}, WPARAM{1000}}) Send(code, text);
    // A number where no text is expected is never taken for a pointer.
    Send(WPARAM{9}, LPARAM{12345});
    for (QLabel* label : {form.Label3, form.Label4, form.Label5}) QCOMPARE(label->text(), QString("kept"));
    QVERIFY(boxes_.empty());
  }

  void connectingClearsTitleAndBitrate() {
    TForm1& form = Start();
    form.Label3->setText("title");
    form.Label5->setText("bitrate");
    Send(PS_CONNECTING, 0);
    QCOMPARE(form.Label4->text(), QString("connecting..."));
    QCOMPARE(form.Label3->text(), QString());
    QCOMPARE(form.Label5->text(), QString());
  }

  void progressPollShowsBufferingThenStationBitrateAndTitle() {
    sa::Station station;
    // Starts the station stalled, so the poll keeps reporting buffering until the test switches
    // the state to playing.
    station.stateAfterPlay = BASS_ACTIVE_STALLED;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio", "icy-br:128"})},
                    {BASS_TAG_META, "StreamTitle='Band - Song';StreamUrl='';"}};
    sa::SetStation(kAlpha, station);
    TForm1& form = Start();
    PlayAndSettle(form);
    const HSTREAM stream = sa::LastStream();
    // The label shows 100 minus this figure: 37 gives "buffering... 63%", and 50 further down
    // gives 50%.
    sa::SetBufferingFigure(stream, 37);
    QTRY_COMPARE(form.Label4->text(), QString("buffering... 63%"));
    sa::SetState(stream, BASS_ACTIVE_PLAYING);
    QTRY_COMPARE(form.Label4->text(), QString("Alpha Radio"));
    QCOMPARE(form.Label5->text(), QString("bitrate: 128"));
    QCOMPARE(form.Label3->text(), QString("Band - Song"));

    // The poll has stopped: a stall shows nothing until the stall sync restarts it.
    sa::SetState(stream, BASS_ACTIVE_STALLED);
    sa::SetBufferingFigure(stream, 50);
    // A fixed wait, since the absence of a change cannot be polled for.
    QTest::qWait(200);
    QCOMPARE(form.Label4->text(), QString("Alpha Radio"));
    // With 1 the stall sync reports that data flows again, with 0 that the stream has stalled.
    // Only the second may restart the poll, so the label must not change yet.
    sa::FireSync(stream, BASS_SYNC_STALL, 1);
    QTest::qWait(200);
    QCOMPARE(form.Label4->text(), QString("Alpha Radio"));
    sa::FireSync(stream, BASS_SYNC_STALL, 0);
    QTRY_COMPARE(form.Label4->text(), QString("buffering... 50%"));
    sa::SetState(stream, BASS_ACTIVE_PLAYING);
    QTRY_COMPARE(form.Label4->text(), QString("Alpha Radio"));

    // Every title sync reads the title afresh.
    sa::SetTag(stream, BASS_TAG_META, "StreamTitle='Next; Song';");
    // The semicolon inside the title must not be taken for its end, so the whole "Next; Song" is
    // expected.
    sa::FireSync(stream, BASS_SYNC_META, 0);
    QTRY_COMPARE(form.Label3->text(), QString("Next; Song"));
  }

  void headersFallBackToHttpAndAbsentHeadersStillReadTheTitle() {
    sa::Station withHttp;
    // There are no ICY headers here, so the name has to come from the HTTP ones. The title is put
    // together from two OGG tags as "Band - Song".
    withHttp.tags = {{BASS_TAG_HTTP, sa::Lines({"HTTP/1.1 200 OK", "icy-name:Via HTTP"})},
                     {BASS_TAG_OGG, sa::Lines({"ARTIST=Band", "TITLE=Song"})}};
    sa::SetStation(kAlpha, withHttp);
    sa::Station bare;
    bare.tags = {{BASS_TAG_HLS_EXTINF, "10.0,Segment Title"}};
    sa::SetStation(kBeta, bare);
    TForm1& form = Start();
    PlayAndSettle(form);
    QTRY_COMPARE(form.Label4->text(), QString("Via HTTP"));
    QCOMPARE(form.Label3->text(), QString("Band - Song"));

    // Stops the first station. While it plays, the next press would only stop it and never reach
    // Beta.
    form.Button1Click();
    form.ListBox1->SetItemIndex(1);
    PlayAndSettle(form);
    QTRY_COMPARE(form.Label3->text(), QString("Segment Title"));
    // Without a name of its own, the station shows the name it has in the list.
    QCOMPARE(form.Label4->text(), QString("Beta"));
  }

  void failureBoxLetsTheWindowGoOn() {
    // While the failure box is open, other senders' status messages are still shown.
    TForm1& form = Start();
    PlayAndSettle(form);
    bool titleSeenUnderBox = false;
    quillui::SetMessageBoxHook([&](HWND, const std::u16string&, const std::u16string&, UINT) {
      // The sender blocks until the window has taken its message. It is therefore joined only
      // after the label has been waited for with events running.
      std::thread other([] { Send(PS_TITLE, std::string("Under the box")); });
      titleSeenUnderBox = QTest::qWaitFor([&] { return form.Label3->text() == "Under the box"; }, kWaitMs);
      other.join();
      return IDOK;
    });
    sa::EndStream(sa::LastStream());
    QTRY_VERIFY(titleSeenUnderBox);
  }

  // ---- Volume and output devices ------------------------------------------------

  void sliderSetsTheVolume() {
    TForm1& form = Start();
    form.ScrollBar1->setValue(20);
    form.ScrollBar1Scroll();
    QCOMPARE(form.Label1->text(), QString("Volume: 20%"));
    PlayAndSettle(form);
    const HSTREAM stream = sa::LastStream();
    form.ScrollBar1->setValue(75);
    form.ScrollBar1Scroll();
    QCOMPARE(sa::Volume(stream), 0.75f);
    QCOMPARE(form.Label1->text(), QString("Volume: 75%"));
    // The render tick puts the slider's volume back on a playing station.
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 1.0f);
    // The tick is called directly, so the check does not depend on when the timer fires.
    form.TimerRenderTimer();
    QCOMPARE(sa::Volume(stream), 0.75f);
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
    TForm1& form = Start();
    form.ScrollBar1->setValue(40);
    HSTREAM stream = 0;
    if (playing) {
      PlayAndSettle(form);
      stream = sa::LastStream();
    }
    // Drops the calls from start-up and connecting, so the exact list below covers the device
    // change alone.
    sa::ClearCalls();
    form.ComboBox1->setCurrentIndex(device);
    form.ComboBox1Change();
    QCOMPARE(sa::OpenDevices(), std::vector<int>{device});
    QCOMPARE(form.ComboBox1->currentIndex(), device);
    const std::string to = std::to_string(device);
    // The new device is opened and the stream moved to it before the old one is freed, because
    // freeing a device also frees its streams. BASS_Free acts on the current device, hence the
    // switch to 1 before it and back to the new one after it. The sequence is the same with
    // nothing playing.
    QCOMPARE(sa::Calls(), (std::vector<std::string>{"BASS_SetConfig 9 1", "BASS_Init " + to,
                                                    "BASS_ChannelSetDevice " + to, "BASS_SetDevice 1", "BASS_Free 1",
                                                    "BASS_SetDevice " + to}));
    if (playing) {
      QVERIFY(!sa::IsFreed(stream));
      QCOMPARE(sa::DeviceOf(stream), device);
      QCOMPARE(sa::Volume(stream), 0.4f);
      QCOMPARE(BASS_ChannelIsActive(stream), DWORD{BASS_ACTIVE_PLAYING});
    }
    // The next station opens on the new device.
    form.Button1Click();
    // If a station was playing, the press above stopped it and this one connects. If none was, the
    // press above already connected. The check is therefore on the newest stream's device, not on
    // whether it still plays.
    PlayAndSettle(form);
    QCOMPARE(sa::DeviceOf(sa::LastStream()), device);
    form_.reset();
    QCOMPARE(sa::OpenDevices(), std::vector<int>{});
  }

  void deviceThatFailsKeepsTheStationOnTheOldOne() {
    sa::FailInit(2, BASS_ERROR_DRIVER);
    TForm1& form = Start();
    PlayAndSettle(form);
    const HSTREAM stream = sa::LastStream();
    form.ComboBox1->setCurrentIndex(2);
    form.ComboBox1Change();
    // Opening the new device comes before moving the stream, so a failure there leaves the station
    // untouched and the selection goes back to device 1.
    QCOMPARE(form.ComboBox1->currentIndex(), 1);
    QCOMPARE(sa::OpenDevices(), std::vector<int>{1});
    QCOMPARE(sa::DeviceOf(stream), 1);
    QVERIFY(!sa::IsFreed(stream));
    // Choosing the device already open changes nothing.
    sa::ClearCalls();
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change();
    QVERIFY(sa::Calls().empty());
  }

  void deviceChangeWhileConnectingOpensOnTheNewDevice() {
    sa::SetStation(kAlpha, Hanging());
    TForm1& form = Start();
    form.Button1Click();
    QTRY_COMPARE(sa::HangingOpens(), 1);
    form.ComboBox1->setCurrentIndex(2);
    form.ComboBox1Change();
    // The open the release of the old device aborted starts again on the new one.
    QTRY_COMPARE(sa::OpenedUrls().size(), std::size_t{2});
    // Alpha is still scripted to hang, so the second attempt blocks as well and needs its own
    // release.
    QTRY_COMPARE(sa::HangingOpens(), 1);
    sa::ReleaseHangingOpens(true);
    QTRY_VERIFY(ConnectThread == 0);
    // The first open was aborted by the device change, which must not be reported to the user as a
    // failed station.
    QVERIFY(boxes_.empty());
    QCOMPARE(CurrentStream.load(), sa::LastStream());
    QCOMPARE(sa::DeviceOf(sa::LastStream()), 2);
  }

  void closingWhileConnectingEndsAtOnce() {
    sa::SetStation(kAlpha, Hanging());
    TForm1& form = Start();
    form.Button1Click();
    QTRY_COMPARE(sa::HangingOpens(), 1);
    QElapsedTimer clock;
    clock.start();
    form_.reset();
    // Nobody releases the hanging open here, so a quick return with no open left hanging shows
    // that closing the window aborted it.
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(sa::HangingOpens(), 0);
    // The worker may outlast the window for a moment. Waiting for it keeps it from running into
    // the next test.
    QTRY_VERIFY(ConnectThread == 0);
    // The aborted connection was not reported on a window that is gone.
    QVERIFY(boxes_.empty());
  }
};

// Creates the application and runs the private slots, with init() and cleanup() around each data
// row. The .moc include that follows is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(PlayWindowTest)
#include "play_window_test.moc"
