#include "player/shell/title_balloons.h"

#include "platform/codepage/codepage.h"
#include "player/shell/tray_icon.h"

namespace {

constexpr int kBalloonMs = 5000;
// A balloon's text holds at most this many bytes of the code page.
constexpr std::size_t kBalloonBytes = 255;

// The title as the balloon keeps it. A title cut short, or with characters the code
// page lacks, never equals the one kept, so it is announced again at the next chance.
QString AsKept(const QString& title) {
  std::string bytes = codepage::EncodeAnsi(title.toStdU16String());
  if (bytes.size() > kBalloonBytes) bytes.resize(kBalloonBytes);
  return QString::fromStdU16String(codepage::DecodeAnsi(bytes));
}

}  // namespace

TitleBalloons::TitleBalloons(TrayIcon& tray, QObject* parent) : QObject(parent), tray_(tray) {
  gate_.setInterval(kGatePeriodMs);
  connect(&gate_, &QTimer::timeout, this, &TitleBalloons::openGate);
  gate_.start();
}

void TitleBalloons::openGate() {
  gateOpen_ = true;
  tray_.setHint(lastAnnounced_);
}

void TitleBalloons::titleHeard(const QString& title) {
  if (lastAnnounced_ == title || !gateOpen_) return;
  tray_.showBalloon(QStringLiteral("Quillon"), title, kBalloonMs);
  lastAnnounced_ = AsKept(title);
  gateOpen_ = false;
  // The desktop does not say when the pointer rests on the icon, so the hint takes
  // the title announced now, which is what the pointer would find there.
  tray_.setHint(lastAnnounced_);
}
