// The main window built for real in a temporary program folder: its controls, what
// start-up does with the settings and the station sources, and what closing writes.

#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/title_balloons.h"
#include "player/shell/tray_icon.h"
#include "player/shell/widgets.h"
#include "player/stations/station_list_model.h"
#include "tests/player_support/recording_desktop.h"
#include "tests/player_support/window_parts.h"
#include "tests/scripted_audio/scripted_audio.h"
#include "tests/support/temp_dir.h"

using namespace window_parts;

namespace {

// Two entries carry a group-title and the last has none. simpleFormFillsNamesAndAddresses expects
// the whole file to be read in the simple form then, so the mix of entries is what matters here.
const char kThreeStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttps://127.0.0.1:1/b\r\n"
    "#EXTINF:-1,Gamma\r\nhttp://127.0.0.1:1/c\r\n";

// The same three addresses with a group-title on every entry, the form in which names and groups
// both come through. Beta alone uses https, so a test that compares addresses also shows that the
// scheme is kept.
const char kTaggedStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttps://127.0.0.1:1/b\r\n"
    "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://127.0.0.1:1/c\r\n";

// Reads the rows through the view's own model, so this is the text the list shows, whereas
// Addresses and Groups read the station model behind it.
QStringList Items(const StationListView* list) {
  QStringList items;
  for (int i = 0; i < list->rowCount(); ++i) items << list->model()->index(i, 0).data().toString();
  return items;
}

const stations::StationListModel& Stations(const MainWindow& window) {
  return StationsOf(window);
}

QStringList Addresses(const MainWindow& window) {
  QStringList addresses;
  for (int i = 0; i < Stations(window).rowCount(); ++i)
    addresses << Stations(window).station(i).station.value().address;
  return addresses;
}

// A row without a group adds nothing, so the result can be shorter than the list and its positions
// need not match the rows. An empty result means that no station has a group.
QStringList Groups(const MainWindow& window) {
  QStringList groups;
  for (int i = 0; i < Stations(window).rowCount(); ++i) {
    if (const auto group = Stations(window).station(i).station.value().group) groups << *group;
  }
  return groups;
}

}  // namespace

// Each test writes files into a fresh folder, builds a MainWindow over it with start(), and reads
// the outcome from the window's widgets, the recording desktop and the scripted audio library.
// Start-up reads the files while the window is being constructed, so everything must be written
// before start(). The settings are written back by the time the window is destroyed, so a test
// that checks the file on disk first lets the window go, by leaving a block or with reset().
// Functions ending in _data supply the rows for the test of the same name.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Empty until init() has run, and replaced before every test and every data row, so a path taken
  // from folder() holds for one run only.
  std::unique_ptr<test_support::TempDir> dir_;
  // Lives as long as the test object and is handed to each window, so what it has recorded must be
  // cleared between tests.
  RecordingDesktop desktop_;
  // A reference to the live list, not a copy: it shows each message as it is recorded and goes
  // empty when init() clears the list. It must stay declared after desktop_, because members are
  // initialised in the order of declaration.
  const std::vector<ShownMessage>& boxes_ = desktop_.messages;

  std::filesystem::path folder() const { return dir_->Path(); }

  // The name is relative to the program folder. Parent folders are made first, which lets a test
  // write "stations/One" and get the stations folder with it.
  void write(const std::filesystem::path& name, const std::string& bytes) const {
    std::filesystem::create_directories((folder() / name).parent_path());
    fileio::WriteWholeFile(folder() / name, bytes);
  }

  // The window is built but not shown. Tests that need a visible window call show() themselves
  // and, where keys or clicks depend on it, wait until it is exposed.
  std::unique_ptr<MainWindow> start() { return std::make_unique<MainWindow>(folder(), desktop_); }

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no row sees
  // the streams, files or messages of the row before.
  void init() {
    scripted_audio::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.messages.clear();
    desktop_.opened.clear();
  }

  // A place is measured from the parent: the client area for the window's own controls, the frame
  // for the three labels inside it. Where sizesToText is true, the size is a lower bound, because
  // the label grows with its text and font; elsewhere it is exact.
  void controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sizesToText");
    // The caption is the volume with no settings file, 48, the same figure startWithoutSettings
    // expects on the bar.
    QTest::newRow("volumeLabel") << "volumeLabel"
                                 << "mainWindow" << QRect(0, 0, 40, 15) << "Volume: 48%" << true;
    QTest::newRow("volumeBar") << "volumeBar"
                               << "mainWindow" << QRect(75, 0, 121, 19) << "" << false;
    QTest::newRow("deviceBox") << "deviceBox"
                               << "mainWindow" << QRect(336, 0, 201, 23) << "" << false;
    QTest::newRow("stationList") << "stationList"
                                 << "mainWindow" << QRect(16, 27, 313, 305) << "" << false;
    QTest::newRow("groupLabel") << "groupLabel"
                                << "mainWindow" << QRect(336, 95, 3, 15) << "" << true;
    QTest::newRow("downloadButton") << "downloadButton"
                                    << "mainWindow" << QRect(415, 307, 122, 25) << "Download Radiolist" << false;
    QTest::newRow("findStationsButton") << "findStationsButton"
                                        << "mainWindow" << QRect(336, 307, 75, 25) << "Find stations..." << false;
    QTest::newRow("nowPlayingFrame") << "nowPlayingFrame"
                                     << "mainWindow" << QRect(16, 338, 497, 101) << "Currently playing" << false;
    QTest::newRow("titleLabel") << "titleLabel"
                                << "nowPlayingFrame" << QRect(8, 16, 483, 25) << "" << false;
    QTest::newRow("stationLabel") << "stationLabel"
                                  << "nowPlayingFrame" << QRect(3, 33, 491, 41) << "not playing" << false;
    QTest::newRow("bitrateLabel") << "bitrateLabel"
                                  << "nowPlayingFrame" << QRect(8, 80, 486, 13) << "" << false;
    QTest::newRow("scopeView") << "scopeView"
                               << "mainWindow" << QRect(16, 462, 265, 73) << "" << false;
    QTest::newRow("playButton") << "playButton"
                                << "mainWindow" << QRect(304, 510, 75, 25) << "&Play" << false;
    QTest::newRow("aboutButton") << "aboutButton"
                                 << "mainWindow" << QRect(415, 510, 75, 25) << "&About" << false;
    QTest::newRow("closeButton") << "closeButton"
                                 << "mainWindow" << QRect(533, 510, 75, 25) << "&Close" << false;
  }

  void controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, sizesToText);
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    // The search by object name goes through all descendants, so the labels inside nowPlayingFrame
    // are found from the window too.
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // The window's own controls keep their places within the client area, under the menu bar.
    const QPoint origin = control->parentWidget() == form.get() ? ClientOrigin(*form) : QPoint();
    QCOMPARE(control->pos() - origin, place.topLeft());
    if (sizesToText) {
      QVERIFY(control->width() >= place.width() && control->height() >= place.height());
    } else {
      QCOMPARE(control->size(), place.size());
    }
    // Stays empty for a control that is not a label, push button or group box, such as the volume
    // bar or the station list, which is why their rows expect an empty caption.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QPushButton*>(control)) text = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) text = box->title();
    QCOMPARE(text, caption);
  }

  void windowAndComponents() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    QCOMPARE(form->windowTitle(), QString("Quillon 0.1"));
    // The client area as it was, and the menu bar over it.
    QCOMPARE(form->size(), QSize(608, 535 + ClientOrigin(*form).y()));
    // The bar spans the full width and ends exactly where the client area begins. With a client
    // origin at y = 20, for example, the bar would be 608 by 20 and the window 555 high.
    QCOMPARE(MenuBarOf(*form).geometry(), QRect(0, 0, 608, ClientOrigin(*form).y()));
    QVERIFY(MenuBarOf(*form).height() > 0);
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
    // places of the controls rely on.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->font().family(), QString("Segoe UI"));
    QCOMPARE(form->font().pointSize(), 9);

    const MainWindowWidgets& w = Widgets(*form);
    QCOMPARE(w.volumeBar->minimum(), 0);
    QCOMPARE(w.volumeBar->maximum(), 100);
    QCOMPARE(w.deviceBox->isEditable(), false);
    QCOMPARE(w.stationList->selectionMode(), QAbstractItemView::SingleSelection);
    // The height is taken from row 0, so the playlist written above must yield at least one
    // station.
    QCOMPARE(w.stationList->visualRect(w.stationList->model()->index(0, 0)).height(), 15);

    const QPixmap play = w.playButton->icon().pixmap(16, 16);
    QCOMPARE(play.size(), QSize(16, 16));
    // Fails if no pixel of the icon has any colour, so a plain grey picture would not pass for the
    // play icon.
    QVERIFY(!play.toImage().allGray());
    QVERIFY(RenderTimerOf(*form).isActive());
    // In milliseconds: 1000 / 33 gives about 30 ticks a second.
    QCOMPARE(RenderTimerOf(*form).interval(), 33);
    QVERIFY(!TrayOf(*form).isActive());
  }

  void tabOrder() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    const QStringList expected{"stationList", "deviceBox",   "aboutButton",    "playButton",        "nowPlayingFrame",
                               "volumeBar",   "closeButton", "downloadButton", "findStationsButton"};
    QStringList chain;
    QWidget* widget = Widgets(*form).stationList;
    // The focus chain is a ring, so the walk ends when it comes back to the station list. Widgets
    // not named in expected, such as inner parts of the controls, are passed over. The limit of 20
    // names stops a walk that keeps meeting named controls without returning to its start.
    do {
      if (expected.contains(widget->objectName())) chain << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != Widgets(*form).stationList && chain.size() < 20);
    QCOMPARE(chain, expected);
  }

  void startWithoutSettings() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    QCOMPARE(Widgets(*form).volumeBar->value(), 48);
    QCOMPARE(Items(Widgets(*form).stationList), QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(Widgets(*form).stationList->selectedRow(), 0);
    QCOMPARE(Addresses(*form), QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "http://127.0.0.1:1/c"}));
    // The prefix "Group Title: " is not in the playlist; the program adds it to the bare
    // group-title value.
    QCOMPARE(Groups(*form), QStringList({"Group Title: Jazz", "Group Title: Rock", "Group Title: Pop"}));
    QVERIFY(!form->isMinimized());
    // A missing settings file is an ordinary first start: the defaults apply and no message
    // appears.
    QVERIFY(boxes_.empty());
  }

  // What writes killed half-way left beside the favourites goes at the next start.
  void startRemovesTheLeftoversOfKilledWrites() {
    write("favorites.m3u", kTaggedStations);
    // A child that ends at once and is waited for yields the ID of a process that no longer runs.
    // Without the wait it would remain a zombie whose ID still counts as existing, and the files
    // named after it might not pass for leftovers.
    const pid_t ended = ::fork();
    QVERIFY(ended >= 0);
    // _exit ends the child without running exit handlers or Qt's clean-up, which belong to the
    // parent process.
    if (ended == 0) _exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    // One leftover each for the favourites, their backup and the recent titles. With process ID
    // 4321 the first is named ".favorites.m3u.tmp-4321-3".
    for (const char* name : {".favorites.m3u.tmp-", ".favorites.m3u.bak.tmp-", ".recent_titles.txt.tmp-"})
      write(name + dead + "-3", "#EXTM3U\r\n");
    const auto form = start();
    QCOMPARE(Items(Widgets(*form).stationList), QStringList({"Alpha", "Beta", "Gamma"}));
    // The folder is listed while the window still lives, because closing it would add
    // radio_config.cfg. The list must then hold the playlist and nothing else.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      left.push_back(entry.path().filename().string());
    QCOMPARE(left, std::vector<std::string>({"favorites.m3u"}));
  }

  // A playlist far longer than one batch of the hand-over, in both forms: every
  // station arrives once, in order, with its own address and caption.
  void largePlaylistKeepsEveryStationInOrder_data() {
    QTest::addColumn<bool>("simple");
    QTest::newRow("tagged") << false;
    QTest::newRow("simple") << true;
  }

  void largePlaylistKeepsEveryStationInOrder() {
    QFETCH(bool, simple);
    constexpr int kStations = 20000;
    QString text = "#EXTM3U\n";
    QStringList names, urls, groups;
    for (int i = 0; i < kStations; ++i) {
      const QString n = QString::number(i);
      // Tagged entries get a group numbered like the station, so a group handed to the wrong
      // station shows up at once. Simple entries get none, and the expected list of groups stays
      // empty.
      text += simple ? "#EXTINF:-1,S" + n + "\n" : "#EXTINF:-1 group-title=\"G" + n + "\",S" + n + "\n";
      text += "http://127.0.0.1:1/" + n + "\n";
      names << "S" + n;
      urls << "http://127.0.0.1:1/" + n;
      if (!simple) groups << "Group Title: G" + n;
    }
    // These lines end in a bare line feed, while the short playlists use carriage return and line
    // feed, so both endings have to be read.
    write("favorites.m3u", text.toStdString());
    const auto form = start();
    QCOMPARE(Items(Widgets(*form).stationList), names);
    QCOMPARE(Addresses(*form), urls);
    QCOMPARE(Groups(*form), groups);
  }

  // The list has three rows, so 0 to 2 are valid. -1 stands for no saved selection and falls back
  // to row 0; -2, 3 and 1000 select nothing, which selectedRow() reports as -1. A leading $ marks
  // a hexadecimal number.
  void savedStationIndex_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("selected");
    QTest::newRow("minus one selects the first") << "-1" << 0;
    QTest::newRow("minus two selects nothing") << "-2" << -1;
    QTest::newRow("last station") << "2" << 2;
    QTest::newRow("just beyond the list") << "3" << -1;
    QTest::newRow("far beyond the list") << "1000" << -1;
    QTest::newRow("hex") << "$1" << 1;
  }

  void savedStationIndex() {
    QFETCH(QString, last);
    QFETCH(int, selected);
    write("favorites.m3u", kTaggedStations);
    write("radio_config.cfg", "[MAIN]\r\nLAST=" + last.toStdString() + "\r\n");
    const auto form = start();
    QCOMPARE(Widgets(*form).stationList->selectedRow(), selected);
    // Start-up went on past the selection.
    QCOMPARE(Widgets(*form).volumeBar->value(), 48);
  }

  // The number is cut to one byte and then limited by the bar's range of 0 to 100. 300 becomes 300
  // - 256 = 44; 150 fits a byte but stops at 100; -1 becomes 255 and also stops at 100; $1E is 30.
  // Text that is no number leaves the default of 48.
  void savedVolume_data() {
    QTest::addColumn<QString>("volume");
    QTest::addColumn<int>("slider");
    QTest::newRow("300 keeps the low 8 bits") << "300" << 44;
    QTest::newRow("150 is clamped by the bar") << "150" << 100;
    QTest::newRow("-1 is 255") << "-1" << 100;
    QTest::newRow("hex") << "$1E" << 30;
    QTest::newRow("not a number") << "abc" << 48;
  }

  void savedVolume() {
    QFETCH(QString, volume);
    QFETCH(int, slider);
    write("favorites.m3u", kTaggedStations);
    // Section and key are in lower case here and in capitals elsewhere, so the settings must be
    // found whatever the case.
    write("radio_config.cfg", "[main]\r\nvolume=" + volume.toStdString() + "\r\n");
    const auto form = start();
    QCOMPARE(Widgets(*form).volumeBar->value(), slider);
    // The controller must hold the value after the bar's limit, not the raw byte: for 150 both say
    // 100.
    QCOMPARE(ControllerOf(*form).volume(), slider);
  }

  void startTrayAndPlayLastAreRead() {
    write("favorites.m3u", kTaggedStations);
    // Neither switch is set with a plain 1, yet both must count as on. LAST=1 picks Beta, the
    // second station.
    write("radio_config.cfg", "[MAIN]\r\nStartTray=2\r\nPlayLast=257\r\nLAST=1\r\n");
    const auto form = start();
    QVERIFY(form->isMinimized());
    // The saved station is played at start.
    QTRY_VERIFY(!SessionOf(*form).isConnecting());
    // Exactly one address was opened, so the start played the saved station once and did not try
    // the first one.
    QCOMPARE(scripted_audio::OpenedUrls(), std::vector<std::u16string>{u"https://127.0.0.1:1/b"});
  }

  // The last column is compared with the number of groups: three when the playlist is the source,
  // none when the folder is. The names must stand in sorted order, because the test sorts the list
  // before comparing. A file's name is used whole, with its extension.
  void stationSource_data() {
    QTest::addColumn<bool>("stationsIsFolder");
    QTest::addColumn<bool>("stationsIsFile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("addresses");
    QTest::newRow("folder wins over favorites") << true << false << QStringList({"One", "Two.txt"}) << 0;
    QTest::newRow("plain file named stations") << false << true << QStringList({"Alpha", "Beta", "Gamma"}) << 3;
    QTest::newRow("favorites only") << false << false << QStringList({"Alpha", "Beta", "Gamma"}) << 3;
  }

  void stationSource() {
    QFETCH(bool, stationsIsFolder);
    QFETCH(bool, stationsIsFile);
    QFETCH(QStringList, names);
    QFETCH(int, addresses);
    write("favorites.m3u", kTaggedStations);
    if (stationsIsFolder) {
      write("stations/One", "http://127.0.0.1:1/one\r\n");
      write("stations/Two.txt", "http://127.0.0.1:1/two\r\n");
    }
    // Only a folder named stations takes the place of the playlist; a plain file of that name must
    // leave the favourites in use.
    if (stationsIsFile) write("stations", "not a folder\r\n");
    const auto form = start();
    QStringList listed = Items(Widgets(*form).stationList);
    listed.sort();  // the folder lists in the order the file system returns
    QCOMPARE(listed, names);
    // The playlist's addresses and groups are read only when there is no folder.
    QCOMPARE(Groups(*form).size(), addresses);
    QVERIFY(boxes_.empty());
  }

  void missingFavoritesIsReportedAndStartUpCompletes() {
    write("radio_config.cfg", "[MAIN]\r\nVOLUME=30\r\n");
    const auto form = start();
    QCOMPARE(boxes_.size(), std::size_t{1});
    const QString path = QString::fromStdString((folder() / "favorites.m3u").string());
    // Only the beginning is compared, because the reason that follows the path comes from the
    // system and its wording can differ. The length check below makes sure that some reason is
    // there.
    QVERIFY2(boxes_[0].message.text.startsWith("Cannot open file \"" + path + "\". "),
             qPrintable(boxes_[0].message.text));
    QVERIFY(boxes_[0].message.text.size() > QString("Cannot open file \"" + path + "\". ").size());
    QCOMPARE(boxes_[0].message.title, QString("Quillon"));
    QCOMPARE(boxes_[0].message.icon, Message::Icon::Error);
    QCOMPARE(Widgets(*form).stationList->rowCount(), 0);
    QCOMPARE(Widgets(*form).stationList->selectedRow(), -1);
    // The volume from the settings is still applied, which shows that start-up went on after the
    // message.
    QCOMPARE(Widgets(*form).volumeBar->value(), 30);
  }

  // The header must be the very first line, so even one empty line before it makes the file
  // unreadable as a playlist.
  void wrongFormat_data() {
    QTest::addColumn<QByteArray>("playlist");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no header") << QByteArray("#EXTINF:-1,A\r\nhttp://127.0.0.1:1/a\r\n");
    QTest::newRow("header not first") << QByteArray("\r\n#EXTM3U\r\n");
  }

  void wrongFormat() {
    QFETCH(QByteArray, playlist);
    write("favorites.m3u", playlist.toStdString());
    const auto form = start();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].message.text, QString("Wrong format m3u"));
    QCOMPARE(boxes_[0].message.title, QString("Quillon"));
    // No icon here, unlike a playlist that cannot be opened, which is reported as an error.
    QCOMPARE(boxes_[0].message.icon, Message::Icon::None);
    QCOMPARE(Widgets(*form).stationList->rowCount(), 0);
  }

  void simpleFormFillsNamesAndAddresses() {
    write("favorites.m3u", kThreeStations);
    const auto form = start();
    // Tagged entries in a simple-form file have no name of that form: their address stands in.
    QCOMPARE(Items(Widgets(*form).stationList),
             QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "Gamma"}));
    QCOMPARE(Addresses(*form), QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "http://127.0.0.1:1/c"}));
    // Two of the entries do have a group-title, but the simple form takes no groups from them.
    QVERIFY(Groups(*form).isEmpty());
    QVERIFY(boxes_.empty());
  }

  // Three runs over one folder: the first changes volume and station, the second finds them
  // restored and clears the selection, the third starts from that. Each block destroys its window,
  // so the settings are on disk before the next step looks at them.
  void closingWritesSettingsAndNextStartRestoresThem() {
    write("favorites.m3u", kTaggedStations);
    {
      const auto form = start();
      form->show();
      Widgets(*form).volumeBar->setValue(73);
      Widgets(*form).stationList->selectRow(2);
      QTest::mouseClick(Widgets(*form).closeButton, Qt::LeftButton);
      QVERIFY(!form->isVisible());
    }
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=73\r\nLAST=2\r\nDevice=1\r\n"));
    {
      const auto form = start();
      QCOMPARE(Widgets(*form).volumeBar->value(), 73);
      QCOMPARE(Widgets(*form).stationList->selectedRow(), 2);
      Widgets(*form).stationList->selectRow(-1);  // nothing selected at the end of this run
    }
    const auto form = start();
    // A run that ends with nothing selected leads to the first station at the next start, not to
    // an empty selection.
    QCOMPARE(Widgets(*form).stationList->selectedRow(), 0);
    QVERIFY(boxes_.empty());
  }

  void closingKeepsTheUsersOtherLines() {
    write("favorites.m3u", kTaggedStations);
    write("radio_config.cfg", "; my notes\r\n[MAIN]\r\nPlayLast=0\r\nStartTray=0\r\nVOLUME=20\r\n");
    // Starts and closes at once, so any change in the file is the program's own. Lines already
    // there keep their order, VOLUME is kept in its place, and the missing LAST and Device are
    // added at the end of the section.
    start().reset();
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(folder() / "radio_config.cfg")),
             QString("; my notes\r\n[MAIN]\r\nPlayLast=0\r\nStartTray=0\r\nVOLUME=20\r\nLAST=0\r\nDevice=1\r\n"));
  }

  void failedSettingsWriteIsReported() {
    write("favorites.m3u", kTaggedStations);
    // A folder under the settings file's name can be neither read nor overwritten as a file. The
    // single message expected below is the one for the failed write, so the failed read at start
    // must pass without one.
    std::filesystem::create_directory(folder() / "radio_config.cfg");  // cannot be read or replaced
    start().reset();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].message.text,
             "Unable to write to " + QString::fromStdString((folder() / "radio_config.cfg").string()));
    QCOMPARE(boxes_[0].message.icon, Message::Icon::Error);
  }

  void aboutAndDownloadCommands() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    QTest::mouseClick(Widgets(*form).aboutButton, Qt::LeftButton);
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].owner, nullptr);  // centred on the screen
    QCOMPARE(boxes_[0].message.title, QString("Quillon"));
    QVERIFY(boxes_[0].message.text.contains("Quillon"));
    QCOMPARE(boxes_[0].message.icon, Message::Icon::None);

    QTest::mouseClick(Widgets(*form).downloadButton, Qt::LeftButton);
    // The page is handed to the desktop object, which records it, so the test checks the address
    // without opening a browser.
    QCOMPARE(desktop_.opened, std::vector<QUrl>{QUrl("https://www.radio-browser.info/")});
  }

  // A group caption from a playlist is shown as written: markup in it is text.
  void groupCaptionShowsMarkupAsText() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    Widgets(*form).groupLabel->setText("Group Title: <i></i>Rock");
    // The label sizes itself to its text. Taken as markup, the empty tag pair would take no room
    // and both texts would be equally wide; shown as text, it makes the first one wider.
    const int withTags = Widgets(*form).groupLabel->width();
    Widgets(*form).groupLabel->setText("Group Title: Rock");
    QVERIFY2(withTags > Widgets(*form).groupLabel->width(), "the tags were taken for markup");
  }

  void deviceListOpensWhenTypedInto() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    Widgets(*form).deviceBox->clear();
    // Fixed entries replace the real devices so that the letter S has one match, "Speakers" at
    // index 2, while "Default" at index 1 is the current one.
    Widgets(*form).deviceBox->addItems({"No sound", "Default", "Speakers"});
    Widgets(*form).deviceBox->setCurrentIndex(1);
    // activated is sent when the user makes a choice, not when code changes the index, so the
    // count tells a choice from a mere look through the list.
    QSignalSpy choices(Widgets(*form).deviceBox, &QComboBox::activated);
    Widgets(*form).deviceBox->setFocus();
    QTest::keyClick(Widgets(*form).deviceBox, Qt::Key_S);
    QTRY_VERIFY(Widgets(*form).deviceBox->view()->isVisible());
    // Typing opens the list and moves only its highlight: the current device stays at index 1 and
    // no choice is announced until Return is pressed.
    QCOMPARE(Widgets(*form).deviceBox->currentIndex(), 1);
    QCOMPARE(choices.count(), 0);
    QTest::keyClick(Widgets(*form).deviceBox->view(), Qt::Key_Return);
    QCOMPARE(choices.count(), 1);
    QCOMPARE(Widgets(*form).deviceBox->currentIndex(), 2);
  }

  // Keys and selections in code only select; a double click is one click and one double
  // click, never two clicks (the second would stop what the first started).
  void stationListSaysOnlyTheUsersClicks() {
    write("favorites.m3u", kTaggedStations);
    const auto form = start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    StationListView* list = Widgets(*form).stationList;
    QSignalSpy clicks(list, &StationListView::stationClicked);
    QSignalSpy doubleClicks(list, &StationListView::stationDoubleClicked);
    // Selects row 1 from code, and the Down key then moves to row 2; neither may be announced as a
    // click.
    list->selectRow(1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedRow(), 2);
    QCOMPARE(clicks.count(), 0);
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(clicks.count(), 1);
    // takeFirst also removes the entry from the spy, so the count of clicks starts again from 0
    // for the double click below.
    QCOMPARE(clicks.takeFirst().at(0).toInt(), 0);
    QCOMPARE(list->selectedRow(), 0);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // A double click reaches the list as a press and release, then the double-click event, then
    // one more release, and these three calls replay that. If the last release were counted as a
    // click, clicks would hold 2 instead of 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.takeFirst().at(0).toInt(), 1);
  }
};

// Supplies main() with the application object that widgets need. The .moc file has to be included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
