// Editing the station list from the window, with keys and the context menu, over a
// scripted audio library: finding by typing, removing and bringing back, moving, why
// the stations folder offers no Move, import and export through the desktop's file
// choice. What the model writes to disk is checked byte for byte in tests/stations.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/station_list_actions.h"
#include "player/shell/widgets.h"
#include "player/stations/station_list_model.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

const char kStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Jazz Café\r\nhttp://127.0.0.1:1/jazz\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Rock Hits\r\nhttp://127.0.0.1:1/rock\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Smooth Jazz\r\nhttp://127.0.0.1:1/smooth\r\n";

QStringList Shown(StationListView& list) {
  QStringList names;
  for (int row = 0; row < list.model()->rowCount(); ++row) names << list.model()->index(row, 0).data().toString();
  return names;
}

QStringList MenuItems(QMenu& menu, bool enabledOnly) {
  QStringList items;
  for (QAction* action : menu.actions()) {
    if (!action->isSeparator() && (!enabledOnly || action->isEnabled())) items << action->text();
  }
  return items;
}

}  // namespace

class StationEditingTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  std::unique_ptr<RecordingDesktop> desktop_;
  std::unique_ptr<MainWindow> form_;

  MainWindow& start() {
    form_ = std::make_unique<MainWindow>(dir_->Path(), *desktop_);
    form_->show();
    // The list's keys are shortcuts: they reach an active window only.
    form_->activateWindow();
    [this] { QVERIFY(QTest::qWaitForWindowActive(form_.get())); }();
    Widgets(*form_).stationList->setFocus();
    return *form_;
  }
  StationListView& list() const { return *Widgets(*form_).stationList; }

 private slots:
  void init() {
    scripted_audio::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_ = std::make_unique<RecordingDesktop>();
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", kStations);
  }

  void cleanup() { form_.reset(); }

  // Typed letters find stations by any part of the name, case and accents aside; the
  // rows in and out stay the list's own; Backspace and Esc take the text back.
  void typingFindsStations() {
    MainWindow& form = start();
    QLineEdit* field = Widgets(form).stationFilter;
    QVERIFY(!field->isVisible());
    QTest::keyClicks(&list(), "JAZZ");
    QCOMPARE(Shown(list()), QStringList({"Jazz Café", "Smooth Jazz"}));
    QVERIFY(field->isVisible());
    QCOMPARE(field->text(), QString("JAZZ"));
    list().selectRow(2);
    QCOMPARE(list().selectedRow(), 2);
    QTest::keyClicks(&list(), " c");  // a space belongs to the text once one is typed
    QCOMPARE(Shown(list()), QStringList({"Jazz Café"}));
    QTest::keyClick(&list(), Qt::Key_Backspace);
    QTest::keyClick(&list(), Qt::Key_Backspace);
    QCOMPARE(field->text(), QString("JAZZ"));
    QTest::keyClick(&list(), Qt::Key_Escape);
    QCOMPARE(field->text(), QString());
    QVERIFY(!field->isVisible());
    QCOMPARE(Shown(list()).size(), 3);
    QCOMPARE(list().selectedRow(), 2);
    // Without a text, Esc is the window's again: into the tray.
    QVERIFY(form.isVisible());
    QTest::keyClicks(&list(), "cafe");
    QCOMPARE(Shown(list()), QStringList({"Jazz Café"}));
  }

  // Delete removes the selected station from the file, Ctrl+Z brings it back where it
  // stood; Alt+Down moves one down and the selection follows it.
  void keysRemoveBringBackAndMove() {
    start();
    list().selectRow(0);
    QTest::keyClick(&list(), Qt::Key_Delete);
    QCOMPARE(Shown(list()), QStringList({"Rock Hits", "Smooth Jazz"}));
    QVERIFY(fileio::ReadWholeFile(dir_->Path() / "favorites.m3u").find("Jazz Caf") == std::string::npos);
    QTest::keyClick(&list(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Shown(list()), QStringList({"Jazz Café", "Rock Hits", "Smooth Jazz"}));
    QCOMPARE(fileio::ReadWholeFile(dir_->Path() / "favorites.m3u"), std::string(kStations));
    list().selectRow(0);
    QTest::keyClick(&list(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Shown(list()), QStringList({"Rock Hits", "Jazz Café", "Smooth Jazz"}));
    QCOMPARE(list().selectedRow(), 1);
    QVERIFY(desktop_->messages.empty());
  }

  void theMenuOffersWhatTheStationAllows() {
    MainWindow& form = start();
    QMenu menu;
    ActionsOf(form).fillMenu(menu, 0);
    QCOMPARE(MenuItems(menu, true),
             QStringList({"&Play", "&Add station...", "&Find stations...", "&Edit...", "&Remove", "Move &down",
                          "&Copy address", "&Import playlist...", "Import from a &link...", "E&xport list...",
                          "Export group \"Jazz\"..."}));
  }

  // A new user without favorites.m3u is told so at start, yet the list is open: the
  // menu offers Add and Import, and the first import creates the file.
  void aMissingListIsCreatedByItsFirstChange() {
    std::filesystem::remove(dir_->Path() / "favorites.m3u");
    MainWindow& form = start();
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QVERIFY2(desktop_->messages[0].message.text.startsWith("Cannot open file"),
             qPrintable(desktop_->messages[0].message.text));
    QMenu menu;
    ActionsOf(form).fillMenu(menu, -1);
    QCOMPARE(MenuItems(menu, true),
             QStringList({"&Add station...", "&Find stations...", "&Import playlist...", "Import from a &link..."}));
    QVERIFY(!MenuItems(menu, false).contains(StationsOf(form).editBlockedReason()));

    const std::filesystem::path pls = dir_->Path() / "first.pls";
    fileio::WriteWholeFile(pls, "[playlist]\nFile1=http://127.0.0.1:1/new\nTitle1=New One\nNumberOfEntries=1\n");
    desktop_->chosenFile = QString::fromStdString(pls.string());
    ActionsOf(form).importFile();
    QCOMPARE(desktop_->messages.back().message.text,
             QString("1 station added, 0 skipped (already in the list or without an address)."));
    QCOMPARE(Shown(list()), QStringList({"New One"}));
    QCOMPARE(fileio::ReadWholeFile(dir_->Path() / "favorites.m3u"),
             std::string("#EXTM3U\n#EXTINF:-1 group-title=\"\",New One\nhttp://127.0.0.1:1/new\n"));
  }

  // A name typed without a suffix is written with ".m3u"; one with a suffix stays as
  // typed; the suffix never replaces a file the dialog did not ask about.
  void exportAddsTheSuffixANameLacks() {
    MainWindow& form = start();
    QCOMPARE(desktop_->choices.size(), std::size_t{0});
    struct Row {
      const char* typed;
      const char* written;
    };
    for (const Row& row : {Row{"mine", "mine.m3u"}, Row{"kept.M3U", "kept.M3U"}, Row{"list.txt", "list.txt"},
                           Row{"dir.d/plain", "dir.d/plain.m3u"}}) {
      std::filesystem::create_directories(dir_->Path() / "dir.d");
      desktop_->chosenFile = QString::fromStdString((dir_->Path() / row.typed).string());
      ActionsOf(form).exportList(std::nullopt);
      QVERIFY2(std::filesystem::exists(dir_->Path() / row.written), row.typed);
      QCOMPARE(fileio::ReadWholeFile(dir_->Path() / row.written).substr(0, 8), std::string("#EXTM3U\n"));
    }
    QCOMPARE(desktop_->choices.back().defaultSuffix, QString("m3u"));
    QVERIFY(!std::filesystem::exists(dir_->Path() / "mine"));
    QVERIFY(desktop_->messages.empty());

    fileio::WriteWholeFile(dir_->Path() / "mine.m3u", "someone's own list\n");
    desktop_->chosenFile = QString::fromStdString((dir_->Path() / "mine").string());
    ActionsOf(form).exportList(std::nullopt);
    QCOMPARE(fileio::ReadWholeFile(dir_->Path() / "mine.m3u"), std::string("someone's own list\n"));
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QVERIFY2(desktop_->messages[0].message.text.contains("exists already"),
             qPrintable(desktop_->messages[0].message.text));
  }

  // The stations folder lists by name: Move is not offered, and the menu says why.
  void theStationsFolderSaysWhyNothingMoves() {
    std::filesystem::create_directory(dir_->Path() / "stations");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Alpha", "http://127.0.0.1:1/a\r\n");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Beta", "http://127.0.0.1:1/b\r\n");
    MainWindow& form = start();
    const QStringList listed = Shown(list());
    QCOMPARE(listed.size(), 2);
    QMenu menu;
    ActionsOf(form).fillMenu(menu, 0);
    const QStringList all = MenuItems(menu, false);
    const QStringList enabled = MenuItems(menu, true);
    QVERIFY(all.contains("Move &down") && !enabled.contains("Move &down"));
    QVERIFY(all.contains(StationsOf(form).moveBlockedReason()));
    QVERIFY(!StationsOf(form).moveBlockedReason().isEmpty());
    list().selectRow(0);
    QTest::keyClick(&list(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Shown(list()), listed);
    QCOMPARE(desktop_->messages.back().message.text, StationsOf(form).moveBlockedReason());
  }

  // Copy address reads the station's file anew; one that is gone says why in a box,
  // and the clipboard keeps what it held.
  void copyAddressCopiesOrSaysWhy() {
    std::filesystem::create_directory(dir_->Path() / "stations");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Alpha", "http://127.0.0.1:1/a\r\n");
    fileio::WriteWholeFile(dir_->Path() / "stations" / "Beta", "http://127.0.0.1:1/b\r\n");
    MainWindow& form = start();
    const QStringList listed = Shown(list());
    ActionsOf(form).copyAddress(static_cast<int>(listed.indexOf("Alpha")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://127.0.0.1:1/a"));
    QVERIFY(desktop_->messages.empty());
    std::filesystem::remove(dir_->Path() / "stations" / "Beta");
    ActionsOf(form).copyAddress(static_cast<int>(listed.indexOf("Beta")));
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    const Message& box = desktop_->messages[0].message;
    QVERIFY2(box.text.contains("File not found"), qPrintable(box.text));
    QCOMPARE(box.title, QString("Quillon"));
    QCOMPARE(box.icon, Message::Icon::None);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://127.0.0.1:1/a"));
  }

  // Import appends in order and skips what is listed; export writes what reads back.
  void importAndExportGoThroughTheChosenFile() {
    MainWindow& form = start();
    const std::filesystem::path pls = dir_->Path() / "sent.pls";
    fileio::WriteWholeFile(pls,
                           "[playlist]\nFile1=http://127.0.0.1:1/new\nTitle1=New One\n"
                           "File2=http://127.0.0.1:1/rock\nTitle2=Rock again\nNumberOfEntries=2\n");
    desktop_->chosenFile = QString::fromStdString(pls.string());
    ActionsOf(form).importFile();
    QCOMPARE(Shown(list()), QStringList({"Jazz Café", "Rock Hits", "Smooth Jazz", "New One"}));
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
    QCOMPARE(desktop_->messages[0].message.text,
             QString("1 station added, 1 skipped (already in the list or without an address)."));

    const std::filesystem::path out = dir_->Path() / "jazz.m3u";
    desktop_->chosenFile = QString::fromStdString(out.string());
    ActionsOf(form).exportList(QString("Jazz"));
    QCOMPARE(desktop_->choices.back().suggestedName, QString("Jazz.m3u"));
    const std::string exported = fileio::ReadWholeFile(out);
    QVERIFY2(exported.find("Jazz Caf") != std::string::npos && exported.find("Smooth Jazz") != std::string::npos &&
                 exported.find("Rock Hits") == std::string::npos,
             exported.c_str());
    desktop_->chosenFile.clear();  // cancelled: nothing happens
    ActionsOf(form).importFile();
    QCOMPARE(desktop_->messages.size(), std::size_t{1});
  }

  // A link is downloaded (a local web server here) and imported as a file is; one
  // that cannot be downloaded says why.
  void importFromALinkDownloadsIt() {
#if defined(__SANITIZE_THREAD__)
    QSKIP("ThreadSanitizer cannot follow a child process started from a program with threads");
#endif
    MainWindow& form = start();
    fileio::WriteWholeFile(dir_->Path() / "sent.m3u", "#EXTM3U\n#EXTINF:-1,Linked\nhttp://127.0.0.1:1/linked\n");
    QProcess server;
    server.setWorkingDirectory(QString::fromStdString(dir_->Path().string()));
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start("python3", {"-u", "-m", "http.server", "--bind", "127.0.0.1", "0"});
    QVERIFY(server.waitForStarted());
    QString port;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const QRegularExpressionMatch found =
              QRegularExpression(" port (\\d+)").match(QString::fromUtf8(server.peek(4096)));
          port = found.captured(1);
          return found.hasMatch();
        }(),
        10000);
    desktop_->typedText = QString("http://127.0.0.1:%1/sent.m3u").arg(port);
    ActionsOf(form).importLink();
    QTRY_COMPARE_WITH_TIMEOUT(desktop_->messages.size(), std::size_t{1}, 10000);
    QCOMPARE(Shown(list()).last(), QString("Linked"));
    desktop_->typedText = QString("http://127.0.0.1:%1/missing.m3u").arg(port);
    ActionsOf(form).importLink();
    QTRY_COMPARE_WITH_TIMEOUT(desktop_->messages.size(), std::size_t{2}, 10000);
    QVERIFY2(desktop_->messages[1].message.text.contains("404"), qPrintable(desktop_->messages[1].message.text));
    server.kill();
    server.waitForFinished();
  }
};

QTEST_MAIN(StationEditingTest)
#include "station_editing_test.moc"
