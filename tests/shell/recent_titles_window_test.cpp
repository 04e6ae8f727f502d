// "Recent titles" over what is kept of the station playing: a title whose start is still
// kept is heard again or saved from its start; one of another station, or no longer
// kept, offers neither. The selection across new titles, and clearing, which asks.

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/history/recent_titles_model.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/recent_titles_window.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace sa = scripted_audio;

class RecentTitlesWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;

  static void announce(const std::string& title) {
    sa::SetTag(sa::LastStream(), BASS_TAG_META, "StreamTitle='" + title + "';");
    sa::FireSync(sa::LastStream(), BASS_SYNC_META, 0);
  }

  static QPushButton* button(QWidget& window, const char* name) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
      if (button->accessibleName() == QLatin1String(name)) return button;
    return nullptr;
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
  }

  void aKeptTitleIsHeardAgainAndSavedFromItsStart() {
    fileio::WriteWholeFile(dir_->Path() / "favorites.m3u", "#EXTM3U\r\n#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:1/a\r\n");
    fileio::WriteWholeFile(dir_->Path() / "recent_titles.txt", "");
    MainWindow window(dir_->Path(), desktop_);
    ControllerOf(window).playOrStop();
    QTRY_COMPARE(SessionOf(window).state(), playback::State::Playing);
    // Once the station is named: its titles are listed under that name.
    QTRY_COMPARE(Widgets(window).stationLabel->text(), QString("Alpha"));
    sa::SetShift(sa::LastStream(), 60'000, 0);
    announce("Kept Song");
    // Listed as it is shown.
    QTRY_COMPARE(Widgets(window).titleLabel->text(), QString("Kept Song"));
    window.showRecentTitles();
    auto* recent = window.findChild<RecentTitlesWindow*>();
    QVERIFY(recent);
    QPushButton* listen = button(*recent, "Listen again");
    QPushButton* save = button(*recent, "Save from its start");
    QVERIFY(listen && save);
    QTRY_VERIFY(listen->isEnabled() && save->isEnabled());

    sa::ClearCalls();
    QTest::qWait(300);
    listen->click();
    std::string move;
    for (const std::string& call : sa::Calls())
      if (call.rfind("BASS_ChannelSetShift ", 0) == 0) move = call;
    const long behind = std::stol(move.substr(std::string("BASS_ChannelSetShift ").size()));
    QVERIFY2(behind >= 300 && behind < 3000, move.c_str());
    save->click();
    QCOMPARE(sa::Recordings().size(), std::size_t{1});
    QCOMPARE(sa::Recordings()[0].flags, DWORD{BASS_RECORD_SAVE});
    QVERIFY(sa::Recordings()[0].behindMs >= 300);

    // Of a title no longer kept, neither.
    sa::SetShift(sa::LastStream(), 100, 0);
    recent->hide();
    recent->show();
    QVERIFY(!listen->isEnabled() && !save->isEnabled());
  }

  // The selected title stays selected while new titles come in above it (and the
  // oldest goes), and the buttons act on it, not on the newest.
  void theSelectionStaysAcrossNewTitles() {
    history::RecentTitlesModel titles(dir_->Path());
    titles.load();
    titles.add("Alpha", "Oldest");
    titles.add("Alpha", "First Song");
    titles.add("Alpha", "Second Song");
    RecentTitlesWindow window(titles, desktop_, QString(), {}, nullptr);
    window.show();
    auto* table = window.findChild<QTableView*>("recentTitles");
    table->selectRow(1);
    QCOMPARE(window.chosenTitle(), QString("First Song"));
    // One beyond the most kept: "Oldest" goes, the selected title stays.
    for (int i = 0; i < history::kMaxRecentTitles - 2; ++i) titles.add("Alpha", QString("Later %1").arg(i));
    QCOMPARE(window.chosenTitle(), QString("First Song"));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), history::kMaxRecentTitles - 1);
    button(window, "Copy title")->click();
    QCOMPARE(QApplication::clipboard()->text(), QString("First Song"));
  }

  // "Clear list" asks first; No keeps the list and its file.
  void clearingAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the list") << false;
    QTest::newRow("Yes clears it") << true;
  }

  void clearingAsksFirst() {
    QFETCH(bool, yes);
    history::RecentTitlesModel titles(dir_->Path());
    titles.load();
    titles.add("Alpha", "Some Song");
    RecentTitlesWindow window(titles, desktop_, QString(), {}, nullptr);
    desktop_.questions.clear();
    desktop_.answerYes = yes;
    button(window, "Clear list")->click();
    QCOMPARE(desktop_.questions.size(), std::size_t{1});
    QCOMPARE(desktop_.questions[0].owner, &window);
    QCOMPARE(desktop_.questions[0].message.text, QString("Clear the list of recent titles?"));
    QCOMPARE(titles.rowCount(), yes ? 0 : 1);
    QCOMPARE(fileio::ReadWholeFile(titles.filePath()).empty(), yes);
    QVERIFY(desktop_.messages.empty());
  }
};

QTEST_MAIN(RecentTitlesWindowTest)
#include "recent_titles_window_test.moc"
