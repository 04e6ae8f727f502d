#pragma once
// The main window of the player, TForm1: its controls, start-up and shutdown, and
// the commands Close, About and Download Radiolist.

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/include/quillaudio.h"

#include "platform/ui/window_calls.h"
#include "player/shell/controls.h"
#include "player/shell/tray_icon.h"

namespace catalogue {
struct StationLists;
}
class TOcilloScope;

// The web page that Download Radiolist opens: ready-made M3U station lists.
inline constexpr char16_t PlaylistDownloadPage[] = u"https://www.radio-browser.info/";
// The render tick: about 30 pictures a second while the window is seen; hidden or
// minimised it only keeps the volume applied, which a few ticks a second do.
inline constexpr int kTimerRenderIntervalMs = 33;
inline constexpr int kHiddenRenderIntervalMs = 250;

// The main window. Everything in it runs on the UI thread.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // programFolder holds the settings file, favorites.m3u and the stations folder;
  // the program passes the folder of its executable. Runs FormCreate.
  explicit TForm1(std::filesystem::path programFolder, QWidget* parent = nullptr);
  // Runs FormDestroy.
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Controls, in the order of the form.
  TAutoSizeLabel* Label1;
  QScrollBar* ScrollBar1;
  TComboBox* ComboBox1;
  TListBox* ListBox1;
  TAutoSizeLabel* Label2;
  QPushButton* Button4;
  QGroupBox* GroupBox2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  TPaintBox* PaintFrame;
  QPushButton* Button1;
  QPushButton* Button3;
  QPushButton* Button2;

  // Components without a place on the screen.
  QTimer* Timer1;
  QTimer* TimerRender;
  TImageList* ImageList1;
  TJvTrayIcon* JvTrayIcon1;

  // Station addresses and group captions, paired by index with the items of ListBox1.
  QStringList URLSender;
  QStringList group;
  // Start hidden with only the tray icon ("StartTray").
  bool minimize = false;
  // The title last announced in a balloon, in the ANSI code page.
  std::string lied;
  // The balloon gate: true while a balloon may be shown.
  bool timerum = false;
  // The equaliser's ten bands and the reverb, 0 while not attached to a stream.
  std::array<HFX, 10> EqBands{};
  HFX ReverbEffect = 0;

  // The oscilloscope, created by start-up with PaintFrame's size.
  std::unique_ptr<TOcilloScope> Osc;

  // The dynamic property of Button1 that holds the index of its image in ImageList1.
  static constexpr char kImageIndexProperty[] = "ImageIndex";

  const std::filesystem::path& ProgramFolder() const { return folder_; }

  // The window procedure registered for the window's handle.
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

  void ScanStationFolder(const std::filesystem::path& folder);
  void LoadPlaylist(const std::filesystem::path& fileName);
  // Appends a simple-form playlist's names and addresses, read with the file by
  // LoadPlaylist; that form has no group captions.
  void LoadSimplePlaylist(const catalogue::StationLists& lists);

  // Announces a new title in a balloon at the tray icon, at most once per period of
  // Timer1; run for every title the window shows.
  void TitleNotificationCheck();

  // Builds the equaliser and the reverb on CurrentStream.
  void SetupEffects();
  // Applies the slider's position to CurrentStream; run by the render tick.
  void ReapplyVolume();

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void ListBox1Click();
  void ComboBox1Change();
  void ScrollBar1Scroll();
  void Timer1Timer();
  void AppMinimize();
  void JvTrayIcon1Click();
  void JvTrayIcon1DblClick();
  void JvTrayIcon1MouseMove();
  void TimerRenderTimer();

 protected:
  // Minimising the window is the application's minimise notification.
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  void SetTabOrder();

  void FormCreate();
  void FormDestroy();

  // Start-up steps.
  void BindMinimizeToTray();
  void ReadSettings();
  void LoadStationList();
  void SetMainWindowHandle();
  void StartAudioOutput();
  void SelectOpenedDevice();
  void SelectLastStation();
  void CreateOscilloscope();
  void PlayLastStationAtStart();
  void StartInTrayIfAsked();

  // Shutdown steps.
  void WriteSettings();
  void ReleaseAudioLibrary();

  // Audio output.
  void ListOutputDevices();
  // Opens device, moves the current stream to it and releases the device open
  // before; false, with nothing changed, when device cannot be opened.
  bool ChangeOutputDevice(int device);

  // The Play command.
  void PlayCommand();
  void StopPlayback();
  void SetPlayButton(const QString& caption, int image);
  // The selected station's address; throws when the station file cannot be read or
  // a list has no entry at index.
  std::u16string StationAddress(int index, const QString& name);

  // Status display.
  void ProgressTimerTick();
  void ShowPlayerStatus(WPARAM code, LPARAM param);

  void AppendStations(const catalogue::StationLists& lists);
  void ShowErrorBox(const QString& text);

  std::filesystem::path folder_;
  HWND handle_ = 0;
  // The play-at-start value ("PlayLast", low 8 bits) and the saved station index ("LAST").
  std::uint8_t playlast = 0;
  std::int32_t lastindex = 0;
  // The output device of the last run ("Device"), when the settings file has it.
  std::optional<std::int32_t> savedDevice_;
  // The listed name of the station last connected to, shown while it plays when the
  // station sends no name of its own.
  QString connectedName_;
  // The output device now open; -1 before audio start-up.
  int openDevice_ = -1;
};
