/*
 * Maps an audio library error code to a short translated phrase. A switch picks the English source
 * text for the codes it knows, and the public function translates that text or falls back to the
 * bare number.
 */
#include "player/recording_schedule/open_failure_text.h"

#include <QCoreApplication>

#include "platform/audio/include/quillaudio.h"

namespace recording_schedule {

namespace {

// The macro only marks a literal for extraction, so its context must equal the one given to
// translate() below, or the lookup misses and the English shows. lose() sets the phrase in
// mid-sentence, hence no capital or full stop.
const char* ReasonSource(int code) {
  switch (code) {
    case BASS_ERROR_FILEOPEN:
      return QT_TRANSLATE_NOOP("recording_schedule::ScheduledRecorder",
                               "the station cannot be reached or refused the connection");
    case BASS_ERROR_TIMEOUT:
      return QT_TRANSLATE_NOOP("recording_schedule::ScheduledRecorder", "the station did not answer in time");
    case BASS_ERROR_SSL:
      return QT_TRANSLATE_NOOP("recording_schedule::ScheduledRecorder", "the station's certificate was refused");
    case BASS_ERROR_FILEFORM:
      return QT_TRANSLATE_NOOP("recording_schedule::ScheduledRecorder",
                               "the station sends no audio that can be recorded");
    case BASS_ERROR_INIT:
      return QT_TRANSLATE_NOOP("recording_schedule::ScheduledRecorder", "the sound output is not open");
    default:
      return nullptr;
  }
}

}  // namespace

QString OpenFailureReason(int code) {
  if (const char* source = ReasonSource(code))
    return QCoreApplication::translate("recording_schedule::ScheduledRecorder", source);
  return QCoreApplication::translate("recording_schedule::ScheduledRecorder", "error %1").arg(code);
}

}  // namespace recording_schedule
