// Which servers the directory client asks: named ones as they are, else the
// directory's name resolved to every address and each address to its name, kept in
// a file for a day, and a stale file when the name does not resolve. The name
// resolved here is localhost: the tests never leave the machine.

#include <QDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "player/directory/directory_client.h"
#include "player/directory/server_list.h"
#include "tests/directory/directory_server.h"
#include "tests/support/temp_dir.h"

using directory::CachedServers;
using directory::ServerList;
using directory::ServerListOptions;

namespace {

// The .invalid domain is reserved and never resolves, so a list that still comes back cannot be
// from a lookup.
const QString kUnresolvable = QStringLiteral("quillon-test.invalid");

struct Got {
  std::optional<QStringList> servers;
  QString error;
};

// Turns the callback of get() into a return value by waiting up to 10 s while the event loop runs.
// An empty optional means that no answer came, which differs from an answer with an empty list.
Got ServersOf(ServerListOptions options) {
  ServerList list(std::move(options));
  Got got;
  list.get([&](const QStringList& servers, const QString& error) {
    got.servers = servers;
    got.error = error;
  });
  // On failure the macro leaves its function with a bare return, which a function returning Got
  // cannot contain. The lambda gives it a void function to leave.
  [&] { QTRY_VERIFY_WITH_TIMEOUT(got.servers.has_value(), 10000); }();
  return got;
}

}  // namespace

class ServerListTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> folder_;
  QString file(const char* name) const { return QString::fromStdString(folder_->File(name)); }

 private slots:
  // Qt Test calls init() before each test function. A new folder each time keeps a list cached by
  // one test from answering in the next.
  void init() { folder_ = std::make_unique<test_support::TempDir>("quillon-directory-servers-"); }

  void namedServersAreTakenAsTheyAreWhenHttps() {
    const Got got = ServersOf({{QStringLiteral("https://b.example/"), QStringLiteral("http://plain.example"),
                                QStringLiteral("https://a.example:8443"), QStringLiteral("https://q.example/?x=1"),
                                QStringLiteral("https://b.example")},
                               file("servers.txt"),
                               kUnresolvable});
    QCOMPARE(*got.servers,
             (QStringList{QStringLiteral("https://b.example"), QStringLiteral("https://a.example:8443")}));
    // Named servers need no lookup, so nothing may be cached for them.
    QVERIFY(!QFile::exists(file("servers.txt")));
    // With the only named server refused, the error has to tell the user that https is required.
    QVERIFY(ServersOf({{QStringLiteral("http://plain.example")}, {}, kUnresolvable}).error.contains("https"));
  }

  void theNameResolvesToEveryAddressThenItsNameAndIsKeptForADay() {
    const Got resolved = ServersOf({{}, file("servers.txt"), QStringLiteral("localhost")});
    // This needs a machine on which a loopback address maps back to the name localhost.
    QVERIFY2(resolved.servers->contains(QStringLiteral("https://localhost")), qPrintable(resolved.servers->join(',')));
    const auto kept = directory::ReadServerCache(file("servers.txt"));
    QVERIFY(kept);
    QCOMPARE(kept->servers.size(), resolved.servers->size());
    // The stored time must be that of the lookup just made, since the age of the list is counted
    // from it.
    QVERIFY(kept->resolvedAt.secsTo(QDateTime::currentDateTimeUtc()) < 60);
    // Within the day the file answers; the name is not asked.
    QCOMPARE(ServersOf({{}, file("servers.txt"), kUnresolvable}).servers->size(), resolved.servers->size());
  }

  // Two days is past the one day a list stays fresh. The same old file is used twice: first the
  // lookup fails and the old list serves, then localhost resolves and replaces it. Had the failed
  // lookup marked the old list as fresh, the second call would still return old.example.
  void aStaleListServesOnlyWhenTheNameDoesNotResolve() {
    const QDateTime twoDaysAgo = QDateTime::currentDateTimeUtc().addDays(-2);
    QVERIFY(directory::WriteServerCache(file("servers.txt"), {twoDaysAgo, {QStringLiteral("https://old.example")}}));
    QCOMPARE(*ServersOf({{}, file("servers.txt"), kUnresolvable}).servers,
             QStringList{QStringLiteral("https://old.example")});
    QVERIFY(ServersOf({{}, file("servers.txt"), QStringLiteral("localhost")})
                .servers->contains(QStringLiteral("https://localhost")));
    // The new list must also reach the file, not just the caller.
    QVERIFY(directory::ReadServerCache(file("servers.txt"))->resolvedAt > twoDaysAgo);
  }

  // Goes through the client instead of ServerList, because the sentence checked here is the one a
  // search hands to its caller. The folder is new, so there is no cached list to fall back on.
  void noListAndNoNameIsAnErrorTheUserCanRead() {
    directory::ClientOptions options;
    options.programFolder = QString::fromStdString(folder_->Path().string());
    options.lookupName = kUnresolvable;
    directory::DirectoryClient client(options);
    std::optional<directory::Result<directory::SearchPage>> got;
    client.search({}, [&](const auto& result) { got = result; });
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
    QVERIFY2(got->error.startsWith(
                 "The station directory cannot be reached: the name quillon-test.invalid does not resolve"),
             qPrintable(got->error));
  }

  // No servers are named and the lookup name in TestOptions cannot resolve, so the file is the one
  // way for the client to find the server.
  void theClientAsksTheServersOfItsFile() {
    directory_test::DirectoryServer server;
    const QString program = QString::fromStdString(folder_->Path().string());
    // The name must be the one the client looks for in its program folder, and the current time
    // makes the list fresh, so no lookup is due.
    QVERIFY(directory::WriteServerCache(QDir(program).filePath("directory_servers.txt"),
                                        {QDateTime::currentDateTimeUtc(), {server.server()}}));
    directory::DirectoryClient client(directory_test::TestOptions(server, {}, program));
    std::optional<directory::Result<QList<directory::FilterValue>>> got;
    client.countries([&](const auto& result) { got = result; });
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 5000);
    QVERIFY2(got->ok(), qPrintable(got->error));
    // Countries in the answer show that the request reached the server; an empty list could pass
    // as success without that.
    QVERIFY(!got->value.isEmpty());
  }
};

// The macro supplies main() with an application object, whose event loop the waits above need. The
// moc file is included after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(ServerListTest)
#include "server_list_test.moc"
