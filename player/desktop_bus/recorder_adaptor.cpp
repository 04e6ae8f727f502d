#include "player/desktop_bus/recorder_adaptor.h"

#include <algorithm>

namespace desktop_bus {

namespace {

// Longer than anything a station could have kept: the oldest point is taken then.
constexpr uint kMostMinutes = 24 * 60;

}  // namespace

RecorderAdaptor::RecorderAdaptor(QObject* parent, const PlayerCommands& commands)
    : QDBusAbstractAdaptor(parent), commands_(commands) {}

bool RecorderAdaptor::setRecording(bool recording) {
  if (recording_ == recording) return false;
  recording_ = recording;
  return true;
}

bool RecorderAdaptor::setLastFile(const QString& file) {
  if (lastFile_ == file) return false;
  lastFile_ = file;
  return true;
}

QString RecorderAdaptor::Start() {
  return commands_.record();
}

void RecorderAdaptor::Stop() {
  commands_.stopRecording();
}

QString RecorderAdaptor::SaveTitle() {
  return commands_.save(std::nullopt);
}

QString RecorderAdaptor::SaveLastMinutes(uint minutes) {
  return commands_.save(std::chrono::minutes(std::clamp(minutes, 1u, kMostMinutes)));
}

}  // namespace desktop_bus
