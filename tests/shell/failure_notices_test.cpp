// Where a station's failure is told, over a scripted audio library: a box for a press
// in the window shown; a notification (else a balloon at the tray icon) while the
// window is hidden in the tray or when the desktop asked; each naming the station, with
// the plain reason in the frame for the code the box shows.

#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/failure_reason.h"
#include "player/shell/main_window.h"
#include "player/shell/widgets.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

namespace {

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1,Refusing FM\r\nhttp://refusing.test/live\r\n"
    "#EXTINF:-1,Missing FM\r\nhttp://missing.test/live\r\n"
    "#EXTINF:-1,Fine FM\r\nhttp://fine.test/live\r\n";

constexpr int kRefusing = 0;
constexpr int kMissing = 1;
constexpr int kFine = 2;

const QString kRefusedReason = "the server refused the connection or could not be found";
const QString kRefusedBox = "Can't play the stream\r\n(error code: 2)";

}  // namespace

class FailureNoticesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<RecordingDesktop> desktop_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QSignalSpy> balloons_;

  MainWindow& start() {
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", kStations);
    window_ = std::make_unique<MainWindow>(dir_->Path(), *desktop_);
    balloons_ = std::make_unique<QSignalSpy>(&TrayOf(*window_), &TrayIcon::balloonShown);
    window_->show();
    return *window_;
  }
  // Pressed in the window; waits until the worker has told its end.
  void press(int row) {
    Widgets(*window_).stationList->selectRow(row);
    ControllerOf(*window_).playOrStop();
    settle();
  }
  void settle() const { QTRY_VERIFY(!SessionOf(*window_).isConnecting()); }
  QString frameLine() const { return Widgets(*window_).bitrateLabel->text(); }
  void hideInTray() {
    window_->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!window_->isVisible());
    QVERIFY(TrayOf(*window_).isActive());
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_ = std::make_unique<RecordingDesktop>();
    desktop_->notificationService = true;
    sa::Station refusing;
    refusing.error = BASS_ERROR_FILEOPEN;
    sa::SetStation(u"http://refusing.test/live", refusing);
    sa::Station missing;
    missing.error = BASS_ERROR_FILEOPEN;
    missing.headers = {"HTTP/1.1 404 Not Found", "Content-Type: text/html"};
    sa::SetStation(u"http://missing.test/live", missing);
  }

  void cleanup() {
    balloons_.reset();
    window_.reset();
    sa::Reset();
  }

  // The library says "2" for both; the frame tells a refusal from a 404, the box's
  // text stays word for word, and both name the station.
  void aPressInTheShownWindowIsABoxThatNamesTheStation() {
    start();
    press(kRefusing);
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QCOMPARE(desktop_->messages[0].message.title, QString("Refusing FM - Error"));
    QCOMPARE(desktop_->messages[0].message.text, kRefusedBox);
    QCOMPARE(desktop_->messages[0].owner, window_.get());
    QCOMPARE(frameLine(), "Refusing FM: " + kRefusedReason);
    QCOMPARE(Widgets(*window_).stationLabel->text(), QString("not playing"));

    press(kMissing);
    QCOMPARE(desktop_->messages.size(), std::size_t{2});
    QCOMPARE(desktop_->messages[1].message.title, QString("Missing FM - Error"));
    QCOMPARE(desktop_->messages[1].message.text, kRefusedBox);
    QCOMPARE(frameLine(), QString("Missing FM: the server answered \"404 Not Found\""));
    QVERIFY(desktop_->notices.empty());

    // The next connection shows its own answer again.
    press(kFine);
    QTRY_COMPARE(Widgets(*window_).stationLabel->text(), QString("Fine FM"));
    QVERIFY(!frameLine().contains("Missing FM"));
  }

  // Hidden in the tray, nobody is there to close a box: the desktop's notification
  // names the station and says what went wrong, and the worker does not wait.
  void whileHiddenInTheTrayAFailureIsANotification() {
    start();
    hideInTray();
    press(kMissing);
    QVERIFY(desktop_->messages.empty());
    QCOMPARE(desktop_->notices.size(), std::size_t{1});
    QCOMPARE(desktop_->notices[0].title, QString("Missing FM"));
    QCOMPARE(desktop_->notices[0].text,
             QString("the server answered \"404 Not Found\"\nCan't play the stream (error code: 2)"));

    // A station that ends while nobody looks, from the tray menu's stations.
    ControllerOf(*window_).playRow(kFine);
    settle();
    QTRY_COMPARE(SessionOf(*window_).state(), playback::State::Playing);
    sa::EndStream(sa::LastStream());
    QTRY_COMPARE(desktop_->notices.size(), std::size_t{2});
    QCOMPARE(desktop_->notices[1].title, QString("Fine FM"));
    QCOMPARE(desktop_->notices[1].text, QString("the station ended the stream\nCan't play the stream (error code: 0)"));

    // Without a notification service, a balloon at the icon.
    desktop_->notificationService = false;
    press(kRefusing);
    QVERIFY(desktop_->messages.empty());
    QCOMPARE(balloons_->size(), 1);
    QCOMPARE(balloons_->at(0).at(0).toString(), QString("Refusing FM"));
    QCOMPARE(balloons_->at(0).at(1).toString(), kRefusedReason + "\nCan't play the stream (error code: 2)");

    // Back in the window, a press there is a box again.
    desktop_->notificationService = true;
    window_->showFromTray();
    press(kRefusing);
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QCOMPARE(desktop_->notices.size(), std::size_t{2});
  }

  // What the desktop asked for (`quillon URL`, media keys, MPRIS) is the desktop's,
  // even over a shown window; a station the list cannot read is told the same way.
  void whatTheDesktopAskedForIsANotification() {
    start();
    window_->playAddress("http://refusing.test/live");
    settle();
    QVERIFY(desktop_->messages.empty());
    QCOMPARE(desktop_->notices.size(), std::size_t{1});
    QCOMPARE(desktop_->notices[0].title, QString("http://refusing.test/live"));
    QCOMPARE(frameLine(), "http://refusing.test/live: " + kRefusedReason);

    // Once more from the window: the box.
    press(kRefusing);
    QCOMPARE(desktop_->messages.size(), std::size_t{1});

    // A station whose address cannot be read: the station folder appeared since.
    std::filesystem::create_directory(dir_->Path() / "stations");
    hideInTray();
    Widgets(*window_).stationList->selectRow(kFine);
    ControllerOf(*window_).playOrStop();
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QCOMPARE(desktop_->notices.size(), std::size_t{2});
    QCOMPARE(desktop_->notices[1].title, QString("Fine FM"));
    QVERIFY2(desktop_->notices[1].text.contains("File not found"), qPrintable(desktop_->notices[1].text));
  }

  // The plain words for each code the library gives; none where the box says it all.
  void eachCodeHasPlainWords_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused or unknown name") << BASS_ERROR_FILEOPEN << "" << kRefusedReason;
    QTest::newRow("404") << BASS_ERROR_FILEOPEN << "HTTP/1.0 404 Not Found"
                         << "the server answered \"404 Not Found\"";
    QTest::newRow("shoutcast refusal") << BASS_ERROR_FILEOPEN << "ICY 401 Service Unavailable"
                                       << "the server answered \"401 Service Unavailable\"";
    QTest::newRow("code without words") << BASS_ERROR_FILEOPEN << "HTTP/1.1 500"
                                        << "the server answered \"500\"";
    QTest::newRow("a page, not a stream") << BASS_ERROR_FILEOPEN << "HTTP/1.1 200 OK"
                                          << "the server's answer is no stream the player can open";
    QTest::newRow("no status line") << BASS_ERROR_FILEOPEN << "128 kbit/s" << kRefusedReason;
    QTest::newRow("time-out") << BASS_ERROR_TIMEOUT << ""
                              << "the server did not answer in time";
    QTest::newRow("end") << BASS_OK << "128 kbit/s"
                         << "the station ended the stream";
    QTest::newRow("no audio") << BASS_ERROR_FILEFORM << "HTTP/1.1 200 OK"
                              << "the station sends nothing the player can play";
    QTest::newRow("unknown code") << 4711 << ""
                                  << "";
  }

  void eachCodeHasPlainWords() {
    QFETCH(int, code);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QCOMPARE(PlainFailureReason(code, status), reason);
  }
};

QTEST_MAIN(FailureNoticesTest)
#include "failure_notices_test.moc"
