#include "player/shell/position_bar.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

#include "player/playback/session.h"

namespace {

using playback::Milliseconds;

// "1 minute", "2 minutes": nothing when count is 0. The texts come marked from
// QT_TRANSLATE_NOOP, so that lupdate finds them.
void AddPart(QStringList& parts, long long count, const char* one, const char* many) {
  if (count == 0) return;
  parts << (count == 1 ? QCoreApplication::translate("PositionBar", one)
                       : QCoreApplication::translate("PositionBar", many).arg(QLocale().toString(count)));
}

}  // namespace

QString SpokenBehindLive(Milliseconds behind) {
  const long long seconds = behind.count() / 1000;
  if (seconds <= 0) return QCoreApplication::translate("PositionBar", "live");
  QStringList parts;
  AddPart(parts, seconds / 3600, QT_TRANSLATE_NOOP("PositionBar", "1 hour"),
          QT_TRANSLATE_NOOP("PositionBar", "%1 hours"));
  AddPart(parts, seconds / 60 % 60, QT_TRANSLATE_NOOP("PositionBar", "1 minute"),
          QT_TRANSLATE_NOOP("PositionBar", "%1 minutes"));
  AddPart(parts, seconds % 60, QT_TRANSLATE_NOOP("PositionBar", "1 second"),
          QT_TRANSLATE_NOOP("PositionBar", "%1 seconds"));
  return QCoreApplication::translate("PositionBar", "%1 behind live").arg(parts.join(QLatin1Char(' ')));
}

PositionBar::PositionBar(playback::Session& session, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), session_(session) {
  setFocusPolicy(Qt::StrongFocus);
  setRange(0, 0);
  setSingleStep(kStepSeconds);
  setPageStep(kPageSeconds);
  // The handle follows the user while dragging; what is heard moves once it is let go.
  setTracking(false);
  setAccessibleName(tr("Position"));
  // A key, a click on the groove or the wheel (a move without the handle held): the
  // handle has moved already.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (action != SliderNoAction && !isSliderDown()) moveToHandle();
  });
  connect(this, &QAbstractSlider::sliderReleased, this, &PositionBar::moveToHandle);
  showShift({});
}

void PositionBar::showShift(const playback::TimeShift& shift) {
  if (isSliderDown()) return;
  shift_ = shift;
  const int kept = static_cast<int>(shift.kept.count() / 1000);
  const int behind = static_cast<int>(std::clamp<Milliseconds::rep>(shift.behind.count() / 1000, 0, kept));
  setRange(0, kept);
  setValue(kept - behind);
  setEnabled(kept > 0);
  const QString spoken = SpokenBehindLive(shift.behind);
  if (accessibleDescription() != spoken) setAccessibleDescription(spoken);
  setToolTip(spoken);
}

void PositionBar::moveToHandle() {
  if (maximum() == 0) return;
  if (sliderPosition() >= maximum()) {
    session_.goLive();
    return;
  }
  session_.moveTo(Milliseconds{static_cast<Milliseconds::rep>(sliderPosition()) * 1000});
}
