#pragma once
// The player's own interface beside MPRIS, io.github.quillon.Quillon.Recorder, for
// what MPRIS has no call for: a script records the station playing as it comes in,
// stops, or saves what is kept of it. What it answers and shows can be trusted: a call
// refused or failed answers a D-Bus error in the window's words, a save answers once
// its file is written, and Recording and LastFile follow the session.

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "player/desktop_bus/player_commands.h"

namespace desktop_bus {

inline constexpr char kRecorderInterface[] = "io.github.quillon.Quillon.Recorder";

// UI thread only, as the calls and the session's signals all come there.
class RecorderAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.quillon.Quillon.Recorder")
  Q_PROPERTY(bool Recording READ recording)
  Q_PROPERTY(QString LastFile READ lastFile)

 public:
  // commands belong to the parent, which outlives its adaptors.
  RecorderAdaptor(QObject* parent, const PlayerCommands& commands);

  bool recording() const { return recording_; }
  const QString& lastFile() const { return lastFile_; }
  // What the session reports; true when it changed.
  bool setRecording(bool recording);
  bool setLastFile(const QString& file);
  // The session began a save (while a save call runs), ended one (error: the
  // window's words, empty when its file is whole), or cut those under way.
  void saveBegun(std::uint32_t save);
  void saveEnded(std::uint32_t save, const QString& error);
  void savesCut();

 public slots:
  // Answers "" once begun, else a D-Bus error that says why not.
  QString Start(const QDBusMessage& call);
  void Stop();
  // What is kept from the start of the title heard, or of the last minutes heard (1
  // or more), up to the live point. Answers "" once the file is written (LastFile
  // names it), else a D-Bus error.
  QString SaveTitle(const QDBusMessage& call);
  QString SaveLastMinutes(uint minutes, const QDBusMessage& call);

 private:
  QString save(std::optional<std::chrono::minutes> last, const QDBusMessage& call);

  const PlayerCommands& commands_;
  bool recording_ = false;
  QString lastFile_;
  std::uint32_t begun_ = 0;                                      // the save the running save call began
  std::vector<std::pair<std::uint32_t, QDBusMessage>> waiting_;  // save calls not yet answered
};

}  // namespace desktop_bus
