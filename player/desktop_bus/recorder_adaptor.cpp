/*
 * Turns recorder calls from the bus into the window's commands, and the session's reports into
 * answers. Start and Stop are done when their slot returns, but a save is answered later. save()
 * runs the command, expects saveBegun to give the save's number before that command returns, and
 * keeps the call in waiting_ until saveEnded or savesCut replies to it.
 */
#include "player/desktop_bus/recorder_adaptor.h"

#include <QDBusConnection>
#include <QDBusError>

#include <algorithm>

namespace desktop_bus {

namespace {

// Longer than anything a station could have kept: the oldest point is taken then.
constexpr uint kMostMinutes = 24 * 60;

// The delayed-reply mark keeps Qt from sending the slot's return value as well, so the caller gets
// this error as its one answer.
void Refuse(const QDBusMessage& call, QDBusError::ErrorType type, const QString& why) {
  call.setDelayedReply(true);
  QDBusConnection::sessionBus().send(call.createErrorReply(type, why));
}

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

void RecorderAdaptor::saveBegun(std::uint32_t save) {
  begun_ = save;
}

void RecorderAdaptor::saveEnded(std::uint32_t save, const QString& error) {
  const auto waiting = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == save; });
  // A number that is not in waiting_ has no caller on the bus to answer.
  if (waiting == waiting_.end()) return;
  const QDBusMessage call = std::move(waiting->second);
  waiting_.erase(waiting);
  QDBusConnection::sessionBus().send(error.isEmpty() ? call.createReply(QString())
                                                     : call.createErrorReply(QDBusError::Failed, error));
}

void RecorderAdaptor::savesCut() {
  // The list is emptied before the replies go out, so a later saveEnded for one of these numbers
  // finds nothing and no call is answered twice.
  for (const auto& [save, call] : std::exchange(waiting_, {})) {
    QDBusConnection::sessionBus().send(call.createErrorReply(
        QDBusError::Failed,
        tr("The station stopped before the save was written whole: its file holds what was written.")));
  }
}

QString RecorderAdaptor::Start(const QDBusMessage& call) {
  const QString refused = commands_.record();
  if (!refused.isEmpty()) Refuse(call, QDBusError::Failed, refused);
  return {};
}

void RecorderAdaptor::Stop() {
  commands_.stopRecording();
}

QString RecorderAdaptor::SaveTitle(const QDBusMessage& call) {
  return save(std::nullopt, call);
}

QString RecorderAdaptor::SaveLastMinutes(uint minutes, const QDBusMessage& call) {
  if (minutes == 0) {
    Refuse(call, QDBusError::InvalidArgs, tr("Save the last minutes: give 1 minute or more."));
    return {};
  }
  // A larger number is cut, not refused: 3000 minutes are asked for as 1440.
  return save(std::chrono::minutes(std::min(minutes, kMostMinutes)), call);
}

QString RecorderAdaptor::save(std::optional<std::chrono::minutes> last, const QDBusMessage& call) {
  // 0 stands for no save begun; without the reset, a number left by an earlier save would pass for
  // this one's.
  begun_ = 0;
  const QString refused = commands_.save(last);
  if (!refused.isEmpty() || begun_ == 0) {
    Refuse(call, QDBusError::Failed, refused.isEmpty() ? tr("The save did not begin.") : refused);
    return {};
  }
  call.setDelayedReply(true);
  waiting_.emplace_back(begun_, call);
  return {};
}

}  // namespace desktop_bus
