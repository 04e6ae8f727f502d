// The player's own texts under a German translator: the frame's status line and a
// failure as the session shows them, the station list's refusals, the file layer's
// messages inside them, and a recording's refusal. Without the translator the same
// calls give the English the other tests pin.

#include <QSignalSpy>
#include <QtTest>

#include <cerrno>

#include "platform/audio/include/quillaudio.h"
#include "platform/fileio/inout_error.h"
#include "player/playback/session.h"
#include "player/playback/session_texts.h"
#include "player/shell/translations.h"
#include "player/stations/playlist_store.h"
#include "player/stations/store_failures.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/stations/station_files.h"

namespace sa = scripted_audio;

namespace {

const char16_t kAlpha[] = u"http://alpha.test/live";
// The German text puts a no-break space before the percent sign; an ordinary space in the expected
// string would not compare equal.
const QString kNoBreak = QString(QChar(0x00A0));

}  // namespace

class PlayerTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // The scripted audio state is shared by the whole program, so it is reset on both sides of each
  // test and no station or device list leaks into the next one.
  void init() { sa::Reset(); }
  void cleanup() { sa::Reset(); }

  void statusLineAndFailureAreGerman() {
    // The translator works for as long as this object lives, so it needs a name that lasts to the
    // end of the test.
    const Translations german{QLocale(QStringLiteral("de_DE"))};
    QVERIFY(german.ownLoaded());
    sa::Station station;
    // A stalled stream holds the session in buffering after the connection, until the test sets
    // the playing state itself.
    station.stateAfterPlay = BASS_ACTIVE_STALLED;
    station.tags = {{BASS_TAG_ICY, sa::Lines({"ICY 200 OK", "icy-name:Alpha Radio", "icy-br:128"})}};
    sa::SetStation(kAlpha, station);
    playback::Session session;
    QVERIFY(session.startOutput().deviceOpened);
    QStringList statuses;
    QString detail;
    connect(&session, &playback::Session::statusTextChanged, [&](const QString& text) { statuses << text; });
    connect(&session, &playback::Session::detailTextChanged, [&](const QString& text) { detail = text; });
    QVERIFY(session.play({QStringLiteral("Alpha"), QString::fromStdU16String(kAlpha), std::nullopt}));
    QTRY_VERIFY(!session.isConnecting());
    // value(0) gives an empty string when no status has arrived, so the comparison fails instead
    // of the access asserting.
    QCOMPARE(statuses.value(0), QStringLiteral("verbinde..."));
    // The status shows what remains to 100: a figure of 37 is expected as 63.
    sa::SetBufferingFigure(sa::LastStream(), 37);
    QTRY_COMPARE(statuses.last(), QStringLiteral("puffere... 63") + kNoBreak + QStringLiteral("%"));
    sa::SetState(sa::LastStream(), BASS_ACTIVE_PLAYING);
    // The name comes from the stream's icy-name tag, not from the "Alpha" that was handed to play.
    QTRY_COMPARE(statuses.last(), QStringLiteral("Alpha Radio"));
    QCOMPARE(detail, QStringLiteral("Bitrate: 128"));
    // The library's own outputs are named in the user's language, the system's as it names them.
    sa::SetDeviceNames({"No sound", "Default", "Default Speakers"});
    // "Default Speakers" stays as it is although it begins with a translated word: only the whole
    // name counts.
    QCOMPARE(session.deviceNames(), (QStringList{"Kein Ton", "Standard", "Default Speakers"}));

    // 75,400 ms are 75 whole seconds, shown as 1:15; the remaining 400 ms are dropped.
    QCOMPARE(playback::ReconnectingText(75'400), QStringLiteral("verbinde neu... 1:15"));
    QCOMPARE(playback::CantPlayText(40),
             QStringLiteral("Der Stream kann nicht wiedergegeben werden\r\n(Fehlercode: 40)"));
    // Only the first 52 characters are compared, which end with the first letter after "der
    // Ordner".
    QCOMPARE(playback::RecordingRefusedText(BASS_ERROR_CREATE, "/no/such").left(52),
             QStringLiteral("Aufnahme nach „/no/such“ nicht möglich: der Ordner l"));
  }

  // The refusals and the file layer's messages in them; texts of other wording (a
  // system error's number) stay as they are.
  void stationListRefusalsAreGerman() {
    const Translations german{QLocale(QStringLiteral("de_DE"))};
    stationtest::ProgramFolder folder;
    stations::PlaylistStore store(folder.Path());
    // Before the first load the store refuses edits and gives this reason.
    QCOMPARE(store.editBlockedReason(), QStringLiteral("Die Senderliste wurde nicht gelesen."));
    stationtest::WriteBytes(folder.Favorites(), "#EXTM3U\n");
    QVERIFY(store.load().ok());
    QCOMPARE(store.addStation({QStringLiteral("A"), QStringLiteral("ftp://a.example/"), QString()}).message,
             QStringLiteral("Die Adresse muss mit http:// oder https:// beginnen."));
    // The same file now has another format's header, so loading it again must fail.
    stationtest::WriteBytes(folder.Favorites(), "[playlist]\n");
    QCOMPARE(store.load().message, QStringLiteral("Falsches M3U-Format"));

    QCOMPARE(stations::FailureReason(fileio::EInOutError(fileio::kDiskFull)), QStringLiteral("Datenträger voll"));
    // EFBIG shares the disk-full text, while 77 has no wording of its own and falls back to the
    // number.
    QCOMPARE(stations::FailureReason(fileio::EInOutError(EFBIG)), QStringLiteral("Datenträger voll"));
    QCOMPARE(stations::FailureReason(fileio::EInOutError(77)), QStringLiteral("E/A-Fehler 77"));
    QCOMPARE(stations::FailureReason(fileio::EInOutError(EIO, "I/O error 5")), QStringLiteral("E/A-Fehler 5"));
    QCOMPARE(stations::FailureReason(fileio::EInOutError(fileio::kAccessDenied, "held by another program")),
             QStringLiteral("held by another program"));
    QVERIFY(stations::FailureReason(fileio::EFOpenError("/no/such/list.m3u", ENOENT))
                .startsWith(QStringLiteral("Die Datei „/no/such/list.m3u“ kann nicht geöffnet werden. ")));
  }

  void englishAgainOnceTheTranslatorIsGone() {
    { const Translations german{QLocale(QStringLiteral("de_DE"))}; }
    QCOMPARE(playback::BufferingText(63), QStringLiteral("buffering... 63%"));
    QCOMPARE(stations::FailureReason(fileio::EInOutError(EIO, "I/O error 5")), QStringLiteral("I/O error 5"));
  }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(PlayerTextsTest)
#include "player_texts_test.moc"
