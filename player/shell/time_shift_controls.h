#pragma once
// The commands over what the player keeps of the station playing: pause and resume,
// back and forth, the live point, recording, and saving what was already heard. Each
// is an action with its key (Pause, Left and Right with Shift for a minute, End,
// Ctrl+R), shown in the "Currently playing" frame's menu and the tray's, and offered to
// the desktop. The frame's caption says how far behind live the sound is, and whether
// it is paused or recorded.
//
// Everything here runs on the UI thread.

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

#include "player/playback/session.h"

class DesktopServices;
class QAbstractSlider;
class QAction;
class QGroupBox;
class QMenu;
class QWidget;

// Where recordings go and how, from the settings.
struct RecordingSettings {
  // An existing or new folder; the user's music folder when the settings name none.
  QString folder;
  bool splitByTitle = false;
};

class TimeShiftControls : public QObject {
  Q_OBJECT

 public:
  // Save the last minutes offers these lengths, besides the title heard from its start.
  static constexpr int kSaveMinutes[] = {5, 15, 30};

  struct Parts {
    playback::Session& session;
    DesktopServices& desktop;
    // The window: its keys, the owner of its boxes.
    QWidget& window;
    QGroupBox& frame;
    // Sliders that keep Left and Right for themselves while they have the focus.
    std::vector<QAbstractSlider*> ownArrows;
  };

  TimeShiftControls(Parts parts, RecordingSettings recording, QObject* parent);

  // Pause while a station plays, else resume: the Pause key, the desktop's Play/Pause.
  void pauseOrResume();
  void toggleRecording();
  // As Record and Save the last minutes do, without a box: what to tell the user when
  // refused (for the desktop's calls).
  playback::RecordingStart startRecording();
  playback::RecordingStart save(std::optional<std::chrono::minutes> last);
  // Plays from that far behind live (going on when paused), or saves from there.
  void listenFrom(std::chrono::milliseconds behind);
  void saveFrom(std::chrono::milliseconds behind);
  void setSplitByTitle(bool on);
  void setRecordingSettings(RecordingSettings recording);
  bool splitByTitle() const { return recording_.splitByTitle; }
  const QString& recordingFolder() const { return recording_.folder; }

  // One more slider that keeps Left and Right while it has the focus.
  void keepArrowsFor(QAbstractSlider* slider) { parts_.ownArrows.push_back(slider); }

  // Adds the commands to a menu, or to a widget's menu of actions.
  void addTo(QWidget& menu) const;
  // The frame's caption now: "Currently playing", then how far behind live, "paused",
  // "recording".
  QString caption() const;
  // What the sleep timer says ("sleep in 14:59"), last in the caption; empty: nothing.
  void setSleepText(const QString& text);

  QAction* pauseAction() const { return pause_; }
  QAction* backAction() const { return back_; }
  QAction* liveAction() const { return live_; }
  QAction* recordAction() const { return record_; }
  QAction* splitAction() const { return split_; }

 private:
  QAction* command(const QString& text, QKeySequence keys, void (TimeShiftControls::*slot)());
  void move(std::chrono::milliseconds step);
  // Left and Right step a slider of ownArrows that has the focus; else they move.
  bool arrowsTaken(bool back) const;
  void saveKept(std::optional<std::chrono::minutes> last);
  void refresh();
  void showRecordingEnd(const playback::RecordingEnd& end);
  void tell(const QString& text, bool error);

  Parts parts_;
  RecordingSettings recording_;
  playback::TimeShift shift_;
  QString sleepText_;
  QAction* pause_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* backLong_ = nullptr;
  QAction* forwardLong_ = nullptr;
  QAction* live_ = nullptr;
  QAction* record_ = nullptr;
  QAction* split_ = nullptr;
  QAction* separator_ = nullptr;
  std::vector<QAction*> saves_;
  QMenu* saveMenu_ = nullptr;
};
