// The notification area: minimising hides the window behind the tray icon, a click
// on the icon brings it back, and new titles are announced in balloons, at most one
// per period of Timer1.

#include <QEvent>

#include "platform/codepage/codepage.h"
#include "player/shell/Unit1.h"

namespace {

constexpr int kBalloonMs = 5000;
// lied holds at most this many bytes of the ANSI code page.
constexpr std::size_t kLiedBytes = 255;

QString FromAnsi(const std::string& bytes) { return QString::fromStdU16String(codepage::DecodeAnsi(bytes)); }

std::string ShortAnsi(const QString& text) {
  std::string bytes = codepage::EncodeAnsi(text.toStdU16String());
  if (bytes.size() > kLiedBytes) bytes.resize(kLiedBytes);
  return bytes;
}

}  // namespace

void TForm1::BindMinimizeToTray() {
  // changeEvent reports every minimise of the window as the application's.
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()) AppMinimize();
}

void TForm1::AppMinimize() {
  // Without a notification area the window stays reachable on the taskbar.
  if (!TJvTrayIcon::AreaAvailable()) return;
  hide();
  JvTrayIcon1->SetActive(true);
  setWindowState(windowState() | Qt::WindowMinimized);
}

void TForm1::StartInTrayIfAsked() {
  if (!minimize || !TJvTrayIcon::AreaAvailable()) return;
  hide();
  setWindowState(windowState() | Qt::WindowMinimized);
  JvTrayIcon1->SetActive(true);
}

void TForm1::JvTrayIcon1Click() {
  // The minimised state goes first: shown while still minimised, the window would
  // count as minimised again and go straight back into the tray.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  JvTrayIcon1->SetActive(true);
  raise();
  activateWindow();
}

void TForm1::JvTrayIcon1DblClick() { JvTrayIcon1Click(); }

void TForm1::JvTrayIcon1MouseMove() { JvTrayIcon1->SetHint(FromAnsi(lied)); }

void TForm1::Timer1Timer() {
  timerum = true;
  JvTrayIcon1->SetHint(FromAnsi(lied));
}

void TForm1::TitleNotificationCheck() {
  const QString title = Label3->text();
  if (FromAnsi(lied) == title || !timerum) return;
  JvTrayIcon1->BalloonHint(QStringLiteral("Quillon"), title, kBalloonMs);
  lied = ShortAnsi(title);
  timerum = false;
  // The desktop does not say when the pointer rests on the icon, so the hint takes
  // the title announced now, which is what the pointer would find there.
  JvTrayIcon1MouseMove();
}
