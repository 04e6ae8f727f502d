#pragma once
// The player's own interface beside MPRIS, io.github.quillon.Quillon.Recorder, for
// what MPRIS has no call for: a script records the station playing as it comes in,
// stops, or saves what is kept of it.

#include <QDBusAbstractAdaptor>
#include <QString>

#include "player/desktop_bus/player_commands.h"

namespace desktop_bus {

inline constexpr char kRecorderInterface[] = "io.github.quillon.Quillon.Recorder";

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

 public slots:
  // Each answers "" once begun, else why not, as the window would say it.
  QString Start();
  void Stop();
  // What is kept from the start of the title heard, or of the last minutes heard, up
  // to the live point.
  QString SaveTitle();
  QString SaveLastMinutes(uint minutes);

 private:
  const PlayerCommands& commands_;
  bool recording_ = false;
  QString lastFile_;
};

}  // namespace desktop_bus
