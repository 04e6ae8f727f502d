/*
 * Manages the desktop entry in the user's autostart folder that makes the desktop start the player
 * at login. Nothing is cached: write and remove first call read, which parses the file on disk,
 * and they refuse to touch one that is not marked as the player's own. Both return no value on
 * success and otherwise a translated text for the user. A program path passes through two layers
 * of escaping on its way into the file, the quoting of an Exec argument and then that of a string
 * value.
 */
#include "player/shell/autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "player/shell/command_line_info.h"

namespace {

// Marks the entries the player wrote: any other file of that name is the user's.
constexpr char kOwnKey[] = "X-Quillon-Autostart";

// Uses Qt's own file name encoding, so that std::filesystem and QFile mean the same file.
std::filesystem::path FilePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A string value: a backslash is written "\\".
QString StringValue(const QString& text) {
  return QString(text).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

// A line break inside a path would end its line in the entry and let the rest be read as another
// key.
bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The keys of the [Desktop Entry] group, as written (no locale forms are read here).
QHash<QString, QString> EntryKeys(const QString& text) {
  QHash<QString, QString> keys;
  bool inEntry = false;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      // Any other group header switches collection off again, so the keys of a [Desktop Action
      // ...] group cannot replace those of the entry.
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Drops lines without an equals sign and lines with nothing before it.
    if (!inEntry || equals <= 0) continue;
    // Only the first equals sign divides, so "Exec=a --x=1" has the value "a --x=1". Where a key
    // is repeated, the last one counts.
    keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return keys;
}

// Decodes "\s" and "\\"; other pairs and a lone backslash at the end stay as written. The scan
// takes pairs from left to right, because "\\s" must give a backslash and an s, where separate
// replacements could find a space in it.
QString UnescapedString(const QString& value) {
  QString text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const QChar next = value[++i];
    if (next == QLatin1Char('s')) {
      text += QLatin1Char(' ');
    } else if (next == QLatin1Char('\\')) {
      text += QLatin1Char('\\');
    } else {
      text += QLatin1Char('\\') + next;
    }
  }
  return text;
}

// A missing key reads as an empty string and so switches nothing off; only the explicit values do.
bool StartsAtLogin(const QHash<QString, QString>& keys) {
  if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true")) return false;
  if (keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false")) return false;
  const QString tryExec = UnescapedString(keys.value(QStringLiteral("TryExec")));
  // A name without a slash is looked for on the PATH, which the desktop's may not be ours.
  if (tryExec.isEmpty() || !tryExec.contains(QLatin1Char('/'))) return true;
  // An entry whose program has been moved or deleted thus reads as not starting, even though the
  // file is still there.
  const QFileInfo program(tryExec);
  return program.isFile() && program.isExecutable();
}

QString ForeignText(const QString& path) {
  return QCoreApplication::translate(
             "AutostartEntry",
             "%1 was not written by Quillon, so it is left as it is. Edit or remove that file to choose whether "
             "the desktop starts Quillon.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace

// The order of the steps matters: percent signs are doubled, then the argument is quoted, and the
// string escaping comes last, over the quoting's own backslashes. For example /opt/a b$ first
// becomes "/opt/a b\$" with its quotes and is written as "/opt/a b\\$". No value is returned for
// text with control characters.
std::optional<QString> DesktopExecArgument(const QString& argument) {
  if (HasControlCharacter(argument)) return std::nullopt;
  // A single percent sign in Exec begins a field code, so "50%" has to be written "50%%".
  QString quoted = QString(argument).replace(QLatin1Char('%'), QStringLiteral("%%"));
  static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
  // An empty argument is quoted too, as it would otherwise vanish from the command line.
  const bool needsQuotes =
      quoted.isEmpty() || std::any_of(quoted.begin(), quoted.end(), [](QChar c) { return reserved.contains(c); });
  if (needsQuotes) {
    QString inside;
    for (const QChar c : quoted) {
      if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
        inside += QLatin1Char('\\');
      }
      inside += c;
    }
    quoted = QLatin1Char('"') + inside + QLatin1Char('"');
  }
  return StringValue(quoted);
}

QString AutostartEntry::defaultPath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An unset, empty or relative XDG_CONFIG_HOME is ignored in favour of .config in the home
  // folder.
  if (!QDir::isAbsolutePath(config)) config = QDir::home().filePath(QStringLiteral(".config"));
  return QDir(config).filePath(QStringLiteral("autostart/io.github.quillon.Quillon.desktop"));
}

AutostartEntry::State AutostartEntry::read() const {
  State state;
  const QFileInfo info(path_);
  state.exists = info.exists();
  if (!state.exists) return state;
  QFile file(path_);
  // One the desktop cannot read either starts nothing; it stays the user's to mend.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return state;
  const QHash<QString, QString> keys = EntryKeys(QString::fromUtf8(file.readAll()));
  state.ours = keys.value(QString::fromLatin1(kOwnKey)) == QLatin1String("true");
  // Worked out for a file of the user's as well, so a caller can tell whether the desktop starts
  // the player even where the entry may not be changed.
  state.startsWithDesktop = StartsAtLogin(keys);
  return state;
}

std::optional<QString> AutostartEntry::textFor(const QString& program) {
  const std::optional<QString> exec = DesktopExecArgument(program);
  if (!exec || !QDir::isAbsolutePath(program)) return std::nullopt;
  // The path is written in two forms: for /opt/my app/q, TryExec gets it bare and Exec gets it in
  // quotes. One arg call fills all four places in a single pass, so a "%2" within the path is not
  // taken for a placeholder.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.4\n"
             "Name=Quillon\n"
             "Comment=Listen to internet radio stations\n"
             "Icon=io.github.quillon.Quillon\n"
             "TryExec=%1\n"
             "Exec=%2 %3\n"
             "Terminal=false\n"
             "X-GNOME-Autostart-enabled=true\n"
             "%4=true\n")
      .arg(StringValue(program), *exec, QString::fromLatin1(kInTrayOption), QString::fromLatin1(kOwnKey));
}

std::optional<QString> AutostartEntry::write(const QString& program) const {
  // Asked before anything else, so that a file of the user's is neither replaced nor hidden behind
  // an error about the path.
  if (read().foreign()) return ForeignText(path_);
  const std::optional<QString> text = textFor(program);
  // A path whose bytes are no UTF-8 comes back as another path, of no file.
  if (!text || !QFileInfo(program).isFile()) {
    return QCoreApplication::translate(
               "AutostartEntry",
               "Quillon cannot start with the desktop: its path %1 cannot be named in an autostart entry.")
        .arg(program);
  }
  const auto cannotWrite = [this](const QString& why) {
    return QCoreApplication::translate("AutostartEntry",
                                       "Quillon cannot start with the desktop: %1 cannot be written (%2).")
        .arg(QDir::toNativeSeparators(path_), why);
  };
  const std::filesystem::path path = FilePath(path_);
  std::error_code error;
  // The autostart folder may not exist yet; one that already does is no error. The error_code form
  // lets a failure become a message instead of an exception.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error)
    return cannotWrite(QString::fromStdString(fileio::InOutMessage(fileio::InOutCodeFromErrno(error.value()))));
  try {
    fileio::ReplaceFileAtomically(path, text->toStdString());
  } catch (const fileio::EInOutError& e) {
    return cannotWrite(QString::fromStdString(e.what()));
  }
  return std::nullopt;
}

std::optional<QString> AutostartEntry::remove() const {
  const State state = read();
  // No file already means no start at login, so this counts as success.
  if (!state.exists) return std::nullopt;
  if (!state.ours) return ForeignText(path_);
  std::error_code error;
  // A file that has disappeared since read sets no error either, and the removal still reports
  // success.
  std::filesystem::remove(FilePath(path_), error);
  if (!error) return std::nullopt;
  return QCoreApplication::translate("AutostartEntry",
                                     "Quillon still starts with the desktop: %1 cannot be removed (%2).")
      .arg(QDir::toNativeSeparators(path_),
           QString::fromStdString(fileio::InOutMessage(fileio::InOutCodeFromErrno(error.value()))));
}
