#pragma once
// SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C, a closed terminal) as a Qt signal
// on the UI thread, so that the program ends the way its own Close does. The handler
// only writes a byte to a pipe; a QSocketNotifier reads it in the event loop.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace quillui {

class EndSignals : public QObject {
  Q_OBJECT

 public:
  // One at a time in a process: it owns the three signals' handlers until destroyed,
  // and then puts back the default ones. Made on the UI thread.
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // False when the pipe or the handlers could not be set up: the signals then end
  // the program at once, as they did before.
  bool installed() const { return notifier_ != nullptr; }

 signals:
  // The program was asked to end; signalNumber says how.
  void endRequested(int signalNumber);

 private:
  void readPipe();

  // UI thread only.
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quillui
