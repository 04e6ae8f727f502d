#pragma once
// The panel beside the station list that shows the station playing: its picture, the
// name the user gave it, the position bar over what is kept of it, and the transport
// row (Pause or Resume, back 10 seconds, Live, Record). The buttons trigger the time
// shift's own commands and follow their enabled states; while a recording runs, Record
// shows a red mark and the time recorded, the file's name on hover, and offers "Open
// folder" in its menu. Nothing is shown while nothing plays.
//
// UI thread only.

#include <QIcon>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "player/control/player_controller.h"
#include "player/stations/station.h"

class DesktopServices;
class PositionBar;
class QLabel;
class QPushButton;
class TimeShiftControls;

namespace directory {
class SavedIcons;
}

class NowPlayingPanel : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // The panel's size and the picture's side, in points.
  static constexpr int kWidth = 272;
  static constexpr int kHeight = 168;
  static constexpr int kPictureSize = 48;

  // Every part outlives the panel.
  struct Parts {
    control::PlayerController& controller;
    TimeShiftControls& timeShift;
    directory::SavedIcons& icons;
    DesktopServices& desktop;
  };

  NowPlayingPanel(Parts parts, QWidget* parent);

  // The station asked for: its picture is the directory's icon, else the program's.
  void showStation(const stations::Station& station);
  // What the time recorded is measured by (the steady clock unless set).
  void setClock(Clock clock);

  PositionBar* positionBar() const { return positionBar_; }
  QPushButton* pauseButton() const { return pause_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* liveButton() const { return live_; }
  QPushButton* recordButton() const { return record_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* pictureLabel() const { return picture_; }
  // The file the recording writes into now; empty when none has begun.
  const QString& recordingFile() const { return recordingFile_; }

 private:
  QPushButton* transportButton(const char* name, QAction* action, int left);
  void showName(const control::WhatPlays& what);
  void showState();
  void showRecording();
  void startRecordingTime(bool recording);
  void showRecordingMenu(const QPoint& at);

  Parts parts_;
  Clock clock_;
  QLabel* picture_ = nullptr;  // children of the panel
  QLabel* name_ = nullptr;
  PositionBar* positionBar_ = nullptr;
  QLabel* oldest_ = nullptr;
  QLabel* heard_ = nullptr;
  QPushButton* pause_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* live_ = nullptr;
  QPushButton* record_ = nullptr;
  QIcon recordingMark_;
  QTimer recordingTick_;
  std::chrono::steady_clock::time_point recordingSince_{};
  QString recordingFile_;
};
