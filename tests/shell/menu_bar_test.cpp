// The window's menu bar on a shown and active window over a scripted audio library:
// every command with its key, no key claimed twice, each command enabled only where it
// can act, a menu's command doing what its key does, and the list of keys.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/fileio/file_access.h"
#include "player/playback/session.h"
#include "player/shell/main_window.h"
#include "player/shell/station_list_actions.h"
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
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttp://127.0.0.1:1/b\r\n";

QMenu& MenuOf(const QWidget& window, const char* name) {
  auto* menu = MenuBarOf(window).findChild<QMenu*>(QString::fromLatin1(name));
  Q_ASSERT(menu != nullptr);
  return *menu;
}

// The item of menu (or of a submenu) whose caption, without its ampersands, is caption.
QAction* Item(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      if (QAction* inner = Item(*action->menu(), caption)) return inner;
    }
    if (QString(action->text()).remove(QLatin1Char('&')) == caption) return action;
  }
  return nullptr;
}

// The window's keys, each with the widgets where it works (nullptr: the whole window).
std::multimap<QString, const QObject*> KeysOf(const QWidget& window) {
  std::multimap<QString, const QObject*> keys;
  for (const QAction* action : window.findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) {
      if (action->shortcutContext() == Qt::WindowShortcut) {
        if (action->associatedObjects().contains(&window)) keys.emplace(key.toString(), nullptr);
      } else {
        for (const QObject* widget : action->associatedObjects()) {
          if (!qobject_cast<const QMenu*>(widget)) keys.emplace(key.toString(), widget);
        }
      }
    }
  }
  for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) keys.emplace(shortcut->key().toString(), nullptr);
  return keys;
}

// The letter after a caption's single ampersand, lower case; none without one.
QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at < 0 || at + 1 >= caption.size() ? QChar() : caption.at(at + 1).toLower();
}

}  // namespace

class MenuBarTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test_support::TempDir> dir_;
  RecordingDesktop desktop_;

  std::filesystem::path folder() const { return dir_->Path(); }

  // Shown and active, as keys need; nothing selected, volume at 48.
  std::unique_ptr<MainWindow> start() {
    fileio::WriteWholeFile(folder() / "favorites.m3u", kStations);
    fileio::WriteWholeFile(folder() / "radio_config.cfg", "[MAIN]\r\nLAST=99\r\n");
    auto window = std::make_unique<MainWindow>(folder(), desktop_);
    if (!ShowActive(*window)) return nullptr;
    Widgets(*window).stationList->setFocus();
    return window;
  }

 private slots:
  void init() {
    sa::Reset();
    dir_ = std::make_unique<test_support::TempDir>();
    desktop_.notificationArea = true;
    desktop_.messages.clear();
    // The autostart entry goes to the test's own folder, never the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString((folder() / "config").string())));
  }

  void menusListEveryCommandWithItsKey_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    const auto row = [](const char* menu, const char* caption, const char* key) {
      QTest::newRow(caption) << menu << caption << key;
    };
    row("stationMenu", "Play", "Ctrl+P");
    row("stationMenu", "Pause", "Pause");
    row("stationMenu", "Back 10 seconds", "Left");
    row("stationMenu", "Forward 10 seconds", "Right");
    row("stationMenu", "Back 1 minute", "Shift+Left");
    row("stationMenu", "Forward 1 minute", "Shift+Right");
    row("stationMenu", "Live", "End");
    row("stationMenu", "Record", "Ctrl+R");
    row("stationMenu", "This title from its start", "");
    row("stationMenu", "The last 30 minutes", "");
    row("stationMenu", "Volume up", "Ctrl+Up");
    row("stationMenu", "Volume down", "Ctrl+Down");
    row("stationMenu", "Quit", "Ctrl+Q");
    row("stationsMenu", "Add station...", "Ins");
    row("stationsMenu", "Edit...", "F2");
    row("stationsMenu", "Remove", "Del");
    row("stationsMenu", "Undo removal", "Ctrl+Z");
    row("stationsMenu", "Move up", "Alt+Up");
    row("stationsMenu", "Move down", "Alt+Down");
    row("stationsMenu", "Copy address", "");
    row("stationsMenu", "Import playlist...", "");
    row("stationsMenu", "Import from a link...", "");
    row("stationsMenu", "Export list...", "");
    row("stationsMenu", "Find stations...", "Ctrl+F");
    row("viewMenu", "Recent titles...", "Ctrl+H");
    row("helpMenu", "Keys", "F1");
    row("helpMenu", "About", "");
  }

  void menusListEveryCommandWithItsKey() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    const auto window = start();
    QVERIFY(window);
    const QAction* item = Item(MenuOf(*window, menu.toLatin1().constData()), caption);
    QVERIFY2(item != nullptr, qPrintable(caption));
    QCOMPARE(item->shortcut().toString(), key);
  }

  // The menus' captions and the buttons' take different letters, whatever the Play
  // button shows; and no key belongs to two commands where both work.
  void noKeyIsClaimedTwice() {
    const auto window = start();
    QVERIFY(window);
    QStringList captions{"&Play", "&Stop"};
    for (const QPushButton* button : window->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      captions << button->text();
    }
    for (const QAction* menu : MenuBarOf(*window).actions()) captions << menu->text();
    std::map<QChar, QString> letters;
    for (const QString& caption : captions) {
      const QChar letter = Mnemonic(caption);
      if (letter.isNull() || caption == "&Play") continue;
      const auto [at, added] = letters.emplace(letter, caption);
      QVERIFY2(added, qPrintable(caption + " and " + at->second));
    }

    const std::multimap<QString, const QObject*> keys = KeysOf(*window);
    for (auto key = keys.begin(); key != keys.end(); ++key) {
      for (auto other = std::next(key); other != keys.end() && other->first == key->first; ++other) {
        QVERIFY2(key->second != nullptr && other->second != nullptr && key->second != other->second,
                 qPrintable(key->first));
      }
    }
    for (const char* key : {"Space", "Esc", "Ctrl+P", "Ctrl+F", "Ctrl+H", "Del", "Pause"}) {
      QVERIFY2(keys.count(key) == 1, key);
    }
  }

  // Enabled only where the command can act: with nothing selected, Play, Edit, Remove
  // and Copy cannot; playing, Stop, Pause and Record can; the volume at an end cannot
  // go further.
  void commandsAreEnabledWhereTheyCanAct() {
    const auto window = start();
    QVERIFY(window);
    QMenu& station = MenuOf(*window, "stationMenu");
    QMenu& stations = MenuOf(*window, "stationsMenu");
    QAction* play = Item(station, "Play");
    const auto enabled = [&](const QMenu& menu, const char* caption) { return Item(menu, caption)->isEnabled(); };
    QVERIFY(!play->isEnabled());
    QVERIFY(!enabled(station, "Pause") && !enabled(station, "Record") && !enabled(station, "Back 10 seconds"));
    QVERIFY(!enabled(stations, "Edit...") && !enabled(stations, "Remove") && !enabled(stations, "Copy address"));
    QVERIFY(!enabled(stations, "Undo removal") && !enabled(stations, "Move up"));
    QVERIFY(enabled(stations, "Add station...") && enabled(stations, "Find stations..."));

    Widgets(*window).stationList->selectRow(0);
    QVERIFY(play->isEnabled());
    QVERIFY(enabled(stations, "Edit...") && enabled(stations, "Remove") && enabled(stations, "Move down"));
    QVERIFY(!enabled(stations, "Move up"));
    QVERIFY(Item(stations, "Export group \"Jazz\"...")->isVisible());

    play->trigger();
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QCOMPARE(play->text(), QString("&Stop"));
    // The library plays before the UI thread has heard so: the actions follow that news.
    QTRY_VERIFY(enabled(station, "Pause") && enabled(station, "Record"));
    sa::SetShift(sa::LastStream(), 120'000, 30'000);
    QTRY_VERIFY(enabled(station, "Live"));
    Item(station, "Pause")->trigger();
    QVERIFY(Item(station, "Resume") != nullptr);
    QVERIFY(SessionOf(*window).isPaused());
    QCOMPARE(play->text(), QString("&Play"));
    QVERIFY(play->isEnabled());

    ControllerOf(*window).setVolume(100);
    QVERIFY(!enabled(station, "Volume up") && enabled(station, "Volume down"));
    ControllerOf(*window).setVolume(0);
    QVERIFY(enabled(station, "Volume up") && !enabled(station, "Volume down"));
  }

  // A menu's command does what its key does, once: the same action.
  void aMenuCommandDoesWhatItsKeyDoes() {
    const auto window = start();
    QVERIFY(window);
    StationListView& list = *Widgets(*window).stationList;
    list.selectRow(0);
    Item(MenuOf(*window, "stationsMenu"), "Remove")->trigger();
    QCOMPARE(StationsOf(*window).rowCount(), 1);
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(StationsOf(*window).rowCount(), 2);
    list.selectRow(0);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(StationsOf(*window).rowCount(), 1);
    Item(MenuOf(*window, "stationsMenu"), "Undo removal of \"Alpha\"")->trigger();
    QCOMPARE(StationsOf(*window).rowCount(), 2);

    list.selectRow(1);
    Item(MenuOf(*window, "stationMenu"), "Play")->trigger();
    QTRY_COMPARE(SessionOf(*window).state(), playback::State::Playing);
    QTest::keyClick(&list, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!SessionOf(*window).isPlaying());
    QCOMPARE(sa::OpenedUrls().size(), std::size_t{1});

    QVERIFY(recentWindowShown(*window) == false);
    Item(MenuOf(*window, "viewMenu"), "Recent titles...")->trigger();
    QVERIFY(recentWindowShown(*window));
    QVERIFY(desktop_.messages.empty());
  }

  // A key of the list whose command cannot act does nothing else there: Alt+Down while
  // a filter is typed neither moves the station nor moves the selection (which would
  // play the next station).
  void aKeyThatCannotActDoesNothingElse() {
    const auto window = start();
    QVERIFY(window);
    StationListView& list = *Widgets(*window).stationList;
    list.selectRow(0);
    QTest::keyClicks(&list, "a");
    QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(list.selectedRow(), 0);
    QVERIFY(!SessionOf(*window).isConnecting() && !SessionOf(*window).isPlaying());
    QCOMPARE(StationsOf(*window).name(0), QString("Alpha"));
    QVERIFY(desktop_.messages.empty());
  }

  // Even loudness, off at first: switched on it levels the session and is kept at close;
  // the next start begins with it on.
  void theLevellingSwitchLevelsAndIsKept() {
    {
      std::unique_ptr<MainWindow> window = start();
      QVERIFY(window);
      QAction* levelling = Item(MenuOf(*window, "stationMenu"), "Even loudness");
      QVERIFY(levelling->isCheckable() && !levelling->isChecked());
      QVERIFY(!SessionOf(*window).levelling());
      levelling->trigger();
      QCOMPARE(SessionOf(*window).levelling(), std::optional<float>(-18.0f));
    }
    QVERIFY(fileio::ReadWholeFile(folder() / "radio_config.cfg").find("Levelling=1") != std::string::npos);
    std::unique_ptr<MainWindow> again = std::make_unique<MainWindow>(folder(), desktop_);
    QVERIFY(Item(MenuOf(*again, "stationMenu"), "Even loudness")->isChecked());
    QVERIFY(SessionOf(*again).levelling());
  }

  // Station > Start with the desktop, beside Quit, and the tray's item are one switch
  // over the autostart entry: it shows what the file says whenever a menu opens, writes
  // it with the program's path, removes it, and says in a box why a write failed.
  void startWithTheDesktopFollowsTheAutostartEntry() {
    const std::filesystem::path entry = folder() / "config/autostart/io.github.quillon.Quillon.desktop";
    const auto window = start();
    QVERIFY(window);
    QMenu& station = MenuOf(*window, "stationMenu");
    QAction* autostart = Item(station, "Start with the desktop");
    QVERIFY(autostart && autostart->isCheckable() && !autostart->isChecked());
    QCOMPARE(station.actions().indexOf(autostart) + 1, station.actions().indexOf(Item(station, "Quit")));
    QMenu& tray = *TrayOf(*window).menu();
    emit tray.aboutToShow();
    QVERIFY(tray.actions().contains(autostart));

    autostart->trigger();
    QVERIFY(autostart->isChecked());
    const std::string exec = "\nExec=" + QCoreApplication::applicationFilePath().toStdString() + " --in-tray\n";
    QVERIFY(fileio::ReadWholeFile(entry).find(exec) != std::string::npos);
    std::filesystem::remove(entry);
    emit tray.aboutToShow();
    QVERIFY(!autostart->isChecked());
    autostart->trigger();
    QVERIFY(std::filesystem::exists(entry));
    autostart->trigger();
    QVERIFY(!std::filesystem::exists(entry) && !autostart->isChecked());
    QVERIFY(desktop_.messages.empty());

    // A file where the autostart folder would be.
    std::filesystem::remove_all(entry.parent_path());
    fileio::WriteWholeFile(entry.parent_path(), "");
    autostart->trigger();
    QVERIFY(!autostart->isChecked());
    QCOMPARE(desktop_.messages.size(), std::size_t{1});
    QCOMPARE(desktop_.messages.front().message.icon, Message::Icon::Error);
    QVERIFY(desktop_.messages.front().message.text.contains(QStringLiteral("cannot start with the desktop")));
    emit station.aboutToShow();
    QVERIFY(!autostart->isChecked());
  }

  // Station > Sleep timer: what is left shows in the frame's caption and the tray's
  // hint until it is cancelled, which the menu then offers no more.
  void theSleepTimerShowsWhatIsLeftUntilCancelled() {
    std::unique_ptr<MainWindow> window = start();
    QVERIFY(window);
    QMenu& station = MenuOf(*window, "stationMenu");
    QAction* cancel = Item(station, "Cancel the sleep timer");
    QVERIFY(cancel && !cancel->isEnabled());
    Item(station, "15 minutes")->trigger();
    QVERIFY(Widgets(*window).nowPlayingFrame->title().contains(QStringLiteral("sleep in 1")));
    QVERIFY(TrayOf(*window).hint().startsWith(QStringLiteral("sleep in 1")));
    QVERIFY(cancel->isEnabled());
    cancel->trigger();
    QVERIFY(!Widgets(*window).nowPlayingFrame->title().contains(QStringLiteral("sleep")));
    QVERIFY(TrayOf(*window).hint().isEmpty());
    QVERIFY(!cancel->isEnabled());
  }

  // Station > Alarms..., above Quit, opens the alarms' dialog over this window.
  void theAlarmsEntryOpensTheDialog() {
    std::unique_ptr<MainWindow> window = start();
    QVERIFY(window);
    QMenu& station = MenuOf(*window, "stationMenu");
    QAction* alarms = Item(station, "Alarms...");
    QVERIFY(alarms);
    const QList<QAction*> actions = station.actions();
    QVERIFY(actions.indexOf(alarms) < actions.indexOf(Item(station, "Quit")));
    // The dialog lives while it is open: what it was is noted then.
    QString shown;
    const QWidget* over = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      shown = dialog->objectName();
      over = dialog->parentWidget();
      dialog->close();
    });
    alarms->trigger();
    QCOMPARE(shown, QString("alarmsDialog"));
    QCOMPARE(over, window.get());
  }

  // "Find stations..." beside Download Radiolist runs the same command as Ctrl+F.
  void theFindButtonRunsFindStations() {
    const auto window = start();
    QVERIFY(window);
    auto* button = window->findChild<QPushButton*>("findStationsButton");
    QVERIFY(button != nullptr);
    QSignalSpy found(ActionsOf(*window).findAction(), &QAction::triggered);
    qInfo() << "find button wants" << button->sizeHint();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(found.count(), 1);
    QVERIFY(button->geometry().right() < Widgets(*window).downloadButton->x());
  }

  // The list of keys holds every key of the menus, and those without a menu item.
  void theKeysListHoldsEveryKey() {
    const auto window = start();
    QVERIFY(window);
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* table = window->findChild<QTreeWidget*>("keysTable");
    QVERIFY(table != nullptr && table->isVisible());
    QStringList listed;
    for (int row = 0; row < table->topLevelItemCount(); ++row) listed << table->topLevelItem(row)->text(0);
    for (const auto& [key, where] : KeysOf(*window)) {
      QVERIFY2(listed.contains(QKeySequence(key).toString(QKeySequence::NativeText)), qPrintable(key));
    }
    const auto commandOf = [&](const QString& key) {
      const int row = static_cast<int>(listed.indexOf(key));
      return row < 0 ? QString() : table->topLevelItem(row)->text(1);
    };
    QCOMPARE(commandOf("Del"), QString("Remove (in the station list)"));
    QCOMPARE(commandOf("Ctrl+P"), QString("Play or stop"));
    QCOMPARE(commandOf("Ctrl+Z"), QString("Undo the last removal (in the station list)"));
  }

 private:
  static bool recentWindowShown(const QWidget& window) {
    const auto* recent = window.findChild<QWidget*>("recentTitlesWindow");
    return recent != nullptr && recent->isVisible();
  }
};

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
