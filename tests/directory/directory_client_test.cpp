// The directory client against a directory of our own over HTTPS: searching and
// paging, filters, the records' quirks, filter lists, refresh, click counts, moving
// on from servers that fail, stall, flood or send what does not read, and the icons.

#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QtTest>

#include <memory>
#include <optional>

#include "player/directory/directory_client.h"
#include "tests/directory/directory_server.h"
#include "tests/support/local_http.h"
#include "tests/support/temp_dir.h"

using directory::DirectoryClient;
using directory::DirectoryStation;
using directory::Result;
using directory::SearchOrder;
using directory::SearchPage;
using directory::SearchQuery;
using directory_test::DirectoryServer;
using directory_test::StationUuid;

namespace {

using directory_test::Answer;

// Waits with the event loop running, without QTRY's coarse steps.
#define WAIT_FOR(condition) QVERIFY(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000))

// Finds the first station whose name is exactly this one, case included, and gives null when there
// is none, so callers check the pointer before they read through it. It points into the list
// passed in: that list must outlive it, so pass a page held in a variable and not a temporary.
const DirectoryStation* Named(const QList<DirectoryStation>& stations, const QString& name) {
  for (const DirectoryStation& station : stations)
    if (station.name == name) return &station;
  return nullptr;
}

// A table or key that is not there reads as 0, since Qt's JSON lookups fall back to an empty
// object and to 0.
int CountOf(const QJsonObject& stats, const char* table, const QString& key) {
  return stats.value(QLatin1String(table)).toObject().value(key).toInt();
}

}  // namespace

// One directory server runs for all the tests, while the program folder is new for each. A test
// makes its client with client(), waits for the answers with the event loop running, then reads
// the server's stats to see what was really sent. Qt Test pairs a test with its rows by the _data
// suffix and runs init() and cleanup() around each row.
class DirectoryClientTest : public QObject {
  Q_OBJECT

 private:
  // Made once in initTestCase() and reset before each test, because the tests compare its request
  // counts with exact numbers.
  std::unique_ptr<DirectoryServer> server_;
  // Replaced before each test, so an icon saved by one test is not found by the next.
  std::unique_ptr<test_support::TempDir> folder_;

  QString programFolder() const { return QString::fromStdString(folder_->Path().string()); }
  // The servers are listed in the order the client is to try them. Clients made within one test
  // share the same program folder, which the icon test uses to play a later start of the program.
  std::unique_ptr<DirectoryClient> client(const QStringList& servers) {
    return std::make_unique<DirectoryClient>(directory_test::TestOptions(*server_, servers, programFolder()));
  }
  // Turns the callback search into one that waits. The checks stand in lambdas because Qt's macros
  // leave with a bare return, which does not compile in a function that returns a page. A failed
  // check therefore ends only its lambda: the test is marked as failed, but this function and its
  // caller run on.
  SearchPage search(DirectoryClient& client, const SearchQuery& query) {
    Answer<SearchPage> answer;
    client.search(query, answer.done());
    [&] { WAIT_FOR(answer.got.has_value()); }();
    // After a wait that ran out there is no answer to read, and the next line would look into an
    // empty optional.
    if (!answer.got) return {};
    [&] { QVERIFY2(answer.got->ok(), qPrintable(answer.got->error)); }();
    return answer.got->value;
  }

 private slots:
  void initTestCase() {
    // The name and version the window's title shows.
    QCOMPARE(DirectoryClient::userAgent(), QByteArray("Quillon/0.1"));
    server_ = std::make_unique<DirectoryServer>();
  }

  // Runs before each data row too, so every row counts its requests from the start.
  void init() {
    server_->reset();
    folder_ = std::make_unique<test_support::TempDir>("quillon-directory-program-");
  }

  // Runs after each test and each data row, which applies these two rules to the requests of all
  // the tests without a line in any of them.
  void cleanup() {
    // Every call named the client, and no search went without a limit.
    const QJsonObject stats = server_->stats();
    QCOMPARE(stats.value("bad_agents").toInt(), 0);
    QCOMPARE(stats.value("without_limit").toInt(), 0);
  }

  void searchPagesInTheOrderAsked() {
    auto directory = client({server_->server()});
    SearchQuery query;
    query.order = SearchOrder::Votes;
    query.limit = 50;
    const SearchPage first = search(*directory, query);
    // The next page starts after the records received, not after the stations kept, since records
    // can be dropped on the way. With 23 received and 9 dropped, moving on by the 14 kept would
    // ask for 9 records again.
    query.offset = first.offset + first.received;
    const SearchPage second = search(*directory, query);
    QCOMPARE(first.stations.size(), 50);
    QVERIFY(first.mayHaveMore);
    QCOMPARE(second.offset, 50);
    const QList<DirectoryStation> both = first.stations + second.stations;
    // The pages are joined first, so that the step from the last station of one to the first of
    // the other (i = 50) is checked as well.
    for (qsizetype i = 1; i < both.size(); ++i) QVERIFY(both[i - 1].votes >= both[i].votes);
    for (const DirectoryStation& station : both) QVERIFY2(station.lastCheckOk, qPrintable(station.name));
    // The pages must not overlap: the top station of the first is not on the second.
    QVERIFY(!Named(second.stations, first.stations.first().name));

    // A page that comes back short of its limit is the last one; the full first page above said
    // there may be more.
    query.offset = 200;
    const SearchPage last = search(*directory, query);
    QVERIFY(last.received < 50);
    QVERIFY(!last.mayHaveMore);

    SearchQuery byName;
    byName.order = SearchOrder::Name;
    byName.reverse = false;
    // Broken stations are hidden unless asked for, as the first two pages showed, so this search
    // has to ask for them.
    byName.hideBroken = false;
    byName.limit = 500;
    const SearchPage all = search(*directory, byName);
    QVERIFY(std::any_of(all.stations.begin(), all.stations.end(), [](auto& s) { return !s.lastCheckOk; }));
    for (qsizetype i = 1; i < all.stations.size(); ++i)
      QVERIFY(all.stations[i - 1].name.toLower() <= all.stations[i].name.toLower());
    // Three pages by votes and one list by name, each a single request.
    QCOMPARE(server_->stats().value("requests").toObject().value("normal").toInt(), 4);
  }

  void filtersReachTheDirectory() {
    auto directory = client({server_->server()});
    SearchQuery query;
    query.tag = QStringLiteral("jazz");
    query.countryCode = QStringLiteral("JP");
    query.language = QStringLiteral("japanese");
    query.limit = 500;
    const SearchPage page = search(*directory, query);
    // Without this an empty page would pass, as the loop below would check nothing.
    QVERIFY(!page.stations.isEmpty());
    for (const DirectoryStation& station : page.stations) {
      QVERIFY(station.tags.contains(QStringLiteral("jazz")));
      QCOMPARE(station.countryCode, QStringLiteral("JP"));
      QCOMPARE(station.languages, QStringList{QStringLiteral("japanese")});
    }
    SearchQuery byName;
    // In a query string a bare & ends the value, + reads as a space and % starts an escape, so the
    // name is found only if all three are encoded. The blanks at its ends and its small letters
    // must not matter either.
    byName.name = QStringLiteral(" rock & roll + 100% ");
    const SearchPage found = search(*directory, byName);
    QCOMPARE(found.stations.size(), 1);
    QCOMPARE(found.stations.first().name, QStringLiteral("Rock & Roll + 100% Hits"));
  }

  void everyFieldIsCheckedAndAWrongOneDropsOnlyItsStation() {
    auto directory = client({server_->server()});
    SearchQuery query;
    query.tag = QStringLiteral("quirks");
    query.hideBroken = false;
    query.limit = 100;
    const SearchPage page = search(*directory, query);
    // Each record is either kept or dropped: 23 = 9 + 14. One bad record must not cost the rest of
    // the page.
    QCOMPARE(page.received, 23);
    QCOMPARE(page.dropped, 9);
    QCOMPARE(page.stations.size(), 14);

    // Numbers and flags sent as text still count. The pointers taken from here on point into page,
    // which stays unchanged to the end of the test.
    const auto* text = Named(page.stations, QStringLiteral("Numbers As Text"));
    QVERIFY(text);
    QCOMPARE(text->bitrate, 128);
    QCOMPARE(text->votes, 42);
    QCOMPARE(text->clickCount, 7);
    QVERIFY(text->hls);
    QVERIFY(text->lastCheckOk);
    QCOMPARE(text->lastChangeTime, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC));

    // A null is read as an empty text, an empty list or an invalid time, and the station stays.
    const auto* nulls = Named(page.stations, QStringLiteral("Nulls Where Text Goes"));
    QVERIFY(nulls);
    QVERIFY(nulls->homepage.isEmpty() && nulls->favicon.isEmpty() && nulls->country.isEmpty());
    QVERIFY(nulls->languages.isEmpty() && nulls->countryCode.isEmpty() && nulls->codec.isEmpty());
    QVERIFY(!nulls->lastChangeTime.isValid());

    const auto* unresolved = Named(page.stations, QStringLiteral("Nothing Resolved"));
    QVERIFY(unresolved);
    // With no resolved address, or one that is no address, the station's own url is played.
    QCOMPARE(unresolved->playAddress(), unresolved->url);
    const auto* notAddress = Named(page.stations, QStringLiteral("Resolved Not An Address"));
    QVERIFY(notAddress);
    QCOMPARE(notAddress->playAddress(), notAddress->url);
    const auto* hls = Named(page.stations, QStringLiteral("Live HLS"));
    QVERIFY(hls && hls->hls);
    QCOMPARE(hls->playAddress(), QStringLiteral("https://127.0.0.1:9/live/master.m3u8"));
    // The station handed to the player must carry the address to play, not the raw url.
    QCOMPARE(directory::AsStation(*hls).address, hls->playAddress());
    QCOMPARE(directory::AsStation(*hls).group, std::optional<QString>(QStringLiteral("quirks")));

    const auto* unknownRate = Named(page.stations, QStringLiteral("Bitrate Unknown"));
    QVERIFY(unknownRate);
    // An unknown bitrate is 0, while a click trend may well be negative.
    QCOMPARE(unknownRate->bitrate, 0);
    QCOMPARE(unknownRate->clickTrend, -12);
    const auto* floats = Named(page.stations, QStringLiteral("Float Votes"));
    QVERIFY(floats);
    QCOMPARE(floats->votes, 12);
    QCOMPARE(floats->bitrate, 96);
    // The count ends at the largest int, so adding even 1 to it would overflow.
    QCOMPARE(floats->clickCount, std::numeric_limits<int>::max());
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    QCOMPARE(floats->tags, (QStringList{QStringLiteral("quirks"), QStringLiteral("spaced")}));
    const auto* notWeb = Named(page.stations, QStringLiteral("Icon Not Web"));
    // An icon address that is not a web address is emptied, and the station is kept.
    QVERIFY(notWeb && notWeb->favicon.isEmpty());

    // Any character stays but those that would break a line of a label or a playlist.
    const QString odd = QStringLiteral("Radio \"Ümlaut\", 中文 & <b>Bold</b> #EXTINF:-1,Injected 😀");
    QVERIFY2(Named(page.stations, odd), "the name with odd characters");
  }

  void filterListsKeepEveryEntryWithAName() {
    auto directory = client({server_->server()});
    // The three lists are asked for at the same time, so their answers may come in any order and
    // the wait is for all of them.
    Answer<QList<directory::FilterValue>> tags, countries, languages;
    directory->tags(tags.done());
    directory->countries(countries.done());
    directory->languages(languages.done());
    WAIT_FOR(tags.got && countries.got && languages.got);
    QVERIFY(tags.got->ok() && countries.got->ok() && languages.got->ok());
    for (const auto* list : {&tags.got->value, &countries.got->value, &languages.got->value})
      for (const auto& value : *list) QVERIFY(!value.name.isEmpty());
    const auto japan = std::find_if(countries.got->value.begin(), countries.got->value.end(),
                                    [](auto& v) { return v.name == u"Japan"; });
    QVERIFY(japan != countries.got->value.end());
    QCOMPARE(japan->code, QStringLiteral("JP"));
    QCOMPARE(languages.got->value.first().code.size(), 2);
    QVERIFY(std::any_of(tags.got->value.begin(), tags.got->value.end(),
                        [](auto& v) { return v.name == u"counted as text" && v.stationCount == 12; }));
    // The lists too must ask with a limit; the query that lacks one is printed.
    for (const QJsonValue& query : server_->stats().value("queries").toArray())
      QVERIFY2(query.toString().contains("limit="), qPrintable(query.toString()));
  }

  void refreshAndClickCount() {
    auto directory = client({server_->server()});
    Answer<QList<DirectoryStation>> refreshed;
    // Five ids give two stations: the malformed one and the unknown 999999 bring nothing, and the
    // repeated 3 comes once. Station 77 in second place leaves the first to station 3, the order
    // asked.
    directory->refresh({StationUuid(3), StationUuid(77), QStringLiteral("../x"), StationUuid(3), StationUuid(999999)},
                       refreshed.done());
    WAIT_FOR(refreshed.got);
    QVERIFY2(refreshed.got->ok(), qPrintable(refreshed.got->error));
    QCOMPARE(refreshed.got->value.size(), 2);
    QCOMPARE(refreshed.got->value[1].name, QStringLiteral("Test Station 077"));

    Answer<QString> click, unknown, invalid;
    directory->countClick(StationUuid(5), click.done());
    directory->countClick(StationUuid(999999), unknown.done());
    directory->countClick(QStringLiteral("5/../../x"), invalid.done());
    WAIT_FOR(click.got && unknown.got && invalid.got);
    QVERIFY2(click.got->ok(), qPrintable(click.got->error));
    // A counted click answers with the address of the stream.
    QCOMPARE(click.got->value, QStringLiteral("http://127.0.0.1:9/stream/5.mp3"));
    QVERIFY(unknown.got->error.startsWith("The station directory did not count the start: did not find station"));
    QVERIFY(!invalid.got->ok());
    const QJsonObject stats = server_->stats();
    QCOMPARE(CountOf(stats, "clicks", StationUuid(5)), 1);
    // One request for the refresh and two for the clicks on 5 and 999999. The malformed id is
    // answered with an error and never sent, as its slashes and dots would change the path of the
    // request.
    QCOMPARE(stats.value("requests").toObject().value("normal").toInt(), 3);
  }

  // The mode is the name under which the server counts the requests to that address. It is empty
  // in the first two rows, where the connection fails before any request can be made.
  void aFailingServerHandsOverToTheNext_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reason");
    const QString refused = QStringLiteral("https://127.0.0.1:%1").arg(test_support::FreeLocalPort());
    QTest::newRow("refused") << refused << ""
                             << "Connection refused";
    QTest::newRow("certificate of no authority") << server_->stranger() << ""
                                                 << "certificate";
    QTest::newRow("HTTP 500") << server_->server("fail") << "fail"
                              << "answered HTTP 500";
    QTest::newRow("broken JSON") << server_->server("broken") << "broken"
                                 << "cannot be read (not JSON";
    QTest::newRow("web page") << server_->server("html") << "html"
                              << "cannot be read (not JSON";
    QTest::newRow("object for a list") << server_->server("object") << "object"
                                       << "cannot be read (not a list)";
    // The two rows at the limit differ in how it is passed: by a body that keeps coming, and by a
    // length announced beforehand.
    QTest::newRow("endless") << server_->server("huge") << "huge"
                             << "larger than 1 MB";
    QTest::newRow("announced too long") << server_->server("declared") << "declared"
                                        << "larger than 1 MB";
  }

  void aFailingServerHandsOverToTheNext() {
    QFETCH(QString, first);
    QFETCH(QString, mode);
    QFETCH(QString, reason);
    SearchQuery query;
    query.limit = 5;

    // The client with only the failing server shows the error the user would read; the one with a
    // second server shows the move to it.
    auto alone = client({first});
    auto directory = client({first, server_->server()});
    Answer<SearchPage> failed, moved, again;
    alone->search(query, failed.done());
    directory->search(query, moved.done());
    WAIT_FOR(failed.got && moved.got);
    QVERIFY(failed.got->error.startsWith("The station directory cannot be reached: 127.0.0.1:"));
    QVERIFY2(failed.got->error.contains(reason), qPrintable(failed.got->error));
    QVERIFY2(moved.got->ok(), qPrintable(moved.got->error));
    QCOMPARE(moved.got->value.stations.size(), 5);
    // The server that answered is asked first from now on.
    directory->search(query, again.done());
    WAIT_FOR(again.got);
    QVERIFY(again.got->ok());
    const QJsonObject requests = server_->stats().value("requests").toObject();
    // The second server answers both searches of the client that knows it.
    QCOMPARE(requests.value("normal").toInt(), 2);
    // One request came from each client's first search. Had the third search begun with the
    // failing server again, this would be 3.
    if (!mode.isEmpty()) QCOMPARE(requests.value(mode).toInt(), 2);
    // All three have answered, so a sum of 3 means that each callback ran exactly once.
    QCOMPARE(failed.calls + moved.calls + again.calls, 3);
  }

  void environmentNamesServersAndAuthority() {
    // The servers are separated by commas and tried in that order, the failing one first.
    qputenv("QUILLON_DIRECTORY_SERVERS", (server_->server("fail") + u',' + server_->server()).toUtf8());
    qputenv("QUILLON_DIRECTORY_CA_FILE", server_->authorityFile().toUtf8());
    directory::ClientOptions options;
    // The variable must win over this address: the request counted at the failing server below can
    // only come from the list in the environment.
    options.servers = {QStringLiteral("https://127.0.0.1:1")};
    DirectoryClient directory(options);
    // Unset before the first call, which shows that the client reads both variables when it is
    // made. It also keeps them from the clients of later tests.
    qunsetenv("QUILLON_DIRECTORY_SERVERS");
    qunsetenv("QUILLON_DIRECTORY_CA_FILE");
    Answer<QList<directory::FilterValue>> tags;
    directory.tags(tags.done());
    WAIT_FOR(tags.got);
    QVERIFY2(tags.got->ok(), qPrintable(tags.got->error));
    QCOMPARE(server_->stats().value("requests").toObject().value("fail").toInt(), 1);
  }

  void nothingIsAskedBeforeACallAndCancelledCallsStaySilent() {
    // The server answers after 3 s; the client gives up after 0.3 s.
    auto directory = std::make_unique<DirectoryClient>(directory_test::TestOptions(
        *server_, {server_->server("slow")}, programFolder(), std::chrono::milliseconds(300)));
    // Time with the event loop running, in which a client that asked something by itself would be
    // seen.
    QTest::qWait(50);
    QVERIFY(server_->stats().value("requests").toObject().isEmpty());
    Answer<SearchPage> beforeSent, inFlight, destroyed;
    // Cancelled before the event loop runs again, so it is not sent at all: the server is to see
    // two requests, not three.
    directory->cancel(directory->search({}, beforeSent.done()));
    const auto flying = directory->search({}, inFlight.done());
    directory->search({}, destroyed.done());
    WAIT_FOR(server_->stats().value("requests").toObject().value("slow").toInt() == 2);
    directory->cancel(flying);
    // Shorter than the client's 300 ms, so that the last search is still open when the client is
    // destroyed.
    QTest::qWait(100);
    directory.reset();
    // Carries the wait past the 300 ms limit, where a timer that outlived its call or its client
    // would show itself by an answer.
    QTest::qWait(400);
    QCOMPARE(beforeSent.calls + inFlight.calls + destroyed.calls, 0);
  }

  void iconsAreFetchedOnceAndKeptAsPng_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Icons are fitted into 64 x 64 with their proportions kept: 200 x 100 is scaled by 0.32 to 64
    // x 32. The smaller 32 x 32 is enlarged.
    QTest::newRow("PNG of 200 x 100") << "good.png" << QSize(64, 32);
    QTest::newRow("Windows icon of 32 x 32") << "favicon.ico" << QSize(64, 64);
  }

  void iconsAreFetchedOnceAndKeptAsPng() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    auto directory = client({server_->server()});
    DirectoryStation station;
    station.uuid = StationUuid(1007);
    station.favicon = server_->icon(name);
    QString first, second, third;
    int answers = 0;
    directory->icons().fetch(station, [&](const QString& path) {
      first = path;
      ++answers;
    });
    // Asked while the first fetch is still under way: both callbacks must get the same path from
    // one download.
    directory->icons().fetch(station, [&](const QString& path) {
      second = path;
      ++answers;
    });
    WAIT_FOR(answers == 2);
    QVERIFY(!first.isEmpty());
    QCOMPARE(second, first);
    QCOMPARE(QFileInfo(first).absolutePath(), programFolder() + "/station_icons");
    QCOMPARE(QImageReader(first).format(), QByteArray("png"));
    QCOMPARE(directory->icons().image(station.uuid).size(), size);
    QVERIFY(!directory->icons().icon(station.uuid).isNull());

    // A client started later finds it in the folder.
    auto later = client({server_->server()});
    // Found from the station's id alone, before this client has fetched anything.
    QCOMPARE(later->icons().cachedPath(station.uuid), first);
    later->icons().fetch(station, [&](const QString& path) {
      third = path;
      ++answers;
    });
    WAIT_FOR(answers == 3);
    QCOMPARE(third, first);
    // Three answers from two clients, and the server gave the icon out once.
    QCOMPARE(CountOf(server_->stats(), "icons", name), 1);
  }

  void aBrokenOrHugeIconIsAMissingIcon_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("garbage") << "garbage.png";
    QTest::newRow("over the size limit") << "huge.png";
    // At four bytes a pixel such a picture would take about 6.4 GB, far more than the file itself
    // suggests.
    QTest::newRow("claims 40000 x 40000") << "bomb.png";
    QTest::newRow("not found") << "nothing.png";
  }

  void aBrokenOrHugeIconIsAMissingIcon() {
    QFETCH(QString, name);
    auto directory = client({server_->server()});
    DirectoryStation station;
    station.uuid = StationUuid(1008);
    station.favicon = server_->icon(name);
    for (int round = 0; round < 2; ++round) {
      // New in each round, and optional because an empty path is a valid answer here: it tells "no
      // icon" from "not answered yet".
      std::optional<QString> path;
      directory->icons().fetch(station, [&](const QString& saved) { path = saved; });
      WAIT_FOR(path.has_value());
      QVERIFY(path->isEmpty());
      QVERIFY(directory->icons().image(station.uuid).isNull());
    }
    // Known missing: not fetched again the second time.
    QCOMPARE(CountOf(server_->stats(), "icons", name), 1);
  }

  void iconsOnlyFromTheWebAndOnlyForValidIds() {
    auto directory = client({server_->server()});
    // Each station is wrong in one point only: this one has a valid id and a local address, the
    // other a good icon and an id that would lead out of the icon folder if used as a file name.
    DirectoryStation local;
    local.uuid = StationUuid(1012);
    local.favicon = QStringLiteral("file:///etc/passwd");
    DirectoryStation badId;
    badId.uuid = QStringLiteral("../../icon");
    badId.favicon = server_->icon("good.png");
    int answers = 0;
    QString paths;
    for (const auto* station : {&local, &badId})
      directory->icons().fetch(*station, [&](const QString& path) {
        // Both paths are added up, so the result is empty only if both answers were.
        paths += path;
        ++answers;
      });
    WAIT_FOR(answers == 2);
    QVERIFY(paths.isEmpty());
    // Both were turned down before any request for an icon went out.
    QVERIFY(server_->stats().value("icons").toObject().isEmpty());
  }
};

QTEST_MAIN(DirectoryClientTest)
#include "directory_client_test.moc"
