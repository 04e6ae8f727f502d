// The player end to end: the window built for real over the real audio library plays
// stations from real servers on 127.0.0.1, and what its default device plays is read
// back from SDL's disk driver. What a user sees (the labels, the failure box) and hears.

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/fileio/unique_fd.h"
#include "player/playback/session.h"
#include "player/shell/station_dialog.h"
#include "player/shell/widgets.h"
#include "tests/playback_e2e/player_run.h"
#include "tests/player_support/window_parts.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_analysis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"

using namespace window_parts;

using namespace std::chrono_literals;
using namespace test_support;

namespace {

// Waits for what a station does over the network; generous for a busy machine.
constexpr int kNetworkWaitMs = 15000;
// A title change waits for its audio behind the burst icecast gives a new listener.
constexpr int kTitleWaitMs = 25000;

const QString kConnecting = QStringLiteral("connecting...");
const QString kNotPlaying = QStringLiteral("not playing");
const QRegularExpression kBuffering(QStringLiteral("^buffering\\.\\.\\. (100|[1-9]?[0-9])%$"));

// Frames of the output (44100 Hz) in that many seconds.
std::size_t Seconds(double seconds) {
  return static_cast<std::size_t>(seconds * 44100);
}

QString CantPlay(int code) {
  return QStringLiteral("Can't play the stream\r\n(error code: %1)").arg(code);
}

std::string ClosedAddress() {
  return "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/closed.mp3";
}

// A server that takes the connection and never answers; port gets its port.
std::unique_ptr<fileio::UniqueFd> SilentListener(int& port) {
  auto listener = std::make_unique<fileio::UniqueFd>(::socket(AF_INET, SOCK_STREAM, 0));
  const fileio::UniqueFd& socket = *listener;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket.Get(), 4) != 0 ||
      ::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    port = 0;
    return listener;
  }
  port = ntohs(address.sin_port);
  return listener;
}

// Presses Save in a station dialog for address and waits until the check has said
// something.
void TryInDialog(StationDialog& dialog) {
  dialog.show();
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.checkText().startsWith("Trying"), StationDialog::kCheckLimitMs + 3000);
}

// The level of a tone heard through gaps: the median of its 100 ms levels, so that a
// short stall on a busy machine does not lower it.
double MedianLevelDb(const std::vector<float>& mono, std::size_t begin, std::size_t end) {
  std::vector<double> levels;
  for (std::size_t at = begin; at + Seconds(0.1) <= end; at += Seconds(0.1))
    levels.push_back(LevelDb(Window(mono, at, Seconds(0.1))));
  if (levels.empty()) return -200;
  std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
  return levels[levels.size() / 2];
}

// The station label's texts from "connecting..." to the first showing of the station's
// name: only buffering figures come between them. (A stall later on may show more.)
bool ConnectsThenNames(const QStringList& texts, const QString& name) {
  const qsizetype named = texts.indexOf(name);
  if (named < 1 || texts.front() != kConnecting) return false;
  return std::all_of(texts.begin() + 1, texts.begin() + named,
                     [](const QString& text) { return kBuffering.match(text).hasMatch(); });
}

}  // namespace

class PlaybackEndToEndTest : public QObject {
  Q_OBJECT

 private:
  // One server for the whole run: starting icecast2 costs time.
  std::unique_ptr<IcecastServer> server_;

 private slots:
  void initTestCase() { server_ = std::make_unique<IcecastServer>(); }
  void cleanupTestCase() { server_.reset(); }

  // Play: "connecting...", then the station's name, bitrate and title; a title changed
  // at the server while playing; the station's tone at the slider's volume. Stop: the
  // labels cleared and silence.
  void mp3StationPlaysAndStops() {
    const double kHz = 523.25;
    const double kAmplitude = 0.5;
    ToneOptions tone;
    tone.frequencyHz = kHz;
    tone.amplitude = kAmplitude;
    tone.iceName = "Quillon Test FM";
    tone.bitrateKbps = 128;
    ToneSource source(*server_, "/play-stop.mp3", ToneFormat::Mp3, tone);
    QVERIFY(server_->UpdateTitle(source.Mount(), "First Band - First Song"));
    // A few seconds of history on the server: a new listener starts with a burst.
    std::this_thread::sleep_for(2s);

    PlayerRun run({{"Test FM", source.Url()}}, "[MAIN]\r\nVOLUME=30\r\n");
    MainWindow& window = run.start();
    const MainWindowWidgets& widgets = Widgets(window);
    QCOMPARE(widgets.volumeBar->value(), 30);
    run.history().clear();
    run.clickPlay();
    QCOMPARE(widgets.playButton->text(), QStringLiteral("&Stop"));

    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("Quillon Test FM"), kNetworkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(widgets.bitrateLabel->text(), QStringLiteral("bitrate: 128"), kNetworkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), QStringLiteral("First Band - First Song"), kTitleWaitMs);
    QVERIFY2(ConnectsThenNames(run.history().of(widgets.stationLabel), "Quillon Test FM"),
             qPrintable(run.history().of(widgets.stationLabel).join(" | ")));
    // While connecting, the server's status line.
    const QStringList details = run.history().of(widgets.bitrateLabel);
    QVERIFY2(!details.isEmpty() && details.front().startsWith("HTTP/1.0 200"), qPrintable(details.join(" | ")));

    const QString second = QStringLiteral("Zoë Keating - Sun Will Set");
    QVERIFY(server_->UpdateTitle(source.Mount(), second.toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), second, kTitleWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(FirstSound(run.recording()) + Seconds(3) < run.framesPlayed(), kNetworkWaitMs);

    // The button stops only a station that is heard; a stalled one it connects anew.
    QTRY_VERIFY_WITH_TIMEOUT(SessionOf(window).isPlaying(), kNetworkWaitMs);
    const std::size_t stopped = run.framesPlayed();
    run.clickPlay();
    QCOMPARE(widgets.stationLabel->text(), QString());
    QCOMPARE(widgets.titleLabel->text(), QString());
    QCOMPARE(widgets.bitrateLabel->text(), QString());
    QCOMPARE(widgets.playButton->text(), QStringLiteral("&Play"));
    QTRY_VERIFY_WITH_TIMEOUT(run.framesPlayed() > stopped + Seconds(1.5), kNetworkWaitMs);
    QVERIFY(run.boxes().isEmpty());
    QCOMPARE(run.beeps(), 0);

    const std::vector<float> heard = run.recording();
    const std::size_t start = FirstSound(heard) + Seconds(0.3);
    const std::size_t end = stopped - Seconds(0.5);
    QVERIFY2(end > start + Seconds(2), "less than two seconds heard before Stop");
    const double frequency = DominantFrequency(Window(heard, start, end - start));
    QVERIFY2(std::abs(frequency - kHz) < 3, qPrintable(QString("heard %1 Hz").arg(frequency)));
    const double expectedDb = LevelDb(SineWave(kHz, kAmplitude * 0.30, Seconds(1)));
    const double levelDb = MedianLevelDb(heard, start, end);
    QVERIFY2(std::abs(levelDb - expectedDb) < 1.5,
             qPrintable(QString("heard %1 dB, the slider's 30% gives %2 dB").arg(levelDb).arg(expectedDb)));
    const std::size_t quiet = stopped + Seconds(0.5);
    QVERIFY2(LevelDb(Window(heard, quiet, heard.size() - quiet)) < -80, "sound after Stop");
  }

  // An address nobody answers at: the failure box with the library's code.
  void refusedAddressShowsTheFailure() {
    PlayerRun run({{"Closed", ClosedAddress()}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.history().clear();
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(run.boxes().size(), 1, kNetworkWaitMs);
    // FILEOPEN: the connection was refused.
    QCOMPARE(run.boxes().front(), CantPlay(2));
    QCOMPARE(widgets.stationLabel->text(), kNotPlaying);
    QCOMPARE(run.history().of(widgets.stationLabel), QStringList({kConnecting, kNotPlaying}));
  }

  // The station dialog tries an address through the real library: a station says what
  // it is; a refused address and one that never answers say why not, and Save anyway
  // saves them.
  void stationDialogTriesTheAddress() {
    ToneOptions tone;
    tone.iceName = "Check FM";
    tone.bitrateKbps = 128;
    ToneSource source(*server_, "/check.mp3", ToneFormat::Mp3, tone);
    int silentPort = 0;
    const auto silent = SilentListener(silentPort);
    QVERIFY(silentPort != 0);
    PlayerRun run({{"Any", ClosedAddress()}});
    MainWindow& window = run.start();
    const auto dialogFor = [&window](const std::string& address) {
      return std::make_unique<StationDialog>(QStringLiteral("Add station"),
                                             StationFields{"X", QString::fromStdString(address), {}}, QStringList(),
                                             SessionOf(window), &window);
    };

    const auto plays = dialogFor(source.Url());
    TryInDialog(*plays);
    QCOMPARE(plays->checkText(), QStringLiteral("plays: MP3, 128 kbit/s, Check FM"));
    QCOMPARE(plays->result(), int(QDialog::Accepted));

    const auto refused = dialogFor(ClosedAddress());
    TryInDialog(*refused);
    QVERIFY2(refused->checkText().startsWith("does not play: the address cannot be opened"),
             qPrintable(refused->checkText()));
    const auto hangs = dialogFor("http://127.0.0.1:" + std::to_string(silentPort) + "/live");
    TryInDialog(*hangs);
    // The library's own time-out or the dialog's limit, whichever comes first.
    QVERIFY2(hangs->checkText().startsWith("does not play: the server did not answer"), qPrintable(hangs->checkText()));
    hangs->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    QCOMPARE(hangs->result(), int(QDialog::Accepted));
    QVERIFY(!SessionOf(window).isPlaying());
  }

  // The source goes away for good: the library tries again while the station refuses
  // for 10 s, the player shows "reconnecting..." and for how long meanwhile, in place,
  // and then the box with code 0.
  void stationGoneForGoodEndsWithCodeZero() {
    ToneOptions tone;
    tone.iceName = "Quillon Gone FM";
    ToneSource source(*server_, "/gone.mp3", ToneFormat::Mp3, tone);
    PlayerRun run({{"Gone FM", source.Url()}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("Quillon Gone FM"), kNetworkWaitMs);

    run.history().clear();
    source.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(run.boxes().size(), 1, 45000);
    QCOMPARE(run.boxes().front(), CantPlay(0));
    QCOMPARE(widgets.stationLabel->text(), kNotPlaying);
    const QStringList shown = run.history().of(widgets.stationLabel);
    static const QRegularExpression reconnecting(QStringLiteral("^reconnecting\\.\\.\\. 0:[01][0-9]$"));
    const auto tries = std::count_if(shown.begin(), shown.end(),
                                     [](const QString& text) { return reconnecting.match(text).hasMatch(); });
    QVERIFY2(tries >= 8 && shown.back() == kNotPlaying, qPrintable(shown.join(" | ")));
  }

  // Ogg stations carry their titles in the comments of each chained bitstream: each
  // new one shows its "artist - title".
  void oggStationShowsCommentTitles_data() {
    QTest::addColumn<int>("codec");
    QTest::newRow("Vorbis") << static_cast<int>(OggCodec::Vorbis);
    QTest::newRow("Opus") << static_cast<int>(OggCodec::Opus);
  }

  void oggStationShowsCommentTitles() {
    QFETCH(int, codec);
    const auto oggCodec = static_cast<OggCodec>(codec);
    const TempDir files("quillon-e2e-ogg-");
    const OggToneSpec first{440, 3, 0.5, {{"TITLE", "First Song"}, {"ARTIST", "Ogg Band"}}};
    const OggToneSpec second{660, 3, 0.5, {{"title", "Second Song"}, {"artist", "Ogg Band"}}};
    ChainedOggSource source(
        *server_, std::string("/chain-") + QTest::currentDataTag() + ".ogg", oggCodec,
        {MakeOggTone(files.Path().string(), oggCodec, first), MakeOggTone(files.Path().string(), oggCodec, second)},
        true, "Quillon Ogg Radio");
    // Ogg pages come about once a second: let icecast gather a burst for a new listener.
    std::this_thread::sleep_for(2s);

    PlayerRun run({{"Ogg Radio", source.Url()}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("Quillon Ogg Radio"), kNetworkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), QStringLiteral("Ogg Band - First Song"), kTitleWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(widgets.titleLabel->text(), QStringLiteral("Ogg Band - Second Song"), kTitleWaitMs);
    QVERIFY(run.boxes().isEmpty());
  }

  // An HLS station's titles come from its "#EXTINF:" lines: everything after the first
  // comma, commas in the title kept; each segment heard shows its own.
  void hlsStationShowsExtinfTitles() {
    const TempDir folder("quillon-e2e-hls-");
    HlsToneOptions options;
    options.title = [](long sequence) { return "Band, The - Song " + std::to_string(sequence); };
    HlsToneWriter writer(folder.Path(), options);
    HttpFolderServer web(folder.Path());
    QVERIFY(writer.WaitForSequence(2, 20s));

    PlayerRun run({{"HLS Radio", web.Url(writer.PlaylistPath())}});
    const MainWindowWidgets& widgets = Widgets(run.start());
    run.clickPlay();
    const QRegularExpression title(QStringLiteral("^Band, The - Song (\\d+)$"));
    QTRY_VERIFY_WITH_TIMEOUT(title.match(widgets.titleLabel->text()).hasMatch(), kTitleWaitMs);
    const long firstSegment = title.match(widgets.titleLabel->text()).captured(1).toLong();
    QTRY_VERIFY_WITH_TIMEOUT(title.match(widgets.titleLabel->text()).captured(1).toLong() > firstSegment, kTitleWaitMs);
    QVERIFY(title.match(widgets.titleLabel->text()).captured(1).toLong() <= writer.NewestSequence());
    QVERIFY(run.boxes().isEmpty());
  }

  // "PlayLast" 1 plays the saved station ("LAST") at start, without a click; any other
  // value leaves the player waiting for one.
  void playLastAtStart_data() {
    QTest::addColumn<int>("playLast");
    QTest::addColumn<bool>("plays");
    QTest::newRow("1 plays the saved station") << 1 << true;
    QTest::newRow("0 waits for Play") << 0 << false;
  }

  void playLastAtStart() {
    QFETCH(int, playLast);
    QFETCH(bool, plays);
    const double kHz = 698.46;
    ToneOptions tone;
    tone.frequencyHz = kHz;
    tone.iceName = "Quillon Last FM";
    ToneSource source(*server_, "/last.mp3", ToneFormat::Mp3, tone);
    // The first station would fail with a box if it were the one played.
    PlayerRun run({{"Closed", ClosedAddress()}, {"Last FM", source.Url()}},
                  "[MAIN]\r\nPlayLast=" + std::to_string(playLast) + "\r\nLAST=1\r\nVOLUME=100\r\n");
    const MainWindowWidgets& widgets = Widgets(run.start());
    QCOMPARE(widgets.stationList->selectedRow(), 1);
    if (!plays) {
      // A Play command turns the button into Stop at once, before start-up returns.
      QCOMPARE(widgets.playButton->text(), QStringLiteral("&Play"));
      QCOMPARE(run.history().of(widgets.stationLabel), QStringList({kNotPlaying}));
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(widgets.stationLabel->text(), QStringLiteral("Quillon Last FM"), kNetworkWaitMs);
    QCOMPARE(widgets.playButton->text(), QStringLiteral("&Stop"));
    QVERIFY2(ConnectsThenNames(run.history().of(widgets.stationLabel).mid(1), "Quillon Last FM"),
             qPrintable(run.history().of(widgets.stationLabel).join(" | ")));
    QTRY_VERIFY_WITH_TIMEOUT(FirstSound(run.recording()) + Seconds(1.5) < run.framesPlayed(), kNetworkWaitMs);
    const std::vector<float> heard = run.recording();
    const double frequency = DominantFrequency(Window(heard, FirstSound(heard) + Seconds(0.3), Seconds(1)));
    QVERIFY2(std::abs(frequency - kHz) < 3, qPrintable(QString("heard %1 Hz").arg(frequency)));
    QVERIFY(run.boxes().isEmpty());
  }
};

int main(int argc, char** argv) {
  return RunWindowTest<PlaybackEndToEndTest>(argc, argv);
}
#include "playback_e2e_test.moc"
