// "Find stations" over a station directory of our own (HTTPS, tests/support/
// directory_server.py) and a scripted audio library: nothing is asked before the
// window opens; a search by Enter, its filters and pages as the table scrolls; Listen
// plays without adding and is counted once; Add writes the entry with its directory
// id, and the saved icon shows in the list and on the desktop's media controls; a
// directory that cannot be reached is said in the window, the results kept.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/desktop_bus/desktop_bus.h"
#include "player/directory/directory_client.h"
#include "player/shell/announcing_label.h"
#include "player/shell/directory_results_model.h"
#include "player/shell/find_stations_window.h"
#include "player/shell/main_window.h"
#include "player/stations/station_list_model.h"
#include "tests/directory/directory_server.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

using directory_test::DirectoryServer;
using directory_test::StationUuid;

namespace {

#define WAIT_FOR(condition) QVERIFY(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 8000))

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Jazz Cafe\r\nhttp://127.0.0.1:1/jazz\r\n";

int Requests(const DirectoryServer& server) {
  int total = 0;
  for (const QJsonValue& n : server.stats().value("requests").toObject()) total += n.toInt();
  return total;
}

}  // namespace

class FindStationsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DirectoryServer> server_;
  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<RecordingDesktop> desktop_;
  std::unique_ptr<MainWindow> form_;

  void useServer(const DirectoryServer& server) {
    qputenv("QUILLON_DIRECTORY_SERVERS", server.server().toUtf8());
    qputenv("QUILLON_DIRECTORY_CA_FILE", server.authorityFile().toUtf8());
  }
  FindStationsWindow& open() {
    form_->showFindStations();
    return *FindWindowOf(*form_);
  }
  const FindStationsWindow::Widgets& w() const { return FindWindowOf(*form_)->widgets(); }
  int rows() const { return FindWindowOf(*form_)->results().rowCount(); }
  // Types the name and presses Enter, as a user does.
  void search(const QString& name) {
    w().nameField->setFocus();
    w().nameField->setText(name);
    QTest::keyClick(w().nameField, Qt::Key_Return);
  }
  int rowNamed(const QString& name) const {
    const DirectoryResultsModel& results = FindWindowOf(*form_)->results();
    for (int row = 0; row < results.rowCount(); ++row)
      if (results.station(row).name == name) return row;
    return -1;
  }

 private slots:
  void initTestCase() { server_ = std::make_unique<DirectoryServer>(); }

  void init() {
    scripted_audio::Reset();
    server_->reset();
    useServer(*server_);
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_ = std::make_unique<RecordingDesktop>();
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", kStations);
    form_ = std::make_unique<MainWindow>(dir_->Path(), *desktop_);
    form_->show();
  }

  void cleanup() { form_.reset(); }

  // Enter searches; the filters come from the directory's lists; the table pages on
  // as it scrolls; failing stations show only when asked for.
  void searchesFiltersAndPages() {
    QTest::qWait(200);
    QCOMPARE(Requests(*server_), 0);
    FindStationsWindow& window = open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WAIT_FOR(w().tagBox->count() > 1 && w().countryBox->count() > 1 && w().languageBox->count() > 1);
    QVERIFY(w().countryBox->findData("JP") > 0);
    QVERIFY(w().tagBox->findText("jazz", Qt::MatchStartsWith) > 0);

    search("test station");
    WAIT_FOR(rows() == FindStationsWindow::kPageSize);
    QVERIFY2(w().status->text().contains("scroll"), qPrintable(w().status->text()));
    QScrollBar* bar = w().results->verticalScrollBar();
    // 240 stations so named, 24 of them failing their last check.
    for (int pages = 0; pages < 5 && rows() < 216; ++pages) {
      // The table lays its new rows out when the event loop runs.
      WAIT_FOR(bar->maximum() > bar->value());
      bar->setValue(bar->maximum());
      const int before = rows();
      WAIT_FOR(rows() > before || w().status->text().endsWith("found."));
    }
    QCOMPARE(rows(), 216);
    QCOMPARE(w().status->text(), QString("216 stations found."));

    w().showFailing->click();
    WAIT_FOR(rows() == FindStationsWindow::kPageSize && w().status->text().contains("scroll"));
    w().countryBox->setCurrentIndex(w().countryBox->findData("JP"));
    emit w().countryBox->activated(w().countryBox->currentIndex());
    w().orderBox->setCurrentText("Name");
    emit w().orderBox->activated(w().orderBox->currentIndex());
    WAIT_FOR(w().status->text() == "60 stations found.");
    const DirectoryResultsModel& results = window.results();
    QCOMPARE(results.station(0).name, QString("Test Station 002"));
    QCOMPARE(results.index(0, DirectoryResultsModel::CountryColumn).data().toString(), QString("Japan"));
    QCOMPARE(results.index(0, DirectoryResultsModel::FormatColumn).data().toString(), QString("MP3 192 kbit/s"));
    QVERIFY(desktop_->messages.empty());
  }

  // Listen plays the station at once, not added, and the directory counts it once;
  // Add stores it with its group and id, and its icon shows in the list and on the
  // desktop's media controls.
  void listensAndAdds() {
    FindStationsWindow& window = open();
    search("Icon Good");
    WAIT_FOR(rows() == 1);
    // At once, before the row was painted and its icon asked for.
    w().results->selectRow(0);
    w().listenButton->click();
    const std::u16string address = u"http://127.0.0.1:9/stream/1007.mp3";
    QTRY_VERIFY(!scripted_audio::OpenedUrls().empty());
    QCOMPARE(scripted_audio::OpenedUrls().back(), address);
    QTRY_COMPARE(Widgets(*form_).stationLabel->text(), QString("Icon Good"));
    QCOMPARE(StationsOf(*form_).rowCount(), 1);
    const QString uuid = StationUuid(1007);
    QTRY_COMPARE(server_->stats().value("clicks").toObject().value(uuid).toInt(), 1);
    // The icon reaches the media controls once it is saved.
    const QString art =
        QUrl::fromLocalFile(QString::fromStdString((dir_->Path() / "station_icons").string()) + "/" + uuid + ".png")
            .toString();
    QTRY_COMPARE(BusOf(*form_).nowPlaying().metadata().value("mpris:artUrl").toString(), art);
    WAIT_FOR(!window.results().index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    w().addButton->click();
    QCOMPARE(w().status->text(), QString("\"Icon Good\" is added to your stations."));
    QCOMPARE(StationsOf(*form_).rowCount(), 2);
    const std::string written = fileio::ReadWholeFile(dir_->Path() / "favorites.m3u");
    QVERIFY2(written.ends_with("#EXTINF:-1 radio-browser-uuid=\"" + uuid.toStdString() +
                               "\" group-title=\"quirks\",Icon Good\r\nhttp://127.0.0.1:9/stream/1007.mp3\r\n"),
             written.c_str());
    w().addButton->click();
    QCOMPARE(w().status->text(), QString("\"Icon Good\" is in your stations already."));
    QCOMPARE(StationsOf(*form_).rowCount(), 2);
    // Read anew, as at the next start: the id is there, and the saved icon beside it.
    QVERIFY(StationsOf(*form_).load().ok());
    QCOMPARE(StationsOf(*form_).station(1).station.value().directoryId, uuid);
    QVERIFY(!StationsOf(*form_).index(1).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!StationsOf(*form_).index(0).data(Qt::DecorationRole).isValid());
    // Playing the one added is no second click: only Listen counts.
    QCOMPARE(server_->stats().value("clicks").toObject().value(uuid).toInt(), 1);

    w().homepageButton->click();
    QCOMPARE(desktop_->opened.size(), std::size_t(1));
    QCOMPARE(desktop_->opened.front(), QUrl("https://example.org/1007"));
  }

  // Where the list is the stations folder, Add writes the station's file; the
  // folder keeps no id, so the address tells a station listed already, by any name.
  void addsToTheStationsFolder() {
    form_.reset();
    std::filesystem::create_directory(dir_->Path() / "stations");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Alpha", "http://127.0.0.1:1/a\r\n");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Six by hand", "HTTP://127.0.0.1:9/stream/6.mp3\r\n");
    form_ = std::make_unique<MainWindow>(dir_->Path(), *desktop_);
    open();
    search("Test Station 005");
    WAIT_FOR(rows() == 1);
    w().results->selectRow(0);
    w().addButton->click();
    QCOMPARE(w().status->text(), QString("\"Test Station 005\" is added to your stations."));
    const std::string file = fileio::ReadWholeFile(dir_->Path() / "stations" / "Test Station 005");
    QVERIFY2(file.starts_with("http://127.0.0.1:9/stream/5.mp3"), file.c_str());
    QCOMPARE(StationsOf(*form_).rowCount(), 3);
    const int added = StationsOf(*form_).rowOfAddress("http://127.0.0.1:9/stream/5.mp3");
    QVERIFY(added >= 0);
    QCOMPARE(StationsOf(*form_).directoryId(added), QString());
    w().addButton->click();
    QCOMPARE(w().status->text(), QString("\"Test Station 005\" is in your stations already."));

    search("Test Station 006");
    WAIT_FOR(rows() == 1 && FindWindowOf(*form_)->results().station(0).name == "Test Station 006");
    w().results->selectRow(0);
    w().addButton->click();
    QCOMPARE(w().status->text(), QString("\"Six by hand\" is in your stations already."));
    QCOMPARE(StationsOf(*form_).rowCount(), 3);
  }

  // The settings file may name the servers; each is tried in turn.
  void theSettingsNameTheServers() {
    form_.reset();
    qunsetenv("QUILLON_DIRECTORY_SERVERS");
    fileio::WriteWholeFile(dir_->Path() / "radio_config.cfg",
                           "[MAIN]\r\nDirectoryServers=" + server_->server("fail").toStdString() + ", " +
                               server_->server().toStdString() + "\r\n");
    form_ = std::make_unique<MainWindow>(dir_->Path(), *desktop_);
    open();
    search("Test Station 005");
    WAIT_FOR(rows() == 1);
    QVERIFY(server_->stats().value("requests").toObject().value("fail").toInt() >= 1);
  }

  // A directory that went away: the window says so where the status stands, keeps
  // the stations it showed, and the player goes on.
  void unreachableIsSaidInPlace() {
    auto gone = std::make_unique<DirectoryServer>();
    useServer(*gone);
    open();
    search("Test Station 01");
    WAIT_FOR(rows() == 9);
    gone.reset();
    search("Test Station 02");
    WAIT_FOR(w().status->text().startsWith("The station directory cannot be reached"));
    QVERIFY2(w().status->text().endsWith("The 9 stations below are from before."), qPrintable(w().status->text()));
    QCOMPARE(rows(), 9);
    QVERIFY(desktop_->messages.empty());
    Widgets(*form_).stationList->selectRow(0);
    ControllerOf(*form_).playOrStop();
    QTRY_COMPARE(Widgets(*form_).stationLabel->text(), QString("Jazz Cafe"));
  }
};

QTEST_MAIN(FindStationsTest)
#include "find_stations_test.moc"
