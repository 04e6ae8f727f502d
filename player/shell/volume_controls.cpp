#include "player/shell/volume_controls.h"

#include <QAbstractSlider>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

#include "player/control/player_controller.h"
#include "player/shell/widgets.h"

namespace {

// One notch of a usual mouse wheel, in Qt's eighths of a degree.
constexpr int kNotch = 120;

}  // namespace

VolumeControls::VolumeControls(Parts parts, int captionWidth, QObject* parent) : QObject(parent), parts_(parts) {
  QLabel& label = parts_.caption;
  // The widest caption must end before the bar.
  const QString widest = std::max(caption(100, false), caption(100, true), [&](const QString& a, const QString& b) {
    return label.fontMetrics().horizontalAdvance(a) < label.fontMetrics().horizontalAdvance(b);
  });
  label.setFont(FontThatFits(label.font(), widest, captionWidth - 1));
  label.setMaximumWidth(captionWidth);
  label.setToolTip(tr("Click to mute or to hear again (M)"));
  label.installEventFilter(this);
  parts_.bar.installEventFilter(this);

  mute_ = new QAction(tr("&Mute"), this);
  mute_->setObjectName(QStringLiteral("muteAction"));
  mute_->setCheckable(true);
  mute_->setShortcut(QKeySequence(Qt::Key_M));
  mute_->setShortcutContext(Qt::WindowShortcut);
  parts_.window.addAction(mute_);
  control::PlayerController& controller = parts_.controller;
  connect(mute_, &QAction::triggered, &controller, [&controller] { controller.toggleMute(); });
  connect(&controller, &control::PlayerController::mutedChanged, this, [this](bool muted) {
    mute_->setChecked(muted);
    showCaption();
  });
  connect(&controller, &control::PlayerController::volumeChanged, this, &VolumeControls::showCaption);
}

QString VolumeControls::caption(int percent, bool muted) {
  // The figure in the locale's digits; the translation places the percent sign as its
  // language does ("100 %").
  const QString figure = QLocale().toString(percent);
  return muted ? tr("Muted: %1%").arg(figure) : tr("Volume: %1%").arg(figure);
}

void VolumeControls::showCaption() {
  const control::PlayerController& controller = parts_.controller;
  const QString text = caption(controller.volume(), controller.muted());
  if (auto* sizing = qobject_cast<AutoSizeLabel*>(&parts_.caption)) {
    sizing->setText(text);
  } else {
    parts_.caption.setText(text);
  }
}

bool VolumeControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &parts_.bar && event->type() == QEvent::Wheel) return wheelTurned(*event);
  if (watched == &parts_.bar && event->type() == QEvent::KeyPress && keyPressed(*event)) return true;
  if (watched == &parts_.caption && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    parts_.controller.toggleMute();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool VolumeControls::keyPressed(const QEvent& event) {
  const auto& key = static_cast<const QKeyEvent&>(event);
  // With Shift too: where no move in what is kept takes Shift+Left, the bar's own
  // reversed step would.
  if ((key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) return false;
  const QAbstractSlider& bar = parts_.bar;
  switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
      parts_.controller.moveVolume(bar.singleStep());
      return true;
    case Qt::Key_Left:
    case Qt::Key_Down:
      parts_.controller.moveVolume(-bar.singleStep());
      return true;
    case Qt::Key_PageUp:
      parts_.controller.moveVolume(bar.pageStep());
      return true;
    case Qt::Key_PageDown:
      parts_.controller.moveVolume(-bar.pageStep());
      return true;
    default:
      return false;
  }
}

bool VolumeControls::wheelTurned(const QEvent& event) {
  const auto& wheel = static_cast<const QWheelEvent&>(event);
  // A wheel tilted to the left lowers, as Left does.
  int turned = wheel.angleDelta().y() != 0 ? wheel.angleDelta().y() : -wheel.angleDelta().x();
  // A desktop set to scroll "naturally" reverses the figures; the bar follows the hand.
  if (wheel.inverted()) turned = -turned;
  wheelRest_ += turned;
  const int notches = wheelRest_ / kNotch;
  wheelRest_ -= notches * kNotch;
  if (notches != 0) parts_.controller.moveVolume(notches * parts_.bar.singleStep());
  return true;
}
