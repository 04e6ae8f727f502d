#pragma once
// The desktop's services that the window calls beyond its own widgets: modal message boxes,
// the desktop's notifications, the beep, opening a web page, and whether there is a
// notification area. Tests put a recording stand-in in its place.

#include <QString>

#include <memory>

class QUrl;
class QWidget;

namespace desktop_bus {
class TitleNotifications;
}

struct Message {
  enum class Icon { None, Error };
  QString title;
  QString text;
  Icon icon = Icon::None;
};

// A file the user is asked to choose.
struct FileChoice {
  enum class Purpose { Open, Save };
  Purpose purpose = Purpose::Open;
  QString title;
  // The kinds offered, as Qt's file dialogs take them: "Playlists (*.m3u *.pls)".
  QString filter;
  // Save: the name proposed.
  QString suggestedName;
  // Save: added to a name typed without one, before the dialog asks about replacing.
  QString defaultSuffix = {};
};

// The title of the program's own boxes and announcements.
inline constexpr char kProgramTitle[] = "Quillon";

// The title of a box that has none of its own: "Error", translated.
QString DefaultMessageTitle();

class DesktopServices {
 public:
  DesktopServices();
  virtual ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // A modal box with one OK button, centred on owner (on the screen without one);
  // returns once it is closed.
  virtual void showMessage(QWidget* owner, const Message& message);
  // The desktop's notification (org.freedesktop.Notifications): the title as its
  // summary, the text as its body, in place of the one this call showed before. False,
  // and nothing shown, where the desktop has no notification service.
  virtual bool notify(const Message& notice);
  virtual void beep();
  // Opens the page in the user's browser; a failure shows nothing.
  virtual void openUrl(const QUrl& url);
  virtual bool hasNotificationArea() const;
  // The file chosen, or empty when the user cancelled.
  virtual QString chooseFile(QWidget* owner, const FileChoice& choice);
  // A line of text the user typed, or empty when cancelled.
  virtual QString askText(QWidget* owner, const QString& title, const QString& label);
  // A question with Yes and No, No the default (Esc answers it): true for Yes.
  virtual bool askYesNo(QWidget* owner, const Message& question);

 private:
  // UI thread only; made at the first notice.
  std::unique_ptr<desktop_bus::TitleNotifications> notices_;
};
