/*
 * Turns a fixed set of actions into calls on the playback session, and turns the session's signals
 * back into what the actions and the frame show. The constructor builds the actions, connects them
 * and ends with a refresh. From then on a state, recording or time shift signal leads to
 * refresh(), which sets what is enabled, what is checked and the caption from the session and the
 * last shift_ received. Refused starts and finished saves reach the user through tell(). The parts
 * are held by reference, so they must outlive the use of this object.
 */
#include "player/shell/time_shift_controls.h"

#include <QAbstractSlider>
#include <QAction>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "player/shell/desktop_services.h"

namespace {

using playback::Milliseconds;

// Only marks the text for translation in this class's context; caption() looks it up with tr()
// each time, as a constant set up before any translator is installed could not be translated here.
constexpr char kFrameCaption[] = QT_TRANSLATE_NOOP("TimeShiftControls", "Currently playing");

}  // namespace

TimeShiftControls::TimeShiftControls(Parts parts, RecordingSettings recording, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), recording_(std::move(recording)) {
  // The four moves and Live pass no slot, because they are connected to lambdas of their own
  // below.
  pause_ = command(tr("Pause"), QKeySequence(Qt::Key_Pause), &TimeShiftControls::pauseOrResume);
  back_ = command(tr("Back 10 seconds"), QKeySequence(Qt::Key_Left), nullptr);
  forward_ = command(tr("Forward 10 seconds"), QKeySequence(Qt::Key_Right), nullptr);
  backLong_ = command(tr("Back 1 minute"), QKeySequence(Qt::SHIFT | Qt::Key_Left), nullptr);
  forwardLong_ = command(tr("Forward 1 minute"), QKeySequence(Qt::SHIFT | Qt::Key_Right), nullptr);
  const std::pair<QAction*, Milliseconds> steps[] = {{back_, -playback::kShortStep},
                                                     {forward_, playback::kShortStep},
                                                     {backLong_, -playback::kLongStep},
                                                     {forwardLong_, playback::kLongStep}};
  for (const auto& [action, step] : steps) {
    // Captured by a copy of its own: clang-tidy's clang (14) cannot capture a binding.
    connect(action, &QAction::triggered, this, [this, step = step] {
      // A negative step means back. With the focus on one of the ownArrows sliders, the key steps
      // that slider and the sound stays where it is.
      if (!arrowsTaken(step < Milliseconds{0})) move(step);
    });
  }
  live_ = command(tr("Live"), QKeySequence(Qt::Key_End), nullptr);
  // Live is the station as it sounds now: heard, not paused at the live point.
  connect(live_, &QAction::triggered, this, [this] {
    parts_.session.goLive();
    if (parts_.session.isPaused()) parts_.session.resume();
  });
  record_ = command(tr("Record"), QKeySequence(Qt::CTRL | Qt::Key_R), &TimeShiftControls::toggleRecording);
  record_->setCheckable(true);
  split_ = new QAction(tr("Split recordings by title"), this);
  split_->setCheckable(true);
  // Set before the connection below, so the initial value does not come back through
  // setSplitByTitle.
  split_->setChecked(recording_.splitByTitle);
  connect(split_, &QAction::toggled, this, &TimeShiftControls::setSplitByTitle);
  const auto addSave = [this](const QString& text, std::optional<std::chrono::minutes> last) {
    auto* action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, last] { saveKept(last); });
    saves_.push_back(action);
  };
  // No length stands for the title from its start; save() hands that on to the session as an empty
  // start point.
  addSave(tr("This title from its start"), std::nullopt);
  for (int minutes : kSaveMinutes) addSave(tr("The last %1 minutes").arg(minutes), std::chrono::minutes(minutes));
  // A child of the frame, so that it goes with the window; the tray's menu shows it too.
  saveMenu_ = new QMenu(tr("Save the last minutes"), &parts_.frame);
  saveMenu_->addActions(QList<QAction*>(saves_.begin(), saves_.end()));
  separator_ = new QAction(this);
  separator_->setSeparator(true);

  playback::Session& session = parts_.session;
  connect(&session, &playback::Session::stateChanged, this, &TimeShiftControls::refresh);
  connect(&session, &playback::Session::recordingChanged, this, &TimeShiftControls::refresh);
  connect(&session, &playback::Session::timeShiftChanged, this, [this](const playback::TimeShift& shift) {
    // The copy is kept because caption() and refresh() also run for other reasons, such as a new
    // sleep text, and need the last known position then.
    shift_ = shift;
    refresh();
  });
  connect(&session, &playback::Session::recordingEnded, this, &TimeShiftControls::showRecordingEnd);
  connect(&session, &playback::Session::shiftClipped, this, [this](Milliseconds lost) {
    // The cast drops the fraction: 12900 ms lost is told as 12 seconds.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(lost).count();
    tell(tr("The pause was longer than the player keeps of a station: it goes on from the oldest part "
            "kept, %1 seconds of the station were lost.")
             .arg(QLocale().toString(seconds)),
         false);
  });
  // Must come after all actions and the save menu exist, since refresh() uses them without a null
  // check.
  refresh();
}

QAction* TimeShiftControls::command(const QString& text, QKeySequence keys, void (TimeShiftControls::*slot)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // Added to the window, so that the key works wherever the focus is in it.
  parts_.window.addAction(action);
  if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
  return action;
}

bool TimeShiftControls::arrowsTaken(bool back) const {
  QWidget* focus = parts_.window.focusWidget();
  const auto slider = std::find(parts_.ownArrows.begin(), parts_.ownArrows.end(), focus);
  // Also the way out when nothing in the window has the focus: a null pointer matches no slider in
  // the list.
  if (slider == parts_.ownArrows.end()) return false;
  // The step the slider's own arrow keys make; a key event sent on would come back here.
  (*slider)->triggerAction(back ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
  return true;
}

void TimeShiftControls::move(Milliseconds step) {
  parts_.session.moveBy(step);
}

void TimeShiftControls::pauseOrResume() {
  if (parts_.session.isPaused()) {
    parts_.session.resume();
  } else {
    parts_.session.pause();
  }
}

void TimeShiftControls::toggleRecording() {
  if (parts_.session.isRecording()) {
    parts_.session.stopRecording();
    return;
  }
  // A click has already flipped the check mark by now; the refresh() inside startRecording() puts
  // it back when the session refuses.
  if (const playback::RecordingStart start = startRecording(); !start.begun) tell(start.refusal, true);
}

playback::RecordingStart TimeShiftControls::startRecording() {
  const playback::RecordingStart start = parts_.session.startRecording(recording_.folder, recording_.splitByTitle);
  refresh();
  return start;
}

void TimeShiftControls::setSplitByTitle(bool on) {
  recording_.splitByTitle = on;
  // The check mark and the setting can each change first. A click arrives here with the mark
  // already equal to on, and a call from code sets the mark, whose toggled signal enters once more
  // and stops at this test.
  if (split_->isChecked() != on) split_->setChecked(on);
}

void TimeShiftControls::setRecordingSettings(RecordingSettings recording) {
  recording_.folder = std::move(recording.folder);
  setSplitByTitle(recording.splitByTitle);
}

void TimeShiftControls::saveKept(std::optional<std::chrono::minutes> last) {
  if (const playback::RecordingStart start = save(last); !start.begun) tell(start.refusal, true);
}

playback::RecordingStart TimeShiftControls::save(std::optional<std::chrono::minutes> last) {
  // The last minutes of what was heard, up to what has come since.
  std::optional<Milliseconds> from;
  // Start points count back from live, not from what is heard: 2 minutes behind live, the last 5
  // minutes start 7 minutes behind live.
  if (last) from = parts_.session.timeShift().behind + *last;
  return parts_.session.saveKept(recording_.folder, from);
}

void TimeShiftControls::saveFrom(Milliseconds behind) {
  // Here behind is already measured from live, so nothing is added to it as in save().
  if (const playback::RecordingStart start = parts_.session.saveKept(recording_.folder, behind); !start.begun) {
    tell(start.refusal, true);
  }
}

void TimeShiftControls::listenFrom(Milliseconds behind) {
  parts_.session.moveBehindLive(behind);
  if (parts_.session.isPaused()) parts_.session.resume();
}

void TimeShiftControls::addTo(QWidget& menu) const {
  menu.addActions(
      {pause_, back_, forward_, backLong_, forwardLong_, live_, separator_, record_, split_, saveMenu_->menuAction()});
}

QString TimeShiftControls::caption() const {
  QStringList parts{tr(kFrameCaption)};
  const QString behind = playback::BehindLiveText(shift_.behind);
  // Joined to the first part with a space, while the later parts are set off by commas.
  if (!behind.isEmpty()) parts.last() += QLatin1Char(' ') + behind;
  if (parts_.session.isPaused()) parts << tr("paused");
  if (parts_.session.isRecording()) parts << tr("recording");
  if (shift_.memoryOnly) parts << tr("rewind limited to memory (the cache file cannot grow)");
  if (!sleepText_.isEmpty()) parts << sleepText_;
  return parts.join(QStringLiteral(", "));
}

void TimeShiftControls::setSleepText(const QString& text) {
  if (text == sleepText_) return;
  sleepText_ = text;
  parts_.frame.setTitle(caption());
  parts_.frame.setAccessibleName(caption());
}

void TimeShiftControls::refresh() {
  const playback::State state = parts_.session.state();
  const bool open = state == playback::State::Playing || state == playback::State::Paused;
  // Moving and saving need both an open station and something kept of it; a shift_ left from
  // before does not enable them once the state is neither Playing nor Paused.
  const bool kept = open && shift_.kept > Milliseconds{0};
  pause_->setEnabled(state != playback::State::Idle);
  pause_->setText(parts_.session.isPaused() ? tr("Resume") : tr("Pause"));
  // Back ends at the oldest part kept and forward at the live point: with 10 minutes kept and 10
  // behind, only forward and Live are enabled; at 0 behind, only back.
  for (QAction* action : {back_, backLong_}) action->setEnabled(kept && shift_.behind < shift_.kept);
  for (QAction* action : {forward_, forwardLong_, live_}) action->setEnabled(kept && shift_.behind > Milliseconds{0});
  record_->setEnabled(open);
  // setChecked() emits toggled but not triggered, to which the recording is connected, so
  // following the session here starts or stops nothing.
  record_->setChecked(parts_.session.isRecording());
  for (QAction* action : saves_) action->setEnabled(kept);
  saveMenu_->setEnabled(kept);
  parts_.frame.setTitle(caption());
  // Read out as the frame's name: how far behind live, paused, recording.
  parts_.frame.setAccessibleName(caption());
}

void TimeShiftControls::showRecordingEnd(const playback::RecordingEnd& end) {
  // An error comes first, even for a save. A plain recording that ends well opens no box, only a
  // save that names its file does.
  if (end.error != 0) {
    tell(end.text, true);
  } else if (end.save && !end.file.isEmpty()) {
    tell(tr("Saved \"%1\".").arg(end.file), false);
  }
  refresh();
}

void TimeShiftControls::tell(const QString& text, bool error) {
  parts_.desktop.showMessage(
      &parts_.window, {QString::fromLatin1(kProgramTitle), text, error ? Message::Icon::Error : Message::Icon::None});
}
