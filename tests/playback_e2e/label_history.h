#pragma once
// Every text a label takes, in order. A label keeps no history, and a poll can miss a
// text that the next status message replaces at once ("connecting..." on a fast
// server). Labels change only while the UI thread handles an event (a status message
// from another thread, a timer tick, a click), and a status message changes each
// label at most once, so looking at the watched labels after every event the
// application delivers sees every text they take.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class LabelHistory {
 public:
  // Starts recording; only one history may record at a time.
  LabelHistory();
  ~LabelHistory();
  LabelHistory(const LabelHistory&) = delete;
  LabelHistory& operator=(const LabelHistory&) = delete;

  // Records the label's texts from now on, starting with its present one.
  void watch(const QLabel* label);
  // The texts the label took since it was first watched or since the last Clear.
  QStringList of(const QLabel* label) const;
  void clear();
  // Stops watching every label; called before their window is destroyed, since the
  // events of its destruction reach labels that are already half gone.
  void forget();

  // Records the watched labels whose text changed; the application calls it after
  // every event it delivers on the UI thread.
  static void afterEvent();

 private:
  struct Watched {
    QPointer<const QLabel> label;
    QString last;
    QStringList texts;
  };
  // UI thread only.
  std::vector<Watched> watched_;
};

// The test program's application: QApplication, with the label history looked at
// after every event.
class LabelWatchingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
