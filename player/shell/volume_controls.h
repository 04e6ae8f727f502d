#pragma once
// The volume as the window offers it: the bar (Right, Up and the wheel turned up raise
// it; Left, Down and the wheel turned down lower it), its caption "Volume: N%", and the mute (the M key, a click on the
// caption), which the caption shows. The controller owns the volume and the mute; this
// only asks it and follows it.
//
// Everything here runs on the UI thread.

#include <QObject>
#include <QString>

class QAbstractSlider;
class QAction;
class QLabel;
class QWidget;

namespace control {
class PlayerController;
}

class VolumeControls : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    control::PlayerController& controller;
    QLabel& caption;
    QAbstractSlider& bar;
    // The window: the mute's key works wherever its focus is.
    QWidget& window;
  };

  // The caption's room: it never reaches the bar, whatever the desktop's font.
  VolumeControls(Parts parts, int captionWidth, QObject* parent);

  // The mute as a command (the M key), checked while muted.
  QAction* muteAction() const { return mute_; }

  // What the caption says for a volume, muted or not.
  static QString caption(int percent, bool muted);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCaption();
  // A scroll bar steps down on Right and Up; a volume goes up. True when taken.
  bool keyPressed(const QEvent& event);
  // Wheel turns up (away from the hand) raise the volume, one step a notch.
  bool wheelTurned(const QEvent& event);

  Parts parts_;
  QAction* mute_ = nullptr;
  // The part of a notch turned but not yet stepped (fine-grained wheels, touchpads).
  int wheelRest_ = 0;
};
