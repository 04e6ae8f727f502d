/*
 * Turns a failure code of the audio library and the server's status line into one translated
 * phrase, or an empty string when there is nothing plainer to say. PlainFailureReason() picks the
 * phrase by code. For a stream that could not be opened it goes through OpenFailureReason(), which
 * has AnswerOf() split the status line and chooses by the status code found. Nothing is kept
 * between calls except the compiled pattern.
 */
#include "player/shell/failure_reason.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "platform/audio/include/quillaudio.h"

namespace {

// The status code and its words, without the protocol ("HTTP/1.1", "ICY"); an empty
// code when the line is no status line.
struct ServerAnswer {
  QString code;
  QString words;
};

// "ICY 401 Service Unavailable" gives code "401" and words "Service Unavailable"; "HTTP/1.1 404"
// gives "404" and no words.
ServerAnswer AnswerOf(const QString& statusLine) {
  // The \b after the three digits rejects a longer number: "HTTP/1.1 2000" is no match, not a 200.
  static const QRegularExpression status(QStringLiteral("^(?:HTTP/\\S+|ICY)\\s+(\\d{3})\\b\\s*(.*)$"));
  const QRegularExpressionMatch match = status.match(statusLine.trimmed());
  if (!match.hasMatch()) return {};
  return {match.captured(1), match.captured(2).trimmed()};
}

QString OpenFailureReason(const QString& serverStatus) {
  const ServerAnswer answer = AnswerOf(serverStatus);
  if (answer.code.isEmpty()) {
    return QCoreApplication::translate("FailureReason", "the server refused the connection or could not be found");
  }
  // A success with no stream behind it: the answer was not one the player can open.
  if (answer.code.startsWith(QLatin1Char('2')) || answer.code.startsWith(QLatin1Char('3'))) {
    return QCoreApplication::translate("FailureReason", "the server's answer is no stream the player can open");
  }
  // "404" with "Not Found" is quoted as "404 Not Found"; without words the code stands alone, with
  // no trailing space.
  const QString said = answer.words.isEmpty() ? answer.code : answer.code + QLatin1Char(' ') + answer.words;
  return QCoreApplication::translate("FailureReason", "the server answered \"%1\"").arg(said);
}

}  // namespace

QString PlainFailureReason(int code, const QString& serverStatus) {
  switch (code) {
    // No error at all, yet playback failed: the stream simply ended.
    case BASS_OK:
      return QCoreApplication::translate("FailureReason", "the station ended the stream");
    case BASS_ERROR_FILEOPEN:
      return OpenFailureReason(serverStatus);
    case BASS_ERROR_TIMEOUT:
      return QCoreApplication::translate("FailureReason", "the server did not answer in time");
    case BASS_ERROR_SSL:
      return QCoreApplication::translate("FailureReason",
                                         "the secure connection failed: the server's certificate was refused");
    case BASS_ERROR_FILEFORM:
    case BASS_ERROR_CODEC:
      return QCoreApplication::translate("FailureReason", "the station sends nothing the player can play");
    case BASS_ERROR_INIT:
      return QCoreApplication::translate("FailureReason", "the sound output changed while connecting");
    case BASS_ERROR_NONET:
      return QCoreApplication::translate("FailureReason", "there is no network");
    case BASS_ERROR_MEM:
      return QCoreApplication::translate("FailureReason", "there is not enough memory");
    case BASS_ERROR_PROTOCOL:
      return QCoreApplication::translate("FailureReason", "the server's answer does not follow the protocol");
    case BASS_ERROR_DENIED:
      return QCoreApplication::translate("FailureReason", "the server refused access");
    // FailureNotices takes the empty string as a sign to show the box's own text instead.
    default:
      return {};
  }
}
