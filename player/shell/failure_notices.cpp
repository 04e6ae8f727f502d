#include "player/shell/failure_notices.h"

#include <QWidget>

#include <utility>

#include "player/shell/announcing_label.h"
#include "player/shell/desktop_services.h"
#include "player/shell/failure_reason.h"
#include "player/shell/tray_icon.h"

namespace {

// As long as a title's balloon shows, and a little longer: it is read on coming back.
constexpr int kBalloonShownMs = 10000;

// The box's text on one line, for the notification's body and the frame.
QString OneLine(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

}  // namespace

FailureNotices::FailureNotices(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {}

void FailureNotices::fromDesktop(const std::function<void()>& request) {
  ++desktopRequests_;
  request();
  --desktopRequests_;
}

void FailureNotices::stationRequested(const stations::Station& station) {
  station_ = station.name.isEmpty() ? station.address : station.name;
  askedByDesktop_ = desktopRequests_ > 0;
}

void FailureNotices::playbackFailed(int code, const QString& text) {
  // Read before the frame is changed: the status line holds the server's answer, if one
  // came for this connection.
  const QString reason = PlainFailureReason(code, parts_.statusLine.text());
  showInFrame(station_, reason.isEmpty() ? OneLine(text) : reason);
  const QString station = station_.isEmpty() ? QString::fromLatin1(kProgramTitle) : station_;
  const Message box{tr("%1 - %2").arg(station, DefaultMessageTitle()), text, Message::Icon::None};
  const QString body = reason.isEmpty() ? OneLine(text) : tr("%1\n%2").arg(reason, OneLine(text));
  tell(box, {station, body, Message::Icon::Error}, askedByDesktop_);
}

void FailureNotices::stationUnreadable(const QString& text) {
  // Nothing was asked of the session: the station is the one the list selects.
  const QString selected = parts_.selectedName();
  showInFrame(selected, text);
  const QString station = selected.isEmpty() ? QString::fromLatin1(kProgramTitle) : selected;
  const Message box{selected.isEmpty() ? station : tr("%1 - %2").arg(station, QString::fromLatin1(kProgramTitle)), text,
                    Message::Icon::Error};
  tell(box, {station, text, Message::Icon::Error}, desktopRequests_ > 0);
}

bool FailureNotices::userAtWindow(bool askedByDesktop) const {
  return !askedByDesktop && parts_.window.isVisible() && !parts_.window.isMinimized();
}

void FailureNotices::tell(const Message& box, const Message& notice, bool askedByDesktop) {
  if (!userAtWindow(askedByDesktop)) {
    if (parts_.desktop.notify(notice)) return;
    if (parts_.tray.isActive()) {
      parts_.tray.showBalloon(notice.title, notice.text, kBalloonShownMs);
      return;
    }
  }
  // Nowhere else to tell it: a desktop without notifications or a notification area.
  parts_.desktop.showMessage(&parts_.window, box);
}

void FailureNotices::showInFrame(const QString& station, const QString& what) {
  parts_.statusLine.setText(station.isEmpty() ? what : tr("%1: %2").arg(station, what));
}
