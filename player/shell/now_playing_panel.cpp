/*
 * Builds and updates the panel for the station being played: picture, name, position bar with its
 * figures, and four buttons that trigger the time shift actions. The constructor lays out the
 * children, connects signals of the controller and the session to the show methods, then calls
 * these once, since a signal tells of changes and not of the state at the start. No signal is
 * connected to showStation here, so a caller has to hand it the station. The running tick is the
 * shared sign of a recording: startRecordingTime switches it, and showRecording and the file name
 * handler go by it.
 */
#include "player/shell/now_playing_panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

#include "player/directory/saved_icons.h"
#include "player/playback/session.h"
#include "player/shell/desktop_services.h"
#include "player/shell/pictures.h"
#include "player/shell/position_bar.h"
#include "player/shell/time_shift_controls.h"

namespace {

using playback::Milliseconds;

// The four buttons span 8 + 4 * 62 + 3 * 2 = 262 px from the panel's left edge; a wider button or
// gap moves that end and has to be checked against kWidth.
constexpr int kButtonWidth = 62;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 2;
constexpr int kMargin = 8;
// The rows depend on heights set further down: the bar is 22 px high, so it ends at 92 + 22 = 114,
// where the figures begin; these are 15 px high and end at 129, 7 px above the buttons.
constexpr int kBarTop = 92;
constexpr int kFiguresTop = 114;
constexpr int kButtonsTop = 136;
constexpr int kRecordingMarkSize = 12;

// A red disc, the mark every recorder shows while it records; red on any theme.
QIcon RecordingMark() {
  QIcon icon;
  // One picture for each pixel ratio, so the disc stays sharp on dense screens: at scale 2 it is
  // drawn on 24 x 24 pixels with an inset of 2, which shows as 12 x 12 with an inset of 1.
  for (const int scale : {1, 2, 3}) {
    QPixmap pixmap(kRecordingMarkSize * scale, kRecordingMarkSize * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    painter.drawEllipse(QRectF(pixmap.rect()).adjusted(scale, scale, -scale, -scale));
    painter.end();
    // Set after the drawing, which counts in real pixels; set before it, the ratio would scale the
    // painter's coordinates a second time.
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

// text as it fits label's room when wrapped: whole, or its longest start that fits
// followed by an ellipsis.
QString FittedText(const QLabel& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  // Measures with the label's present font and size, so both must be final before a text is
  // fitted. The rectangle's great height leaves the width as the limit that wraps the text.
  const auto fits = [&](const QString& candidate) {
    return metrics.boundingRect(QRect(0, 0, label.width(), 0x7fff), Qt::TextWordWrap, candidate).height() <=
           label.height();
  };
  if (fits(text)) return text;
  const QChar ellipsis(0x2026);
  qsizetype shortest = 0, longest = text.size();
  // Binary search for the longest start that fits together with its ellipsis. With 10 characters
  // of which 6 fit, middle goes 5 (fits), 8 (does not), 6 (fits), 7 (does not), and both ends meet
  // at 6. If not even one character fits, the ellipsis stands alone.
  while (shortest < longest) {
    // Rounded up so that the range shrinks each time: with 4 and 5 left, middle is 5; rounded down
    // it would be 4, and a fit would leave the range as it was for ever.
    const qsizetype middle = (shortest + longest + 1) / 2;
    if (fits(text.left(middle).trimmed() + ellipsis)) {
      shortest = middle;
    } else {
      longest = middle - 1;
    }
  }
  return text.left(shortest).trimmed() + ellipsis;
}

QLabel* Figure(QWidget* parent, const char* name, int left, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(left, kFiguresTop, 80, 15);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The steady clock does not jump when the system time is set, so a recording's elapsed time stays
// right.
NowPlayingPanel::NowPlayingPanel(Parts parts, QWidget* parent)
    : QWidget(parent), parts_(parts), clock_([] { return std::chrono::steady_clock::now(); }) {
  setFixedSize(kWidth, kHeight);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("stationPicture"));
  picture_->setGeometry(kMargin, 6, kPictureSize, kPictureSize);
  picture_->setAlignment(Qt::AlignCenter);

  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("stationName"));
  name_->setGeometry(kMargin + kPictureSize + kMargin, 4, kWidth - 3 * kMargin - kPictureSize, 58);
  // Plain text and word wrap match how FittedText measures; with either changed, the fitted name
  // could overflow the label.
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont nameFont = name_->font();
  nameFont.setBold(true);
  name_->setFont(nameFont);

  playback::Session& session = parts_.controller.session();
  positionBar_ = new PositionBar(session, this);
  positionBar_->setObjectName(QStringLiteral("positionBar"));
  positionBar_->setGeometry(kMargin, kBarTop, kWidth - 2 * kMargin, 22);
  oldest_ = Figure(this, "oldestKept", kMargin, Qt::AlignLeft);
  heard_ = Figure(this, "heardAt", kMargin + 88, Qt::AlignHCenter);
  // The pointer is not kept, as this caption stays the same.
  Figure(this, "livePoint", kMargin + 176, Qt::AlignRight)->setText(tr("live"));

  TimeShiftControls& shift = parts_.timeShift;
  pause_ = transportButton("pauseButton", shift.pauseAction(), 0);
  back_ = transportButton("backButton", shift.backAction(), 1);
  live_ = transportButton("liveButton", shift.liveAction(), 2);
  record_ = transportButton("recordButton", shift.recordAction(), 3);
  back_->setText(tr("-10 s"));
  back_->setAccessibleName(tr("Back 10 seconds"));
  live_->setText(tr("Live"));
  live_->setAccessibleName(tr("Live"));
  live_->setAccessibleDescription(tr("Goes to the live point"));
  back_->setAccessibleDescription(tr("Goes 10 seconds back in what is kept"));
  pause_->setAccessibleDescription(tr("Pauses the station while it goes on coming in, or goes on"));
  record_->setAccessibleDescription(tr("Records the station as it comes in, or stops"));
  auto* openFolder = new QAction(tr("Open folder"), record_);
  connect(openFolder, &QAction::triggered, this, [this] {
    // While a recording's file is known, its own folder opens, even if the recording folder
    // setting differs by then; otherwise the set folder does.
    const QString folder =
        recordingFile_.isEmpty() ? parts_.timeShift.recordingFolder() : QFileInfo(recordingFile_).absolutePath();
    parts_.desktop.openUrl(QUrl::fromLocalFile(folder));
  });
  record_->addAction(openFolder);
  record_->setContextMenuPolicy(Qt::ActionsContextMenu);
  recordingMark_ = RecordingMark();
  recordingTick_.setInterval(1000);
  connect(&recordingTick_, &QTimer::timeout, this, &NowPlayingPanel::showRecording);

  const control::PlayerController& controller = parts_.controller;
  connect(&controller, &control::PlayerController::whatPlaysChanged, this, &NowPlayingPanel::showName);
  connect(&controller, &control::PlayerController::stateChanged, this, &NowPlayingPanel::showState);
  connect(&session, &playback::Session::timeShiftChanged, this, [this](const playback::TimeShift& now) {
    positionBar_->showShift(now);
    oldest_->setText(playback::BehindLiveText(now.kept));
    heard_->setText(playback::BehindLiveText(now.behind));
    // The time recorded moves on with the poll too, between the panel's own ticks.
    if (recordingTick_.isActive()) showRecording();
  });
  connect(&session, &playback::Session::recordingChanged, this, &NowPlayingPanel::startRecordingTime);
  connect(&session, &playback::Session::recordingFileBegun, this, [this](const QString& file) {
    // The session has to report the recording's start before its first file, or the name is
    // dropped here. A further file in the same recording replaces the name while the time runs on.
    if (!recordingTick_.isActive()) return;  // a save of what was kept, not the recording
    recordingFile_ = file;
    showRecording();
  });
  showName(controller.whatPlays());
  showStation({});
  showState();
  showRecording();
}

// left is a place from 0 to 3, not pixels: place 3 begins at 8 + 3 * 64 = 200. Only the enabled
// state is copied from the action, so captions and icons are set by the callers and the show
// methods.
QPushButton* NowPlayingPanel::transportButton(const char* name, QAction* action, int left) {
  auto* button = new QPushButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(kMargin + left * (kButtonWidth + kButtonGap), kButtonsTop, kButtonWidth, kButtonHeight);
  button->setFocusPolicy(Qt::StrongFocus);
  // The action is the command, with its key and its menus; the button presses it.
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  const auto follow = [button, action] { button->setEnabled(action->isEnabled()); };
  connect(action, &QAction::changed, button, follow);
  // The signal reports later changes only; this call takes over the state the action has now.
  follow();
  return button;
}

// A recording under way keeps its start from the former clock, so the clock is to be replaced
// while none runs.
void NowPlayingPanel::setClock(Clock clock) {
  clock_ = std::move(clock);
}

void NowPlayingPanel::showStation(const stations::Station& station) {
  // Without a directory id, or without a saved icon for it, the variant holds no QIcon and the
  // program's own icon is shown.
  const QVariant saved = station.directoryId.isEmpty() ? QVariant() : parts_.icons.icon(station.directoryId);
  const QIcon icon = saved.canConvert<QIcon>() ? saved.value<QIcon>() : ProgramIcon();
  picture_->setPixmap(icon.pixmap(QSize(kPictureSize, kPictureSize), devicePixelRatioF()));
}

void NowPlayingPanel::showName(const control::WhatPlays& what) {
  // An address played as it is has no name of its own: the station's is better.
  const std::optional<stations::Station>& last = parts_.controller.lastStation();
  // For a station whose name is its address, a sent name such as "Jazz" is shown instead; with
  // nothing sent, the address stays.
  const bool unnamed = what.listed.isEmpty() || (last && last->name == last->address);
  const QString name = unnamed && !what.sent.isEmpty() ? what.sent : what.listed;
  // A long name ends in an ellipsis; the whole of it is on hover and for screen readers.
  name_->setText(FittedText(*name_, name));
  name_->setToolTip(name);
  name_->setAccessibleName(name);
  name_->setAccessibleDescription(tr("The station playing"));
  picture_->setAccessibleName(tr("Picture of %1").arg(name));
}

void NowPlayingPanel::showState() {
  const playback::Session& session = parts_.controller.session();
  setVisible(session.state() != playback::State::Idle);
  // The button's caption may be shortened to fit it; a screen reader says the whole word.
  pause_->setText(session.isPaused() ? tr("Resume", "a button's caption, 62 px wide")
                                     : tr("Pause", "a button's caption, 62 px wide"));
  pause_->setAccessibleName(session.isPaused() ? tr("Resume") : tr("Pause"));
  if (session.state() == playback::State::Idle) positionBar_->showShift({});
}

void NowPlayingPanel::startRecordingTime(bool recording) {
  // Cleared at the start and at the end, so a new recording does not show the file of the one
  // before.
  recordingFile_.clear();
  if (recording) {
    // The start is taken before showRecording runs below, which subtracts it. A repeated start
    // report counts from zero again.
    recordingSince_ = clock_();
    recordingTick_.start();
  } else {
    recordingTick_.stop();
  }
  showRecording();
}

void NowPlayingPanel::showRecording() {
  if (!recordingTick_.isActive()) {
    record_->setIcon(QIcon());
    record_->setText(tr("Record", "a button's caption, 62 px wide"));
    record_->setAccessibleName(tr("Record"));
    record_->setToolTip(QString());
    return;
  }
  // Worked out from the clock rather than by counting ticks, so a late tick loses no time. Part
  // seconds are cut off: 61.9 s counts as 61.
  const QString elapsed =
      playback::ClockText(std::chrono::duration_cast<std::chrono::seconds>(clock_() - recordingSince_));
  record_->setIcon(recordingMark_);
  record_->setText(elapsed);
  record_->setAccessibleName(tr("Stop recording"));
  const QString into = recordingFile_.isEmpty()
                           ? tr("Recording for %1").arg(elapsed)
                           : tr("Recording for %1 into %2").arg(elapsed, QFileInfo(recordingFile_).fileName());
  record_->setToolTip(recordingFile_.isEmpty() ? into : QFileInfo(recordingFile_).fileName());
  // The tick and the poll can both call within one second, at 12.3 s and 12.9 s for example; the
  // text is then the same and is not set again.
  if (record_->accessibleDescription() != into) record_->setAccessibleDescription(into);
}
