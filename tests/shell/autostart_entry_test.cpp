// The desktop's autostart entry: where it lies, what it says, written, read and removed
// in a folder of the test's own; its Exec line launched back by GLib (gio launch) as a
// desktop launches it, for a program whose path has every character that needs care.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fileio/file_access.h"
#include "player/shell/autostart_entry.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::filesystem::path& path) {
  return QFile::decodeName(path.c_str());
}

// Sets or clears an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<QByteArray>& value)
      : name_(name), old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    value ? qputenv(name, *value) : qunsetenv(name);
  }
  ~ScopedVariable() { old_ ? qputenv(name_, *old_) : qunsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> old_;
};

std::string Read(const QString& path) {
  return fileio::ReadWholeFile(QFile::encodeName(path).toStdString());
}

void Write(const QString& path, const std::string& text) {
  QDir().mkpath(QFileInfo(path).path());
  fileio::WriteWholeFile(QFile::encodeName(path).toStdString(), text);
}

// A program that writes the arguments it was started with, its own path first, one a line.
QString ArgumentWriter(const std::filesystem::path& folder, const std::filesystem::path& out) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "run me";
  fileio::WriteWholeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + out.string() + "'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return Q(program);
}

TEST(AutostartEntry, LiesInTheConfigFolderTheXdgRulesName) {
  const ScopedVariable home("HOME", "/home/jane");
  const QString fallback = QStringLiteral("/home/jane/.config/autostart/io.github.quillon.Quillon.desktop");
  struct Case {
    std::optional<QByteArray> config;
    QString expected;
  };
  for (const Case& c : {Case{"/tmp/conf", QStringLiteral("/tmp/conf/autostart/io.github.quillon.Quillon.desktop")},
                        Case{std::nullopt, fallback}, Case{"", fallback}, Case{"relative/conf", fallback}}) {
    const ScopedVariable config("XDG_CONFIG_HOME", c.config);
    EXPECT_EQ(AutostartEntry::defaultPath(), c.expected) << c.config.value_or("(unset)").toStdString();
  }
}

TEST(AutostartEntry, ExecArgumentsQuotedWhereTheyMustBe) {
  struct Case {
    QString argument;
    std::optional<QString> expected;
  };
  for (const Case& c : {
           Case{QStringLiteral("/usr/lib/quillon/Quillon"), QStringLiteral("/usr/lib/quillon/Quillon")},
           Case{QStringLiteral("/opt/My Radio/Quillon"), QStringLiteral("\"/opt/My Radio/Quillon\"")},
           // Inside quotes a backslash takes one of its own, and the string value doubles both.
           Case{QStringLiteral("/a\\b"), QStringLiteral("\"/a\\\\\\\\b\"")},
           Case{QStringLiteral("/100%/Quillon"), QStringLiteral("/100%%/Quillon")},
           Case{QStringLiteral("/a\"$`b"), QStringLiteral("\"/a\\\\\"\\\\$\\\\`b\"")},
           Case{QStringLiteral("/line\nbreak"), std::nullopt},
           Case{QStringLiteral("/tab\there"), std::nullopt},
       }) {
    EXPECT_EQ(DesktopExecArgument(c.argument), c.expected) << c.argument.toStdString();
  }
  EXPECT_FALSE(AutostartEntry::textFor(QStringLiteral("relative/Quillon")));
}

// Checked: the file appears (its folder made), valid and the player's own; unchecked:
// it goes. Each state is read back from the file alone.
TEST(AutostartEntry, WrittenReadAndRemoved) {
  const test_support::TempDir dir;
  const ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(Q(dir.Path() / "config")));
  const AutostartEntry entry(AutostartEntry::defaultPath());
  EXPECT_FALSE(entry.read().exists);
  EXPECT_FALSE(entry.remove());

  const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
  ASSERT_FALSE(entry.write(program));
  const AutostartEntry::State written = entry.read();
  EXPECT_TRUE(written.exists && written.ours && written.startsWithDesktop);
  const std::string text = Read(entry.path());
  EXPECT_NE(text.find("\nExec=" + program.toStdString() + " --in-tray\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos);
  EXPECT_EQ(text.find("OnlyShowIn"), std::string::npos);
  EXPECT_EQ(QProcess::execute(QStringLiteral("desktop-file-validate"), {entry.path()}), 0) << text;
  // Written again over itself, as a second check does.
  ASSERT_FALSE(entry.write(program));

  ASSERT_FALSE(entry.remove());
  EXPECT_FALSE(QFileInfo::exists(entry.path()));
  EXPECT_FALSE(entry.read().startsWithDesktop);
}

// What the desktop would do with the file decides the check: switched off by a desktop's
// settings, or naming a program that is gone, it starts nothing. Ours is written anew.
TEST(AutostartEntry, ReadAsTheDesktopWouldStartIt) {
  const test_support::TempDir dir;
  const AutostartEntry entry(Q(dir.Path() / "autostart" / "io.github.quillon.Quillon.desktop"));
  const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
  const std::string head = "[Desktop Entry]\nType=Application\nName=Quillon\nExec=quillon\n";
  struct Case {
    std::string rest;
    bool starts;
  };
  for (const Case& c : {Case{"", true}, Case{"Hidden=true\n", false}, Case{"X-GNOME-Autostart-enabled=false\n", false},
                        Case{"TryExec=" + program.toStdString() + "\n", true},
                        Case{"TryExec=" + (dir.Path() / "gone").string() + "\n", false},
                        Case{"[Desktop Action x]\nHidden=true\n", true}}) {
    Write(entry.path(), head + "X-Quillon-Autostart=true\n" + c.rest);
    const AutostartEntry::State state = entry.read();
    EXPECT_TRUE(state.ours);
    EXPECT_EQ(state.startsWithDesktop, c.starts) << c.rest;
    ASSERT_FALSE(entry.write(program));
    EXPECT_TRUE(entry.read().startsWithDesktop);
  }
}

// An entry of that name the user wrote is theirs: it counts, and it is never replaced or
// removed; the text says which file to change.
TEST(AutostartEntry, OneTheUserWroteIsLeftAsItIs) {
  const test_support::TempDir dir;
  const AutostartEntry entry(Q(dir.Path() / "io.github.quillon.Quillon.desktop"));
  const std::string own = "[Desktop Entry]\nType=Application\nName=Radio\nExec=env QT_SCALE_FACTOR=2 quillon\n";
  for (const std::string& extra : {std::string(), std::string("Hidden=true\n")}) {
    Write(entry.path(), own + extra);
    const AutostartEntry::State state = entry.read();
    EXPECT_TRUE(state.foreign());
    EXPECT_EQ(state.startsWithDesktop, extra.empty());
    for (const std::optional<QString>& refused : {entry.write(QStringLiteral("/usr/bin/true")), entry.remove()}) {
      ASSERT_TRUE(refused);
      EXPECT_TRUE(refused->contains(entry.path())) << refused->toStdString();
    }
    EXPECT_EQ(Read(entry.path()), own + extra);
  }
}

TEST(AutostartEntry, AFolderThatCannotBeMadeIsSaid) {
  const test_support::TempDir dir;
  // A file where the autostart folder would be.
  fileio::WriteWholeFile(dir.Path() / "autostart", "");
  const AutostartEntry entry(Q(dir.Path() / "autostart" / "io.github.quillon.Quillon.desktop"));
  const std::optional<QString> failure = entry.write(QStringLiteral("/usr/bin/true"));
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->startsWith(QStringLiteral("Quillon cannot start with the desktop: "))) << failure->toStdString();
  EXPECT_TRUE(failure->contains(entry.path()));
  EXPECT_FALSE(entry.read().startsWithDesktop);
}

// The line the desktop runs at login starts the very program named, with the option
// to stay in the tray, however its path is spelt.
TEST(AutostartEntry, ExecLaunchedByGlibStartsThatProgram) {
  if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) GTEST_SKIP() << "gio (libglib2.0-bin) missing";
  const test_support::TempDir dir;
  const std::filesystem::path out = dir.Path() / "arguments";
  // GLib finds no program whose path holds a "%" (it looks before the field codes are
  // expanded); the table above holds that case.
  const QString program = ArgumentWriter(
      dir.Path() /
          QFile::encodeName(QString::fromUtf8("Jane's \"Radio\" $HOME `x` back\\slash & caf\xC3\xA9")).toStdString(),
      out);
  const AutostartEntry entry(Q(dir.Path() / "io.github.quillon.Quillon.desktop"));
  ASSERT_FALSE(entry.write(program));
  EXPECT_EQ(QProcess::execute(QStringLiteral("desktop-file-validate"), {entry.path()}), 0);
  ASSERT_EQ(QProcess::execute(QStringLiteral("gio"), {QStringLiteral("launch"), entry.path()}), 0)
      << Read(entry.path());
  for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i) QThread::msleep(50);
  EXPECT_EQ(QString::fromStdString(Read(Q(out))), program + QStringLiteral("\n--in-tray\n")) << Read(entry.path());
}

}  // namespace
