/*
 * Records the texts that watched labels take while the application runs. After each event
 * delivered on its own thread, the application calls a static function that finds the one active
 * history through a global pointer. That history compares each label with the last text seen and
 * appends a changed one. A history therefore has to exist before labels are watched.
 */
#include "tests/playback_e2e/label_history.h"

#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace {

// The history recording now. UI thread only.
LabelHistory* g_recording = nullptr;

}  // namespace

LabelHistory::LabelHistory() {
  if (g_recording != nullptr) throw std::logic_error("a label history is already recording");
  g_recording = this;
}

LabelHistory::~LabelHistory() {
  g_recording = nullptr;
}

void LabelHistory::watch(const QLabel* label) {
  watched_.push_back({label, label->text(), {label->text()}});
}

QStringList LabelHistory::of(const QLabel* label) const {
  const auto found = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.label == label; });
  return found == watched_.end() ? QStringList() : found->texts;
}

void LabelHistory::clear() {
  for (Watched& watched : watched_) watched.texts.clear();
}

void LabelHistory::forget() {
  watched_.clear();
}

void LabelHistory::afterEvent() {
  if (g_recording == nullptr) return;
  for (Watched& watched : g_recording->watched_) {
    // The guarded pointer becomes null when its label is destroyed, so that entry is skipped.
    if (watched.label.isNull() || watched.label->text() == watched.last) continue;
    watched.last = watched.label->text();
    watched.texts.append(watched.last);
  }
}

bool LabelWatchingApplication::notify(QObject* receiver, QEvent* event) {
  const bool handled = QApplication::notify(receiver, event);
  if (QThread::currentThread() == thread()) LabelHistory::afterEvent();
  return handled;
}
