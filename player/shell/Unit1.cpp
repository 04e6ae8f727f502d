#include "player/shell/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "catalogue/playlist_reader.h"
#include "catalogue/station_folder.h"
#include "platform/fileio/inout_error.h"
#include "player/playback/playback_state.h"
#include "player/shell/pictures.h"
#include "player/shell/program_state.h"
#include "player/shell/settings_file.h"
#include "player/visual/osc_vis.h"

namespace {

constexpr int kClientWidth = 608;
constexpr int kClientHeight = 535;
constexpr int kTimer1IntervalMs = 20000;
constexpr int kImageSize = 16;
constexpr char kFavoritesFileName[] = "favorites.m3u";
// The title of the program's own message boxes.
constexpr char16_t kProgramTitle[] = u"Quillon";

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  return control;
}

// A label of the "Currently playing" frame: fixed size, centred, word-wrapped, and
// an ampersand in a title or station name is shown as it is.
QLabel* FrameLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const QString& text) {
  auto* label = Place(new QLabel(parent), name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(true);
  label->setText(text);
  return label;
}

// A label that sizes itself to its text whenever it changes, never smaller than its
// place on the form.
// Its text (a group caption from a playlist) is shown as written, never as markup.
TAutoSizeLabel* AutoSizeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                              const QString& text) {
  auto* label = Place(new TAutoSizeLabel(parent), name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumSize(width, height);
  label->setText(text);
  return label;
}

// The window is laid out for "Segoe UI" at 9 pt. Where it is missing, a face of
// similar width keeps captions such as "Volume: 100%" clear of the controls beside them;
// fontconfig's usual choice, DejaVu Sans, is a good deal wider.
QFont WindowFont() {
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    return true;
  }();
  (void)substituted;
  return QFont(QStringLiteral("Segoe UI"), 9);
}

constexpr std::size_t kStationBatch = 8192;

// Moves up to count entries of each list, from index from on, into lists of their own.
catalogue::StationLists TakeStations(catalogue::StationLists& lists, std::size_t from, std::size_t count) {
  const auto take = [from, count](std::vector<std::u16string>& texts) {
    const std::size_t begin = std::min(from, texts.size());
    const std::size_t end = std::min(from + count, texts.size());
    return std::vector<std::u16string>(std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(begin)),
                                       std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(end)));
  };
  return {take(lists.names), take(lists.urls), take(lists.groups)};
}

QStringList ToQStrings(const std::vector<std::u16string>& texts) {
  QStringList strings;
  strings.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::u16string& text : texts) strings.append(QString::fromStdU16String(text));
  return strings;
}

}  // namespace

TForm1::TForm1(std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      folder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillon 0.1"));
  setWindowIcon(ProgramIcon());
  setFont(WindowFont());
  setFixedSize(kClientWidth, kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  CreateControls();
  SetTabOrder();
  FormCreate();
}

TForm1::~TForm1() {
  Timer1->stop();
  TimerRender->stop();
  // The handle goes first, so that a thread blocked in a message to this window is
  // released before shutdown waits for the audio library's threads.
  UnregisterWindow(handle_);
  HWND own = handle_;
  MainWindowHandle.compare_exchange_strong(own, 0);
  FormDestroy();
}

void TForm1::CreateControls() {
  Label1 = AutoSizeLabel(this, "Label1", 0, 0, 40, 15, QStringLiteral("Volume"));

  ScrollBar1 = Place(new QScrollBar(Qt::Horizontal, this), "ScrollBar1", 75, 0, 121, 19);
  ScrollBar1->setRange(0, 100);
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(1);
  ScrollBar1->setValue(50);
  ScrollBar1->setFocusPolicy(Qt::StrongFocus);

  ComboBox1 = Place(new TComboBox(this), "ComboBox1", 336, 0, 201, 23);
  ComboBox1->setEditable(false);

  ListBox1 = Place(new TListBox(15, this), "ListBox1", 16, 27, 313, 305);
  Label2 = AutoSizeLabel(this, "Label2", 336, 95, 3, 15, QString());
  Button4 = Place(new QPushButton(QStringLiteral("Download Radiolist"), this), "Button4", 415, 307, 122, 25);

  GroupBox2 = Place(new QGroupBox(QStringLiteral("Currently playing"), this), "GroupBox2", 16, 338, 497, 101);
  Label3 = FrameLabel(GroupBox2, "Label3", 8, 16, 483, 25, QString());
  Label4 = FrameLabel(GroupBox2, "Label4", 3, 33, 491, 41, QStringLiteral("not playing"));
  Label5 = FrameLabel(GroupBox2, "Label5", 8, 80, 486, 13, QString());

  PaintFrame = Place(new TPaintBox(this), "PaintFrame", 16, 462, 265, 73);

  ImageList1 = new TImageList(kImageSize, kImageSize, this);
  ImageList1->setObjectName(QStringLiteral("ImageList1"));
  ImageList1->Add(PlayPicture(kImageSize));
  ImageList1->Add(StopPicture(kImageSize));
  ImageList1->Add(RadioPicture(kImageSize));

  Button1 = Place(new QPushButton(QStringLiteral("&Play"), this), "Button1", 304, 510, 75, 25);
  Button1->setIcon(ImageList1->GetIcon(0));
  Button1->setProperty(kImageIndexProperty, 0);
  Button1->setIconSize(ImageList1->ImageSize());
  Button3 = Place(new QPushButton(QStringLiteral("&About"), this), "Button3", 415, 510, 75, 25);
  Button2 = Place(new QPushButton(QStringLiteral("&Close"), this), "Button2", 533, 510, 75, 25);

  JvTrayIcon1 = new TJvTrayIcon(ImageList1->GetIcon(2), this);
  JvTrayIcon1->setObjectName(QStringLiteral("JvTrayIcon1"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimer1IntervalMs);
  TimerRender = new QTimer(this);
  TimerRender->setObjectName(QStringLiteral("TimerRender"));
  TimerRender->setInterval(kTimerRenderIntervalMs);
  TimerRender->setTimerType(Qt::PreciseTimer);

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(ListBox1, &TListBox::Click, this, &TForm1::ListBox1Click);
  // Only the user's choice and the user's moves count; selections and positions set
  // in code raise nothing.
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  // The action is reported before the new position is applied, so the handler runs
  // once it has been.
  connect(ScrollBar1, &QScrollBar::actionTriggered, this,
          [this] { QMetaObject::invokeMethod(this, &TForm1::ScrollBar1Scroll, Qt::QueuedConnection); });
  connect(ScrollBar1, &QScrollBar::sliderReleased, this, &TForm1::ScrollBar1Scroll);
  // Whatever moves the slider, the connection worker starts new streams at its position.
  SliderVolume = ScrollBar1->value();
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [](int position) { SliderVolume = position; });
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // Every click on the icon brings the window back, as users of tray players expect.
  connect(JvTrayIcon1, &TJvTrayIcon::Click, this, &TForm1::JvTrayIcon1Click);
  connect(JvTrayIcon1, &TJvTrayIcon::DblClick, this, &TForm1::JvTrayIcon1DblClick);
  connect(TimerRender, &QTimer::timeout, this, &TForm1::TimerRenderTimer);

  Timer1->start();
  TimerRender->start();
}

void TForm1::SetTabOrder() {
  const QWidget* order[] = {ListBox1, ComboBox1, Button3, Button1, GroupBox2, ScrollBar1, Button2, Button4};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
  }
}

void TForm1::FormCreate() {
  group.clear();
  URLSender.clear();
  timerum = false;
  BindMinimizeToTray();
  ReadSettings();
  ScrollBar1->setValue(VolumePercent);  // the scroll bar clamps it to 0..100
  if (lastindex == -1) lastindex = 0;
  LoadStationList();
  SetMainWindowHandle();
  StartAudioOutput();
  SelectOpenedDevice();
  SelectLastStation();
  ScrollBar1->setValue(VolumePercent);
  CreateOscilloscope();
  PlayLastStationAtStart();
  StartInTrayIfAsked();
}

void TForm1::FormDestroy() {
  WriteSettings();
  ReleaseAudioLibrary();
  group.clear();
  URLSender.clear();
}

void TForm1::ReadSettings() {
  const settings::StartupSettings values = settings::ReadSettingsFile(folder_ / settings::kFileName);
  minimize = values.startTray;
  playlast = values.playLast;
  VolumePercent = values.volume;
  lastindex = values.last;
  savedDevice_ = values.device;
}

void TForm1::LoadStationList() {
  const std::filesystem::path stations = folder_ / catalogue::kStationFolderName;
  if (catalogue::IsStationFolder(stations)) {
    ListBox1->setUpdatesEnabled(false);
    ScanStationFolder(stations);
    ListBox1->setUpdatesEnabled(true);
    return;
  }
  // A playlist that cannot be opened is reported, and start-up goes on without stations.
  try {
    LoadPlaylist(folder_ / kFavoritesFileName);
  } catch (const fileio::EFOpenError& e) {
    ShowErrorBox(QString::fromStdString(e.what()));
  } catch (const fileio::EInOutError& e) {
    ShowErrorBox(QString::fromStdString(e.what()));
  }
}

void TForm1::SetMainWindowHandle() {
  handle_ = RegisterWindow([this](UINT msg, WPARAM wParam, LPARAM lParam) { return WndProc(msg, wParam, lParam); },
                           this);
  MainWindowHandle = handle_;
}

void TForm1::SelectLastStation() {
  // An index beyond the list (the list changed since the last run) selects nothing.
  if (lastindex >= 0 && lastindex < ListBox1->count()) ListBox1->SetItemIndex(lastindex);
}

void TForm1::PlayLastStationAtStart() {
  if (playlast == 1) Button1Click();
}

void TForm1::WriteSettings() {
  try {
    settings::WriteSettingsFile(folder_ / settings::kFileName, ScrollBar1->value(), ListBox1->ItemIndex(),
                                ComboBox1->currentIndex());
  } catch (const settings::SettingsWriteError& e) {
    ShowErrorBox(QString::fromStdString(e.what()));
  }
}

void TForm1::ScanStationFolder(const std::filesystem::path& folder) {
  ListBox1->addItems(ToQStrings(catalogue::ScanStationNames(folder)));
}

void TForm1::LoadPlaylist(const std::filesystem::path& fileName) {
  catalogue::PlaylistReadResult result = catalogue::ReadPlaylistFile(fileName);
  if (result.form == catalogue::PlaylistForm::WrongFormat) {
    MessageBoxW(MainWindowHandle, u"Wrong format m3u", kProgramTitle, MB_OK);
    return;
  }
  // The stations are handed over in batches, each released before the next is
  // converted, so the list box's strings take the memory of the ones read instead of
  // growing the heap by all of them.
  for (std::size_t from = 0; from < result.lists.urls.size(); from += kStationBatch) {
    const catalogue::StationLists batch = TakeStations(result.lists, from, kStationBatch);
    if (result.form == catalogue::PlaylistForm::Simple) {
      LoadSimplePlaylist(batch);
    } else {
      AppendStations(batch);
    }
  }
}

void TForm1::LoadSimplePlaylist(const catalogue::StationLists& lists) { AppendStations(lists); }

void TForm1::AppendStations(const catalogue::StationLists& lists) {
  // The list box takes the stations in one insertion and is drawn once they are all in,
  // as a stations folder is.
  ListBox1->setUpdatesEnabled(false);
  ListBox1->addItems(ToQStrings(lists.names));
  ListBox1->setUpdatesEnabled(true);
  URLSender.append(ToQStrings(lists.urls));
  group.append(ToQStrings(lists.groups));
}

void TForm1::ShowErrorBox(const QString& text) {
  MessageBoxW(MainWindowHandle, text.toStdU16String().c_str(), kProgramTitle, MB_OK | MB_ICONERROR);
}

void TForm1::Button2Click() { close(); }

void TForm1::Button3Click() {
  MessageBoxW(0, u"Quillon 0.1\r\nAn internet radio player.", kProgramTitle, MB_OK);
}

void TForm1::Button4Click() {
  ShellExecuteW(0, u"OPEN", PlaylistDownloadPage, u"", u"", SW_SHOWNORMAL);
}
