/*
 * Builds the sentences shown while connecting, buffering and reconnecting, and when playback or a
 * recording fails. The functions keep no state: they look a source string up through Qt's
 * translator at the time of the call, then fill in its numbers or paths. The source string is also
 * the lookup key, so rewording one here without updating the translations brings back the
 * untranslated text. Texts that show an error code get it from AudioErrorText, and paths pass
 * through Quoted.
 */
#include "player/playback/session_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include <string_view>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

// The quotation marks are part of a translatable string, so a language can put its own around the
// path.
QString Quoted(std::string_view path) {
  return QCoreApplication::translate("playback::SessionTexts", "\"%1\"")
      .arg(QString::fromStdU16String(DecodeStreamText(path)));
}

}  // namespace

QString ConnectingText() {
  return QCoreApplication::translate("playback::SessionTexts", "connecting...");
}

QString NotPlayingText() {
  return QCoreApplication::translate("playback::SessionTexts", "not playing");
}

// Only %1 is a placeholder; the percent sign after it has no digit behind it and stays as it is,
// so 70 gives "buffering... 70%".
QString BufferingText(std::int32_t percent) {
  return QCoreApplication::translate("playback::SessionTexts", "buffering... %1%").arg(QLocale().toString(percent));
}

// The fraction of a second is dropped and the seconds are padded to two digits: 125999 ms is 125
// s, shown as 2:05. There is no hours part, so an hour reads 60:00.
QString ReconnectingText(std::uint64_t offAirMs) {
  const std::uint64_t seconds = offAirMs / 1000;
  // A span read from a clock: its minutes as digits, not as a quantity with separators.
  return QCoreApplication::translate("playback::SessionTexts", "reconnecting... %1:%2")
      .arg(QString::number(seconds / 60))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BitrateText(const QString& value) {
  return QCoreApplication::translate("playback::SessionTexts", "bitrate: %1").arg(value);
}

QString AudioErrorText(const QString& text, int code) {
  return text + QStringLiteral("\r\n") +
         QCoreApplication::translate("playback::SessionTexts", "(error code: %1)").arg(QString::number(code));
}

QString CantPlayText(int code) {
  return AudioErrorText(QCoreApplication::translate("playback::SessionTexts", "Can't play the stream"), code);
}

QString CantInitializeDeviceText(int code) {
  return AudioErrorText(QCoreApplication::translate("playback::SessionTexts", "Can't initialize device"), code);
}

QString NothingToRecordText() {
  return QCoreApplication::translate("playback::SessionTexts", "Nothing is playing that could be recorded.");
}

// The folder appears only in the BASS_ERROR_CREATE text; the other cases ignore it.
QString RecordingRefusedText(int code, std::string_view folder) {
  switch (code) {
    case BASS_ERROR_CREATE:
      return QCoreApplication::translate("playback::SessionTexts",
                                         "Cannot record into %1: the folder cannot be made or written to. Another "
                                         "folder can be named with RecordFolder= in radio_config.cfg.")
          .arg(Quoted(folder));
    case BASS_ERROR_NOTAVAIL:
      return QCoreApplication::translate("playback::SessionTexts",
                                         "Nothing of the station has been kept yet: try again in a moment.");
    default:
      return AudioErrorText(QCoreApplication::translate("playback::SessionTexts", "Cannot record the station"), code);
  }
}

QString RecordingFailureText(int code, std::string_view file) {
  QString text;
  switch (code) {
    case BASS_ERROR_WRITE:
      text = QCoreApplication::translate("playback::SessionTexts",
                                         "The recording stopped: the disk is full or the file could not be written.");
      break;
    case BASS_ERROR_CREATE:
      text = QCoreApplication::translate("playback::SessionTexts",
                                         "The recording stopped: its next file could not be made.");
      break;
    default:
      text = AudioErrorText(QCoreApplication::translate("playback::SessionTexts", "The recording stopped"), code);
  }
  // The sentence added below begins with a space that parts it from the text before it, so a
  // translation has to keep that space. Without a file name the reason stands alone.
  if (file.empty()) return text;
  return text + QCoreApplication::translate("playback::SessionTexts", " What was recorded until then is kept in %1.")
                    .arg(Quoted(file));
}

}  // namespace playback
