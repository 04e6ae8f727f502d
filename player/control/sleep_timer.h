#pragma once
// The sleep timer: stops the station after a span, its last 30 s fading out, or once
// the title heard now has ended (when the next one is announced). It is the listener's
// time: it runs on while the station is paused or stopped, and only the user cancels
// it. The volume set is never touched: the fade is what is heard, not the setting.
//
// A QObject of the UI thread, over the controller, which outlives it.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace control {

class PlayerController;

class SleepTimer : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kFade{30};

  explicit SleepTimer(PlayerController& controller, QObject* parent = nullptr);

  // The clock it reads (tests give one they move by hand; tick() then runs it).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  void start(std::chrono::seconds span);
  void startAtEndOfTitle();
  void cancel();
  bool isActive() const { return active_; }
  bool atEndOfTitle() const { return active_ && !deadline_; }
  // What is left; nullopt when off or waiting for the title's end.
  std::optional<std::chrono::seconds> remaining() const;
  // What the frame and the tray's hint say: "sleep in 29:59", "sleep after this title",
  // empty when off.
  QString text() const;

  // Brings the fade and the stop up to the clock; the timer's own ticks call it.
  void tick();

 signals:
  // Started, cancelled, a second gone, ended.
  void changed();

 private:
  void end(bool stop);

  PlayerController& controller_;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  QTimer ticks_;
  bool active_ = false;
  std::optional<std::chrono::steady_clock::time_point> deadline_;  // none: at the title's end
  QString titleAtStart_;
};

}  // namespace control
