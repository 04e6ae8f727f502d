#pragma once
// Where a station's failure is told: where the user is. A box over the window when the
// user asked for the station there and the window is shown; the desktop's notification
// (else a balloon at the tray icon) when the window is hidden in the tray or the
// desktop asked (media keys, MPRIS, `quillon URL`), since a box there would wait over
// nothing. Either names the station, and the frame's status line keeps the station and
// why in plain words, for the code the box shows.

#include <QObject>
#include <QString>

#include <functional>

#include "player/stations/station.h"

class AnnouncingLabel;
class DesktopServices;
class QWidget;
class TrayIcon;
struct Message;

// UI thread only, like the window it belongs to.
class FailureNotices : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    // Owner of the boxes; shown or hidden in the tray.
    QWidget& window;
    DesktopServices& desktop;
    TrayIcon& tray;
    // The frame's line that shows the server's status line while connecting.
    AnnouncingLabel& statusLine;
    // The name of the station selected in the list; empty for none.
    std::function<QString()> selectedName;
  };

  // Every part outlives this object.
  FailureNotices(Parts parts, QObject* parent);

  // Runs request as the desktop's: the station it asks for (now, or by a connection
  // that fails later) is told of by notification.
  void fromDesktop(const std::function<void()>& request);

  // A station asked for, by the window or the desktop.
  void stationRequested(const stations::Station& station);
  // The session's failure: the box's text, with the library's error code.
  void playbackFailed(int code, const QString& text);
  // A station that could not be read from the list, or whose worker did not start.
  void stationUnreadable(const QString& text);

 private:
  // Whether the user is at the window: it is shown, and the station was asked there.
  bool userAtWindow(bool askedByDesktop) const;
  void tell(const Message& box, const Message& notice, bool askedByDesktop);
  void showInFrame(const QString& station, const QString& what);

  Parts parts_;
  // The name of the station asked for last, and whether the desktop asked for it.
  QString station_;
  bool askedByDesktop_ = false;
  // How many desktop requests are under way (one calls no other, but a box's own
  // event loop may run another).
  int desktopRequests_ = 0;
};
