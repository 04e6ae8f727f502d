// The main window built for real in a temporary program folder: its controls, what
// start-up does with the settings and the station sources, and what closing writes.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/fileio/file_access.h"
#include "platform/ui/test_hooks.h"
#include "player/shell/Unit1.h"
#include "player/playback/playback_state.h"
#include "player/shell/program_state.h"
#include "tests/scripted_audio/scripted_audio.h"

namespace {

struct ShownBox {
  HWND owner;
  QString text;
  QString caption;
  UINT type;
};

const char kThreeStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttps://127.0.0.1:1/b\r\n"
    "#EXTINF:-1,Gamma\r\nhttp://127.0.0.1:1/c\r\n";

const char kTaggedStations[] =
    "#EXTM3U\r\n"
    "#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:1/a\r\n"
    "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttps://127.0.0.1:1/b\r\n"
    "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://127.0.0.1:1/c\r\n";

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownBox> boxes_;
  std::vector<std::pair<QString, QString>> shellCalls_;

  std::filesystem::path Folder() const { return dir_->path().toStdString(); }

  void Write(const std::filesystem::path& name, const std::string& bytes) const {
    std::filesystem::create_directories((Folder() / name).parent_path());
    fileio::WriteWholeFile(Folder() / name, bytes);
  }

  std::unique_ptr<TForm1> Start() const { return std::make_unique<TForm1>(Folder()); }

 private slots:
  void init() {
    scripted_audio::Reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    boxes_.clear();
    shellCalls_.clear();
    quillui::SetMessageBoxHook([this](HWND owner, const std::u16string& text, const std::u16string& caption,
                                      UINT type) {
      boxes_.push_back({owner, QString::fromStdU16String(text), QString::fromStdU16String(caption), type});
      return IDOK;
    });
    quillui::SetShellExecuteHook([this](const std::u16string& verb, const std::u16string& file) {
      shellCalls_.emplace_back(QString::fromStdU16String(verb), QString::fromStdU16String(file));
      return SE_OPENED;
    });
  }

  void cleanup() {
    quillui::SetMessageBoxHook({});
    quillui::SetShellExecuteHook({});
  }

  void controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sizesToText");
    QTest::newRow("Label1") << "Label1" << "Form1" << QRect(0, 0, 40, 15) << "Volume: 48%" << true;
    QTest::newRow("ScrollBar1") << "ScrollBar1" << "Form1" << QRect(75, 0, 121, 19) << "" << false;
    QTest::newRow("ComboBox1") << "ComboBox1" << "Form1" << QRect(336, 0, 201, 23) << "" << false;
    QTest::newRow("ListBox1") << "ListBox1" << "Form1" << QRect(16, 27, 313, 305) << "" << false;
    QTest::newRow("Label2") << "Label2" << "Form1" << QRect(336, 95, 3, 15) << "" << true;
    QTest::newRow("Button4") << "Button4" << "Form1" << QRect(415, 307, 122, 25) << "Download Radiolist" << false;
    QTest::newRow("GroupBox2") << "GroupBox2" << "Form1" << QRect(16, 338, 497, 101) << "Currently playing"
                               << false;
    QTest::newRow("Label3") << "Label3" << "GroupBox2" << QRect(8, 16, 483, 25) << "" << false;
    QTest::newRow("Label4") << "Label4" << "GroupBox2" << QRect(3, 33, 491, 41) << "not playing" << false;
    QTest::newRow("Label5") << "Label5" << "GroupBox2" << QRect(8, 80, 486, 13) << "" << false;
    QTest::newRow("PaintFrame") << "PaintFrame" << "Form1" << QRect(16, 462, 265, 73) << "" << false;
    QTest::newRow("Button1") << "Button1" << "Form1" << QRect(304, 510, 75, 25) << "&Play" << false;
    QTest::newRow("Button3") << "Button3" << "Form1" << QRect(415, 510, 75, 25) << "&About" << false;
    QTest::newRow("Button2") << "Button2" << "Form1" << QRect(533, 510, 75, 25) << "&Close" << false;
  }

  void controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, sizesToText);
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), place.topLeft());
    if (sizesToText) {
      QVERIFY(control->width() >= place.width() && control->height() >= place.height());
    } else {
      QCOMPARE(control->size(), place.size());
    }
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QPushButton*>(control)) text = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) text = box->title();
    QCOMPARE(text, caption);
  }

  void windowAndComponents() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    QCOMPARE(form->windowTitle(), QString("Quillon 0.1"));
    QCOMPARE(form->size(), QSize(608, 535));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->font().family(), QString("Segoe UI"));
    QCOMPARE(form->font().pointSize(), 9);

    QCOMPARE(form->ScrollBar1->minimum(), 0);
    QCOMPARE(form->ScrollBar1->maximum(), 100);
    QCOMPARE(form->ComboBox1->isEditable(), false);
    QCOMPARE(form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(form->ListBox1->visualItemRect(form->ListBox1->item(0)).height(), 15);

    QCOMPARE(form->ImageList1->Count(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(form->ImageList1->GetBitmap(i).size(), QSize(16, 16));
      QVERIFY(!form->ImageList1->GetBitmap(i).toImage().allGray());
    }
    QVERIFY(!form->Button1->icon().isNull());
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->Timer1->interval(), 20000);
    QVERIFY(form->TimerRender->isActive());
    QCOMPARE(form->TimerRender->interval(), 33);
    QVERIFY(!form->JvTrayIcon1->Active());
  }

  void tabOrder() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    const QStringList expected{"ListBox1", "ComboBox1", "Button3", "Button1",
                               "GroupBox2", "ScrollBar1", "Button2", "Button4"};
    QStringList chain;
    QWidget* widget = form->ListBox1;
    do {
      if (expected.contains(widget->objectName())) chain << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != form->ListBox1 && chain.size() < 20);
    QCOMPARE(chain, expected);
  }

  void startWithoutSettings() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    QCOMPARE(form->ScrollBar1->value(), 48);
    QCOMPARE(int(VolumePercent), 48);
    QCOMPARE(Items(form->ListBox1), QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(form->ListBox1->ItemIndex(), 0);
    QCOMPARE(form->URLSender,
             QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "http://127.0.0.1:1/c"}));
    QCOMPARE(form->group, QStringList({"Group Title: Jazz", "Group Title: Rock", "Group Title: Pop"}));
    QVERIFY(!form->minimize);
    QVERIFY(boxes_.empty());
    QVERIFY(MainWindowHandle != 0);
    QVERIFY(IsWindow(MainWindowHandle));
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
      text += simple ? "#EXTINF:-1,S" + n + "\n" : "#EXTINF:-1 group-title=\"G" + n + "\",S" + n + "\n";
      text += "http://127.0.0.1:1/" + n + "\n";
      names << "S" + n;
      urls << "http://127.0.0.1:1/" + n;
      if (!simple) groups << "Group Title: G" + n;
    }
    Write("favorites.m3u", text.toStdString());
    const auto form = Start();
    QCOMPARE(Items(form->ListBox1), names);
    QCOMPARE(form->URLSender, urls);
    QCOMPARE(form->group, groups);
  }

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
    Write("favorites.m3u", kTaggedStations);
    Write("radio_config.cfg", "[MAIN]\r\nLAST=" + last.toStdString() + "\r\n");
    const auto form = Start();
    QCOMPARE(form->ListBox1->ItemIndex(), selected);
    // Start-up went on past the selection.
    QCOMPARE(form->ScrollBar1->value(), 48);
    QVERIFY(IsWindow(MainWindowHandle));
  }

  void savedVolume_data() {
    QTest::addColumn<QString>("volume");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("volumePercent");
    QTest::newRow("300 keeps the low 8 bits") << "300" << 44 << 44;
    QTest::newRow("150 is clamped by the slider") << "150" << 100 << 150;
    QTest::newRow("-1 is 255") << "-1" << 100 << 255;
    QTest::newRow("hex") << "$1E" << 30 << 30;
    QTest::newRow("not a number") << "abc" << 48 << 48;
  }

  void savedVolume() {
    QFETCH(QString, volume);
    QFETCH(int, slider);
    QFETCH(int, volumePercent);
    Write("favorites.m3u", kTaggedStations);
    Write("radio_config.cfg", "[main]\r\nvolume=" + volume.toStdString() + "\r\n");
    const auto form = Start();
    QCOMPARE(form->ScrollBar1->value(), slider);
    QCOMPARE(int(VolumePercent), volumePercent);
  }

  void startTrayAndPlayLastAreRead() {
    Write("favorites.m3u", kTaggedStations);
    Write("radio_config.cfg", "[MAIN]\r\nStartTray=2\r\nPlayLast=257\r\nLAST=1\r\n");
    const auto form = Start();
    QVERIFY(form->minimize);
    // The saved station is played at start.
    QTRY_VERIFY(ConnectThread == 0);
    QCOMPARE(scripted_audio::OpenedUrls(), std::vector<std::u16string>{u"https://127.0.0.1:1/b"});
  }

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
    Write("favorites.m3u", kTaggedStations);
    if (stationsIsFolder) {
      Write("stations/One", "http://127.0.0.1:1/one\r\n");
      Write("stations/Two.txt", "http://127.0.0.1:1/two\r\n");
    }
    if (stationsIsFile) Write("stations", "not a folder\r\n");
    const auto form = Start();
    QStringList listed = Items(form->ListBox1);
    listed.sort();  // the folder lists in the order the file system returns
    QCOMPARE(listed, names);
    QCOMPARE(form->URLSender.size(), addresses);
    QVERIFY(boxes_.empty());
  }

  void missingFavoritesIsReportedAndStartUpCompletes() {
    Write("radio_config.cfg", "[MAIN]\r\nVOLUME=30\r\n");
    const auto form = Start();
    QCOMPARE(boxes_.size(), std::size_t{1});
    const QString path = QString::fromStdString((Folder() / "favorites.m3u").string());
    QVERIFY2(boxes_[0].text.startsWith("Cannot open file \"" + path + "\". "), qPrintable(boxes_[0].text));
    QVERIFY(boxes_[0].text.size() > QString("Cannot open file \"" + path + "\". ").size());
    QCOMPARE(boxes_[0].caption, QString("Quillon"));
    QCOMPARE(boxes_[0].type & 0xF0, MB_ICONERROR);
    QCOMPARE(form->ListBox1->count(), 0);
    QCOMPARE(form->ListBox1->ItemIndex(), -1);
    QCOMPARE(form->ScrollBar1->value(), 30);
    QVERIFY(IsWindow(MainWindowHandle));
  }

  void wrongFormat_data() {
    QTest::addColumn<QByteArray>("playlist");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no header") << QByteArray("#EXTINF:-1,A\r\nhttp://127.0.0.1:1/a\r\n");
    QTest::newRow("header not first") << QByteArray("\r\n#EXTM3U\r\n");
  }

  void wrongFormat() {
    QFETCH(QByteArray, playlist);
    Write("favorites.m3u", playlist.toStdString());
    const auto form = Start();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text, QString("Wrong format m3u"));
    QCOMPARE(boxes_[0].type & 0x0F, MB_OK);
    QCOMPARE(form->ListBox1->count(), 0);
    QVERIFY(form->URLSender.isEmpty());
    QVERIFY(IsWindow(MainWindowHandle));
  }

  void simpleFormFillsNamesAndAddresses() {
    Write("favorites.m3u", kThreeStations);
    const auto form = Start();
    // Tagged entries in a simple-form file have no name of that form: their address stands in.
    QCOMPARE(Items(form->ListBox1), QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "Gamma"}));
    QCOMPARE(form->URLSender,
             QStringList({"http://127.0.0.1:1/a", "https://127.0.0.1:1/b", "http://127.0.0.1:1/c"}));
    QVERIFY(form->group.isEmpty());
    QVERIFY(boxes_.empty());
  }

  void closingWritesSettingsAndNextStartRestoresThem() {
    Write("favorites.m3u", kTaggedStations);
    {
      const auto form = Start();
      form->show();
      form->ScrollBar1->setValue(73);
      form->ListBox1->SetItemIndex(2);
      form->Button2Click();
      QVERIFY(!form->isVisible());
    }
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(Folder() / "radio_config.cfg")),
             QString("[MAIN]\r\nVOLUME=73\r\nLAST=2\r\nDevice=1\r\n"));
    QCOMPARE(MainWindowHandle.load(), HWND{0});
    {
      const auto form = Start();
      QCOMPARE(form->ScrollBar1->value(), 73);
      QCOMPARE(form->ListBox1->ItemIndex(), 2);
      form->ListBox1->SetItemIndex(-1);  // nothing selected at the end of this run
    }
    const auto form = Start();
    QCOMPARE(form->ListBox1->ItemIndex(), 0);
    QVERIFY(boxes_.empty());
  }

  void closingKeepsTheUsersOtherLines() {
    Write("favorites.m3u", kTaggedStations);
    Write("radio_config.cfg", "; my notes\r\n[MAIN]\r\nPlayLast=0\r\nStartTray=0\r\nVOLUME=20\r\n");
    Start().reset();
    QCOMPARE(QString::fromStdString(fileio::ReadWholeFile(Folder() / "radio_config.cfg")),
             QString("; my notes\r\n[MAIN]\r\nPlayLast=0\r\nStartTray=0\r\nVOLUME=20\r\nLAST=0\r\nDevice=1\r\n"));
  }

  void failedSettingsWriteIsReported() {
    Write("favorites.m3u", kTaggedStations);
    std::filesystem::create_directory(Folder() / "radio_config.cfg");  // cannot be read or replaced
    Start().reset();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].text,
             "Unable to write to " + QString::fromStdString((Folder() / "radio_config.cfg").string()));
    QCOMPARE(boxes_[0].type & 0xF0, MB_ICONERROR);
  }

  void aboutAndDownloadCommands() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].owner, HWND{0});  // centred on the screen
    QCOMPARE(boxes_[0].caption, QString("Quillon"));
    QVERIFY(boxes_[0].text.contains("Quillon"));
    QCOMPARE(boxes_[0].type, MB_OK);

    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(shellCalls_.size(), std::size_t{1});
    QCOMPARE(shellCalls_[0].first, QString("OPEN"));
    QCOMPARE(shellCalls_[0].second, QString("https://www.radio-browser.info/"));
  }

  // A group caption from a playlist is shown as written: markup in it is text.
  void groupCaptionShowsMarkupAsText() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    form->Label2->setText("Group Title: <i></i>Rock");
    const int withTags = form->Label2->width();
    form->Label2->setText("Group Title: Rock");
    QVERIFY2(withTags > form->Label2->width(), "the tags were taken for markup");
  }

  void deviceListOpensWhenTypedInto() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->ComboBox1->clear();
    form->ComboBox1->addItems({"No sound", "Default", "Speakers"});
    form->ComboBox1->setCurrentIndex(1);
    QSignalSpy choices(form->ComboBox1, &QComboBox::activated);
    form->ComboBox1->setFocus();
    QTest::keyClick(form->ComboBox1, Qt::Key_S);
    QTRY_VERIFY(form->ComboBox1->view()->isVisible());
    QCOMPARE(form->ComboBox1->currentIndex(), 1);
    QCOMPARE(choices.count(), 0);
    QTest::keyClick(form->ComboBox1->view(), Qt::Key_Return);
    QCOMPARE(choices.count(), 1);
    QCOMPARE(form->ComboBox1->currentIndex(), 2);
  }

  void stationListRaisesClickOnlyForTheUser() {
    Write("favorites.m3u", kTaggedStations);
    const auto form = Start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QSignalSpy clicks(form->ListBox1, &TListBox::Click);
    form->ListBox1->SetItemIndex(1);
    QCOMPARE(clicks.count(), 0);
    form->ListBox1->setFocus();
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(form->ListBox1->ItemIndex(), 2);
    const QRect first = form->ListBox1->visualItemRect(form->ListBox1->item(0));
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(form->ListBox1->ItemIndex(), 0);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
