// A directory server that stalls or trickles is given up after the client's time-out,
// and the next server answers. Alone (SERIAL): the good server must answer within
// the same short time-out.

#include <QtTest>

#include <memory>

#include "player/directory/directory_client.h"
#include "tests/directory/directory_server.h"
#include "tests/support/temp_dir.h"

using directory::DirectoryClient;
using directory::SearchPage;
using directory_test::Answer;
using directory_test::DirectoryServer;

class DirectoryTimeoutsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DirectoryServer> server_;
  test_support::TempDir folder_{"quillon-directory-program-"};

  std::unique_ptr<DirectoryClient> client(const QStringList& servers) {
    return std::make_unique<DirectoryClient>(directory_test::TestOptions(
        *server_, servers, QString::fromStdString(folder_.Path().string()), std::chrono::milliseconds(500)));
  }

 private slots:
  void initTestCase() { server_ = std::make_unique<DirectoryServer>(); }
  void init() { server_->reset(); }

  void aServerTooSlowIsLeftForTheNext_data() {
    QTest::addColumn<QString>("mode");
    // No answer at all for 3 s, and an answer that keeps coming a byte at a time (no
    // pause long enough for a time-out between bytes to catch it).
    QTest::newRow("stalls") << "slow";
    QTest::newRow("trickles") << "trickle";
  }

  void aServerTooSlowIsLeftForTheNext() {
    QFETCH(QString, mode);
    auto alone = client({server_->server(mode)});
    auto directory = client({server_->server(mode), server_->server()});
    Answer<SearchPage> failed, moved;
    directory::SearchQuery query;
    query.limit = 5;
    alone->search(query, failed.done());
    directory->search(query, moved.done());
    QVERIFY(QTest::qWaitFor([&] { return failed.got && moved.got; }, 5000));
    QVERIFY2(failed.got->error.startsWith("The station directory cannot be reached: 127.0.0.1:"),
             qPrintable(failed.got->error));
    QVERIFY2(failed.got->error.contains("did not answer within 0.5 s"), qPrintable(failed.got->error));
    QVERIFY2(moved.got->ok(), qPrintable(moved.got->error));
    QCOMPARE(moved.got->value.stations.size(), 5);
    const QJsonObject requests = server_->stats().value("requests").toObject();
    QCOMPARE(requests.value(mode).toInt(), 2);
    QCOMPARE(requests.value("normal").toInt(), 1);
  }
};

QTEST_MAIN(DirectoryTimeoutsTest)
#include "directory_timeouts_test.moc"
