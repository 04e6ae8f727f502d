#include "player/shell/title_balloons.h"

#include <QStringList>

#include "platform/codepage/codepage.h"
#include "player/desktop_bus/title_notifications.h"
#include "player/shell/tray_icon.h"

namespace {

// A balloon's text holds at most this many bytes of the code page, a notification's
// as many of UTF-8.
constexpr std::size_t kBalloonBytes = 255;

// The title as the balloon keeps it. A title cut short, or with characters the code
// page lacks, never equals the one kept, so it is announced again at the next chance.
QString AsKept(const QString& title) {
  std::string bytes = codepage::EncodeAnsi(title.toStdU16String());
  if (bytes.size() > kBalloonBytes) bytes.resize(kBalloonBytes);
  return QString::fromStdU16String(codepage::DecodeAnsi(bytes));
}

// The title cut at kBalloonBytes of UTF-8, at the end of a whole character.
QString NotificationText(const QString& title) {
  QByteArray bytes = title.toUtf8();
  if (bytes.size() <= static_cast<qsizetype>(kBalloonBytes)) return title;
  qsizetype end = kBalloonBytes;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  bytes.truncate(end);
  return QString::fromUtf8(bytes);
}

}  // namespace

TitleBalloons::TitleBalloons(TrayIcon& tray, desktop_bus::TitleNotifications* notifications, QObject* parent)
    : QObject(parent), tray_(tray), notifications_(notifications) {
  gate_.setInterval(kGatePeriodMs);
  connect(&gate_, &QTimer::timeout, this, &TitleBalloons::openGate);
  gate_.start();
}

void TitleBalloons::openGate() {
  gateOpen_ = true;
  refreshHint();
}

void TitleBalloons::setNotice(const QString& notice) {
  if (notice == notice_) return;
  notice_ = notice;
  refreshHint();
}

void TitleBalloons::setSleepText(const QString& text) {
  if (text == sleepText_) return;
  sleepText_ = text;
  refreshHint();
}

void TitleBalloons::setAlarmText(const QString& text) {
  if (text == alarmText_) return;
  alarmText_ = text;
  refreshHint();
}

void TitleBalloons::refreshHint() {
  QStringList lines;
  for (const QString& line : {notice_, sleepText_, alarmText_, lastAnnounced_}) {
    if (!line.isEmpty()) lines << line;
  }
  tray_.setHint(lines.join(QLatin1Char('\n')));
}

void TitleBalloons::titleHeard(const QString& title) {
  if (lastAnnounced_ == title || !gateOpen_) return;
  if (enabled_) show(title);
  lastAnnounced_ = AsKept(title);
  gateOpen_ = false;
  // The desktop does not say when the pointer rests on the icon, so the hint takes
  // the title announced now, which is what the pointer would find there.
  refreshHint();
}

void TitleBalloons::show(const QString& title) {
  // Only while the icon stands in the notification area, as for balloons.
  if (!tray_.isActive()) return;
  if (notifications_ != nullptr && notifications_->available()) {
    notifications_->show(QStringLiteral("Quillon"), NotificationText(title), kShownMs);
    return;
  }
  tray_.showBalloon(QStringLiteral("Quillon"), title, kShownMs);
}
