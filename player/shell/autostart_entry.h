#pragma once
// The player's entry in the desktop's autostart folder
// ($XDG_CONFIG_HOME/autostart/io.github.quillon.Quillon.desktop): GNOME, KDE and XFCE
// start at login what it names, here the player in the notification area. The file is
// the truth about whether the player starts with the desktop: nothing else remembers it.
//
// An entry of that name that the player did not write (the user's own, with options
// of their choosing) is read but never replaced or removed: what it says counts, and
// the user is told where it is.

#include <QString>

#include <optional>
#include <utility>

// argument as one argument of a desktop entry's Exec key: in double quotes where it
// holds a blank or another character reserved there (inside them '"', '`', '$' and
// '\' take a backslash), "%" doubled, then escaped as any string value ("\\"). None
// for an argument with a control character, which no desktop entry can carry.
std::optional<QString> DesktopExecArgument(const QString& argument);

class AutostartEntry {
 public:
  // The file, as the XDG rules place it: $XDG_CONFIG_HOME, else ~/.config when it is
  // unset, empty or not an absolute path.
  static QString defaultPath();

  explicit AutostartEntry(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }

  struct State {
    bool exists = false;
    // The player wrote it.
    bool ours = false;
    // The desktop will start what it names at login: the entry is not switched off
    // (Hidden, X-GNOME-Autostart-enabled) and its TryExec names a program there.
    bool startsWithDesktop = false;
    // There, but not the player's own.
    bool foreign() const { return exists && !ours; }
  };
  State read() const;

  // The entry that starts program (its absolute path) in the notification area.
  // None when program cannot be named in one.
  static std::optional<QString> textFor(const QString& program);

  // Writes the entry for program (the folder made where missing), or removes ours; a
  // foreign entry is left as it is. Each returns what went wrong, for the user.
  std::optional<QString> write(const QString& program) const;
  std::optional<QString> remove() const;

 private:
  QString path_;
};
