/*
 * Turns the library's error codes into the sentences shown when a recording or save is refused or
 * breaks off. Codes with a known cause get their own wording; the others go through AudioErrorText
 * with the code.
 */
#include "player/playback/recording_text.h"

#include <initializer_list>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

// The parts one after the other (appended, not added up: GCC 12 warns wrongly about
// overlapping copies in a sum of literals and strings).
std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
  // The views may point into temporaries such as Quoted's result; those live until the caller's
  // full expression ends, and text holds its own copy by then.
  std::u16string text;
  for (std::u16string_view part : parts) text.append(part);
  return text;
}

std::u16string Quoted(std::string_view path) {
  return Joined({u"\"", DecodeStreamText(path), u"\""});
}

}  // namespace

// The folder is named only for BASS_ERROR_CREATE, where choosing another one helps.
std::u16string RecordingRefusedText(int code, std::string_view folder) {
  switch (code) {
    case BASS_ERROR_CREATE:
      return Joined({u"Cannot record into ", Quoted(folder),
                     u": the folder cannot be made or written to. Another folder can be named with RecordFolder= "
                     u"in radio_config.cfg."});
    case BASS_ERROR_NOTAVAIL:
      return u"Nothing of the station has been kept yet: try again in a moment.";
    default:
      return AudioErrorText(u"Cannot record the station", code);
  }
}

std::u16string RecordingFailureText(int code, std::string_view file) {
  // Starts with a space because it is appended to a finished sentence; without a file it is empty
  // and that sentence stands alone.
  const std::u16string kept =
      file.empty() ? std::u16string() : Joined({u" What was recorded until then is kept in ", Quoted(file), u"."});
  switch (code) {
    case BASS_ERROR_WRITE:
      return Joined({u"The recording stopped: the disk is full or the file could not be written.", kept});
    case BASS_ERROR_CREATE:
      return Joined({u"The recording stopped: its next file could not be made.", kept});
    default:
      return Joined({AudioErrorText(u"The recording stopped", code), kept});
  }
}

}  // namespace playback
