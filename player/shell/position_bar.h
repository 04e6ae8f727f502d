#pragma once
// The position bar over what the player keeps of the station playing: its left end the
// oldest point kept, its right end the live point, its handle what is heard. A drag, a
// click or a key moves what is heard; a screen reader reads how far behind live it is.
//
// UI thread only.

#include <QSlider>
#include <QString>

#include "player/playback/session.h"

// "2 minutes 15 seconds behind live", "1 hour 1 second behind live", "live" (less than
// a second behind): what a screen reader says of where what is heard lies.
QString SpokenBehindLive(playback::Milliseconds behind);

class PositionBar : public QSlider {
  Q_OBJECT

 public:
  // Left and Right step this many seconds, Page Up and Page Down kLongStep's.
  static constexpr int kStepSeconds = static_cast<int>(playback::kShortStep.count() / 1000);
  static constexpr int kPageSeconds = static_cast<int>(playback::kLongStep.count() / 1000);

  // session outlives the bar.
  PositionBar(playback::Session& session, QWidget* parent);

  // What is kept now and where what is heard lies in it; ignored while the user drags.
  void showShift(const playback::TimeShift& shift);
  const playback::TimeShift& shift() const { return shift_; }

 private:
  // Moves what is heard to where the handle is: to the live point from its right end.
  void moveToHandle();

  playback::Session& session_;
  playback::TimeShift shift_;
};
